#!/usr/bin/env python3
"""Draws the picture of the coupling dialog's button that returns to the computed buffer volume
("Volumen.bmp"): a 16 x 16 circular arrow turning back to its start. Authored for this system;
plain 24-bit BMP, no library needed.

Usage: volume_button_picture.py <out.bmp>
"""
import math
import struct
import sys

W = H = 16
GREY, BLUE = (240, 240, 240), (20, 60, 150)


def main(out):
    px = [[GREY] * W for _ in range(H)]
    cx, cy = 7.5, 8.0
    for y in range(H):
        for x in range(W):
            r = math.hypot(x - cx, y - cy)
            angle = math.degrees(math.atan2(cy - y, x - cx)) % 360
            if 4.0 <= r <= 6.0 and not 10 <= angle <= 80:  # the arc, open at the upper right
                px[y][x] = BLUE
    for i in range(4):  # the arrow head at the arc's upper end, pointing right
        for y in range(i, 7 - i):
            px[y][8 + i] = BLUE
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
