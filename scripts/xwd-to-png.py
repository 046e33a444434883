#!/usr/bin/env python3
"""A part of an X window dump (xwd, 24/32 bits a pixel) as a PNG, halved in size.

    xwd-to-png.py <dump.xwd> <out.png> <left> <top> <width> <height>
"""
import struct
import sys
import zlib


def main():
    dump, out = sys.argv[1], sys.argv[2]
    left, top, width, height = (int(v) for v in sys.argv[3:7])
    data = open(dump, 'rb').read()
    header = struct.unpack('>25I', data[:100])
    size, byte_order, bits, line = header[0], header[7], header[11], header[12]
    full_w, full_h, colours = header[4], header[5], header[19]
    if bits != 32:
        sys.exit('xwd-to-png: only 32 bits a pixel')
    left, top = max(0, left), max(0, top)
    width, height = min(width, full_w - left), min(height, full_h - top)
    pixels = size + colours * 12

    def rgb(x, y):
        at = pixels + y * line + x * 4
        b = data[at:at + 4]
        return (b[2], b[1], b[0]) if byte_order == 0 else (b[1], b[2], b[3])

    rows = []
    for y in range(top, top + height - 1, 2):
        row = bytearray(b'\0')
        for x in range(left, left + width - 1, 2):
            # The mean of the four pixels.
            p = [rgb(x, y), rgb(x + 1, y), rgb(x, y + 1), rgb(x + 1, y + 1)]
            row += bytes(sum(c[i] for c in p) // 4 for i in range(3))
        rows.append(bytes(row))
    w, h = (width // 2), len(rows)

    def chunk(kind, body):
        return struct.pack('>I', len(body)) + kind + body + struct.pack('>I', zlib.crc32(kind + body) & 0xffffffff)

    png = b'\x89PNG\r\n\x1a\n' + chunk(b'IHDR', struct.pack('>IIBBBBB', w, h, 8, 2, 0, 0, 0))
    png += chunk(b'IDAT', zlib.compress(b''.join(rows), 9)) + chunk(b'IEND', b'')
    open(out, 'wb').write(png)


if __name__ == '__main__':
    main()
