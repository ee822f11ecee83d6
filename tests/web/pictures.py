"""Just enough PNG reading for the browser test's screenshots (8-bit RGB or RGBA, not interlaced),
and the checks it makes on them."""
import math
import struct
import zlib


class Picture:
    def __init__(self, width, height, channels, rows):
        self.width, self.height, self.channels, self.rows = width, height, channels, rows

    def at(self, x, y):
        i = x * self.channels
        return tuple(self.rows[y][i:i + 3])

    def distinct_colours(self, step=8):
        return len({self.at(x, y) for y in range(0, self.height, step) for x in range(0, self.width, step)})

    def jet_angle(self):
        """The direction, in degrees from the horizontal, of the longest extent of what is neither
        sky, ground nor white HUD lines in the middle of the picture: the player's jet under the chase
        camera (level wings read near 0, a steep bank far from it). None when nothing is there."""
        def jet(r, g, b):
            sky = b > r and b >= g
            ground = g - r > 40
            white = min(r, g, b) > 200
            return not (sky or ground or white)
        return self._long_axis(jet)

    def _long_axis(self, counts, across=(0.3, 0.7), down=(0.25, 0.8)):
        """The direction, in degrees from the horizontal, of the longest extent of the pixels for
        which counts(r, g, b) holds in the box given as fractions of the picture's width (`across`)
        and height (`down`, from the top); None when fewer than 20 do."""
        xs, ys = [], []
        for y in range(int(self.height * down[0]), int(self.height * down[1])):
            for x in range(int(self.width * across[0]), int(self.width * across[1])):
                if counts(*self.at(x, y)):
                    xs.append(x)
                    ys.append(y)
        if len(xs) < 20:
            return None
        n = len(xs)
        mx, my = sum(xs) / n, sum(ys) / n
        sxx = sum((x - mx) ** 2 for x in xs) / n
        syy = sum((y - my) ** 2 for y in ys) / n
        sxy = sum((x - mx) * (y - my) for x, y in zip(xs, ys)) / n
        return math.degrees(0.5 * math.atan2(2 * sxy, sxx - syy))

    def dark_angle(self, brightest=110):
        """Like jet_angle, for the dark pixels only (no channel above `brightest`) in the box where
        the chase camera keeps the player's jet, wings and all, whatever its bank: the jet over a
        bright world of snow, sea and sky, where its bluish paint would pass for sky."""
        return self._long_axis(lambda r, g, b: max(r, g, b) < brightest and g - r <= 40,
                               (0.42, 0.66), (0.33, 0.80))

    def horizon_row(self, x):
        """The first row from the top, in column x, that is more green than blue (the ground)."""
        for y in range(self.height):
            r, g, b = self.at(x, y)
            if g > b + 10:
                return y
        return None


def read_png(data):
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        raise ValueError("not a PNG")
    pos, idat, header = 8, [], None
    while pos < len(data):
        length, kind = struct.unpack(">I4s", data[pos:pos + 8])
        chunk = data[pos + 8:pos + 8 + length]
        pos += 12 + length
        if kind == b"IHDR":
            header = struct.unpack(">IIBBBBB", chunk)
        elif kind == b"IDAT":
            idat.append(chunk)
        elif kind == b"IEND":
            break
    width, height, depth, colour, _, _, interlace = header
    if depth != 8 or colour not in (2, 6) or interlace:
        raise ValueError(f"unsupported PNG (depth {depth}, colour type {colour}, interlace {interlace})")
    channels = 3 if colour == 2 else 4
    raw = zlib.decompress(b"".join(idat))
    stride = width * channels
    rows, previous, pos = [], bytearray(stride), 0
    for _ in range(height):
        kind = raw[pos]
        line = bytearray(raw[pos + 1:pos + 1 + stride])
        pos += 1 + stride
        for i in range(stride):
            left = line[i - channels] if i >= channels else 0
            up = previous[i]
            corner = previous[i - channels] if i >= channels else 0
            if kind == 1:
                line[i] = (line[i] + left) & 255
            elif kind == 2:
                line[i] = (line[i] + up) & 255
            elif kind == 3:
                line[i] = (line[i] + ((left + up) >> 1)) & 255
            elif kind == 4:
                p = left + up - corner
                pa, pb, pc = abs(p - left), abs(p - up), abs(p - corner)
                line[i] = (line[i] + (left if pa <= pb and pa <= pc else up if pb <= pc else corner)) & 255
        rows.append(line)
        previous = line
    return Picture(width, height, channels, rows)
