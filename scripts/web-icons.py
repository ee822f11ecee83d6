#!/usr/bin/python3
"""Draws the browser build's home-screen icons from the game's own pictures: the hangar's missile jet
on its stand before the snowy mountain, as the main menu's Jets screen shows it, cropped square
about the jet and scaled down. Run from the repository with a desktop build:
python3 scripts/web-icons.py build/contrail

    web/icons/icon-512.png, icon-192.png   the web app manifest's
    web/icons/apple-touch-icon.png         iOS's home screen (180 px)
"""
import os
import struct
import subprocess
import sys
import tempfile
import zlib

here = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(here, "..", "tests", "web"))
from pictures import read_png   # noqa: E402

# The crop, in the 1280 x 720 frame: a square about the jet, clear of the screen's buttons and text.
FRAME = (1280, 720)
CROP = (165, 175, 410)   # left, top, side
# The Jets screen, offline so that no advert stands in front of it.
SCRIPT = """until scene MainMenu 10
click Jets
wait 1
screenshot {shot}
"""
SIZES = {"icon-512.png": 512, "icon-192.png": 192, "apple-touch-icon.png": 180}


def scaled(picture, left, top, side, size):
    """The square scaled to size x size: each pixel the mean of the source pixels under it."""
    rows = []
    for y in range(size):
        y0, y1 = top + y * side // size, top + max((y + 1) * side // size, y * side // size + 1)
        row = bytearray()
        for x in range(size):
            x0, x1 = left + x * side // size, left + max((x + 1) * side // size, x * side // size + 1)
            total, n = [0, 0, 0], 0
            for sy in range(y0, y1):
                for sx in range(x0, x1):
                    r, g, b = picture.at(sx, sy)
                    total[0] += r
                    total[1] += g
                    total[2] += b
                    n += 1
            row += bytes(min(255, (c + n // 2) // n) for c in total)
        rows.append(bytes(row))
    return rows


def png(rows):
    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)
    height, width = len(rows), len(rows[0]) // 3
    raw = b"".join(b"\0" + row for row in rows)
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0)) +
            chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b""))


def main():
    if len(sys.argv) != 2:
        print("usage: web-icons.py CONTRAIL_BINARY", file=sys.stderr)
        return 2
    out = os.path.join(here, "..", "web", "icons")
    os.makedirs(out, exist_ok=True)
    with tempfile.TemporaryDirectory() as data:
        shot = os.path.join(data, "frame.png")
        env = dict(os.environ, SDL_VIDEODRIVER="offscreen", SDL_AUDIODRIVER="dummy")
        script = os.path.join(data, "icon.script")
        with open(script, "w") as f:
            f.write(SCRIPT.format(shot=shot))
        subprocess.run([sys.argv[1], "--offline", "--script", script, "--window", f"{FRAME[0]}x{FRAME[1]}",
                        "--data-dir", data], check=True, env=env, stdout=subprocess.DEVNULL)
        with open(shot, "rb") as f:
            picture = read_png(f.read())
    for name, size in SIZES.items():
        with open(os.path.join(out, name), "wb") as f:
            f.write(png(scaled(picture, *CROP, size)))
        print(f"web/icons/{name}: {size} x {size}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
