#!/usr/bin/env python3
"""Draws the Checker's icon and writes it as an icon file.

A blue tile with a white sheet of paper and a green check mark, in two 32 x 32 images:
16 colours (4 bits per pixel) and 256 colours (8 bits per pixel). Usage: make_checker_icon.py OUT
"""
import struct
import sys

SIZE = 32

# The 16 colours of the standard VGA palette, as (red, green, blue).
VGA = [(0, 0, 0), (128, 0, 0), (0, 128, 0), (128, 128, 0), (0, 0, 128), (128, 0, 128),
       (0, 128, 128), (192, 192, 192), (128, 128, 128), (255, 0, 0), (0, 255, 0),
       (255, 255, 0), (0, 0, 255), (255, 0, 255), (0, 255, 255), (255, 255, 255)]


def inside_tile(x, y):
    """The tile: a square from 1 to 30 with corners rounded by a radius of 5."""
    if not (1 <= x <= 30 and 1 <= y <= 30):
        return False
    cx = min(max(x, 6), 25)
    cy = min(max(y, 6), 25)
    return (x - cx) ** 2 + (y - cy) ** 2 <= 25


def on_check(x, y):
    """The check mark: two thick strokes, (9,17) to (13,21) and (13,21) to (23,10)."""
    def near_segment(ax, ay, bx, by):
        dx, dy = bx - ax, by - ay
        t = max(0.0, min(1.0, ((x - ax) * dx + (y - ay) * dy) / float(dx * dx + dy * dy)))
        px, py = ax + t * dx, ay + t * dy
        return (x - px) ** 2 + (y - py) ** 2 <= 2.6
    return near_segment(9, 17, 13, 21) or near_segment(13, 21, 23, 10)


def shape(x, y):
    """What covers pixel (x, y), counted from the top-left: None where the icon is clear."""
    if not inside_tile(x, y):
        return None
    if on_check(x, y):
        return "check"
    if not (8 <= x <= 23 and 5 <= y <= 26):
        return "tile"
    if x - 18 > y - 5:
        return "fold"  # the sheet's top-right corner, folded over
    if y in (14, 17, 20, 23) and 10 <= x <= 21:
        return "line"
    return "sheet"


def colour_4bpp(part, x, y):
    return {"check": 2, "fold": 7, "line": 8, "sheet": 15, "tile": 12 if y < 16 else 4}[part]


def palette_8bpp():
    """64 blues, 64 greens and 64 greys, each from dark to light; the rest black."""
    colours = [(0, 0, 40 + 3 * i) for i in range(64)]
    colours += [(0, 60 + 2 * i, 20 + i // 2) for i in range(64)]
    colours += [(100 + 2 * i, 100 + 2 * i, 110 + 2 * i) for i in range(64)]
    return colours + [(0, 0, 0)] * 64


def colour_8bpp(part, x, y):
    if part == "tile":
        return 63 - y  # light at the top, darker below
    if part == "check":
        return 64 + 20 + y
    if part == "line":
        return 128 + 30
    if part == "fold":
        return 128 + 45
    return 128 + 63 - (y - 5) // 4  # the sheet: white with a faint shade towards the foot


# Where the mask makes a pixel clear, its colour must be black: the screen is XORed with it.
CLEAR_4BPP = 0
CLEAR_8BPP = 255


def image(bits, palette, colour_of, clear):
    """One icon image: BITMAPINFOHEADER, palette, colour pixels, then the transparency mask."""
    row_bytes = SIZE * bits // 8
    mask_row_bytes = 4
    pixels = bytearray()
    mask = bytearray()
    for y in reversed(range(SIZE)):  # rows bottom-up
        row = []
        mask_bits = 0
        for x in range(SIZE):
            part = shape(x, y)
            row.append(clear if part is None else colour_of(part, x, y))
            if part is None:
                mask_bits |= 1 << (SIZE - 1 - x)
        if bits == 4:
            pixels += bytes((row[i] << 4) | row[i + 1] for i in range(0, SIZE, 2))
        else:
            pixels += bytes(row)
        mask += struct.pack(">I", mask_bits)[:mask_row_bytes]
    assert len(pixels) == row_bytes * SIZE
    header = struct.pack("<IiiHHIIiiII", 40, SIZE, 2 * SIZE, 1, bits, 0,
                         len(pixels) + len(mask), 0, 0, 0, 0)
    colours = b"".join(struct.pack("<BBBB", b, g, r, 0) for r, g, b in palette)
    return header + colours + bytes(pixels) + bytes(mask)


def main():
    images = [(16, 4, image(4, VGA, colour_4bpp, CLEAR_4BPP)),
              (0, 8, image(8, palette_8bpp(), colour_8bpp, CLEAR_8BPP))]
    data = struct.pack("<HHH", 0, 1, len(images))
    offset = 6 + 16 * len(images)
    for colour_count, bits, body in images:
        data += struct.pack("<BBBBHHII", SIZE, SIZE, colour_count, 0, 1, bits, len(body), offset)
        offset += len(body)
    data += b"".join(body for _, _, body in images)
    with open(sys.argv[1], "wb") as out:
        out.write(data)


if __name__ == "__main__":
    main()
