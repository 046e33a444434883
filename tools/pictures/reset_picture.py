#!/usr/bin/env python3
"""Draws the picture of the reset buttons of the heating pipe dialog ("Reset.png"): an open circle
turning anticlockwise with its arrow head at the top left, the sign of "back to the drawn value".
Authored for this system; 16 x 16 RGBA PNG written with the standard library only.

Usage: reset_picture.py <out.png>
"""
import math
import struct
import sys
import zlib

W = H = 16
CLEAR, INK = (0, 0, 0, 0), (40, 60, 120, 255)


def png(pixels):
    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

    raw = b"".join(b"\x00" + b"".join(bytes(p) for p in row) for row in pixels)
    header = struct.pack(">IIBBBBB", W, H, 8, 6, 0, 0, 0)
    return b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b"")


def main(out):
    px = [[CLEAR] * W for _ in range(H)]
    cx, cy = 7.5, 8.5
    for y in range(H):
        for x in range(W):
            r = math.hypot(x - cx, y - cy)
            angle = math.degrees(math.atan2(cy - y, x - cx)) % 360
            # The ring from 150 degrees round to 60 degrees: open at the top left.
            if 4.2 <= r <= 6.0 and not (60 < angle < 150):
                px[y][x] = INK
    # The arrow head at the ring's start, pointing down the ring.
    for dy in range(4):
        for dx in range(-dy, dy + 1):
            x, y = 2 + dx, 2 + dy
            if 0 <= x < W and 0 <= y < H:
                px[y][x] = INK
    with open(out, "wb") as f:
        f.write(png(px))


if __name__ == "__main__":
    if len(sys.argv) != 2:
        sys.exit(__doc__)
    main(sys.argv[1])
