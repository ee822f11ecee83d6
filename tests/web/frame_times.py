#!/usr/bin/python3
"""Measures mission 1's frame in the browser build against the desktop build's, both at 2400 x 1080:
the browser opened straight on the mission (?scene=GamePlay, as the desktop's --scene GamePlay) on
the phone's screen, the desktop windowed on SDL's offscreen driver. Each round measures the two one
after the other, so they share the machine's load; the medians of the rounds make the comparison.

    frame_times.py BUILD_DIR [--rounds N]

CONTRAIL_WEB_GL=swiftshader or =system picks what draws the browser's WebGL (see devtools.py).
"""
import argparse
import os
import statistics
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from devtools import Browser, rasteriser   # noqa: E402
import browser_test   # noqa: E402
import game_flow   # noqa: E402


def browser_mission_frame(base):
    """The browser's time per frame of mission 1 (ms): the median of three 120-frame spans."""
    browser = Browser()
    try:
        phone = browser_test.Phone(browser)
        phone.open(base + "/?scene=GamePlay&seed=1")
        if phone.wait_for("Browser: first frame drawn", 30) is None:
            raise RuntimeError("the mission did not start in the browser")
        phone.page.pump(3.0)   # past the scene's first frames, which upload its meshes
        return statistics.median(game_flow.frame_interval(phone) for _ in range(3))
    finally:
        browser.close()


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("build")
    parser.add_argument("--rounds", type=int, default=3)
    args = parser.parse_args()
    if not os.path.exists(os.path.join(args.build, "contrail.wasm")):
        print(f"frame_times: no browser build in {args.build}", file=sys.stderr)
        return 2
    print(f"browser's WebGL drawn by {rasteriser()[1]}")
    server, base = browser_test.serve(args.build)
    browser_ms, desktop_ms = [], []
    desktop_gl = None
    try:
        for round_ in range(1, args.rounds + 1):
            browser_ms.append(browser_mission_frame(base))
            desktop, desktop_gl = browser_test.desktop_mission_frame()
            if desktop is None:
                print("frame_times: no desktop build to compare with (scripts/build)", file=sys.stderr)
                return 2
            desktop_ms.append(desktop)
            print(f"round {round_}: browser {browser_ms[-1]:.2f} ms, desktop {desktop:.2f} ms, "
                  f"ratio {browser_ms[-1] / desktop:.2f}", flush=True)
    finally:
        server.terminate()
        server.wait()
    print(f"desktop drawn by {desktop_gl}")
    b, d = statistics.median(browser_ms), statistics.median(desktop_ms)
    ratios = statistics.median(x / y for x, y in zip(browser_ms, desktop_ms))
    print(f"medians of {args.rounds}: browser {b:.2f} ms, desktop {d:.2f} ms, ratio {b / d:.2f} "
          f"(median of the rounds' ratios {ratios:.2f})")
    return 0


if __name__ == "__main__":
    sys.exit(main())
