#!/usr/bin/env python3
"""Draws the expansion-vessel picture of the vessel dialog ("Mag.bmp"): a diaphragm vessel on its
connection pipe, the gas space above the diaphragm, the water space below, and four marks at the
right where the dialog puts the pressures psv, pe, pa and p0 (top to bottom). Authored for this
system; plain 24-bit BMP, no library needed.

Usage: vessel_picture.py <out.bmp>
"""
import struct
import sys

W, H = 240, 180
WHITE, BLACK, GAS, WATER, GREY = (255, 255, 255), (0, 0, 0), (230, 236, 245), (170, 205, 240), (120, 120, 120)


def main(out):
    px = [[WHITE] * W for _ in range(H)]

    def put(x, y, c):
        if 0 <= x < W and 0 <= y < H:
            px[y][x] = c

    cx, cy, rx, ry = 90, 80, 55, 65  # the vessel: an ellipse
    for y in range(H):
        for x in range(W):
            d = ((x - cx) / rx) ** 2 + ((y - cy) / ry) ** 2
            if d <= 1.0:
                put(x, y, GAS if y < cy else WATER)
            if 0.93 <= d <= 1.07:
                put(x, y, BLACK)
    for x in range(cx - rx + 4, cx + rx - 3):  # the diaphragm
        put(x, cy, BLACK)
        put(x, cy + 1, BLACK)
    for y in range(cy + ry, H - 10):  # the connection pipe
        for x in range(cx - 6, cx + 7):
            put(x, y, WATER if abs(x - cx) < 5 else BLACK)
    for x in range(cx - 40, cx + 41):  # the pipe it sits on
        for y in (H - 10, H - 9):
            put(x, y, BLACK)
    for mark in (20, 55, 95, 135):  # leaders to the four pressure texts
        for x in range(cx + rx - 10, 200):
            put(x, mark, GREY)

    row = W * 3 + (-W * 3) % 4
    data = bytearray()
    for y in range(H - 1, -1, -1):  # bottom-up
        line = bytearray()
        for r, g, b in px[y]:
            line += bytes((b, g, r))
        data += line + b"\0" * (row - len(line))
    header = struct.pack("<2sIHHI", b"BM", 54 + len(data), 0, 0, 54)
    info = struct.pack("<IiiHHIIiiII", 40, W, H, 1, 24, 0, len(data), 2835, 2835, 0, 0)
    with open(out, "wb") as f:
        f.write(header + info + data)


if __name__ == "__main__":
    main(sys.argv[1])
