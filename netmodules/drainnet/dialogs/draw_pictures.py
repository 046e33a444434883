#!/usr/bin/env python3
"""Draws the pictures of the start, roof-area, gutter and emergency-overflow dialogs as 24-bit BMP files
into data/Support/drainnet/ (run by hand after a change)."""
import os
import struct

HERE = os.path.dirname(os.path.abspath(__file__))
OUT = os.path.join(HERE, '..', '..', '..', 'data', 'Support', 'drainnet')

WHITE, BLACK, GREY, BLUE, LIGHT, DARK = (255, 255, 255), (0, 0, 0), (170, 170, 170), (40, 90, 200), (190, 215, 245), (90, 90, 90)


class Canvas:
    def __init__(self, w, h):
        self.w, self.h = w, h
        self.px = [[WHITE] * w for _ in range(h)]

    def dot(self, x, y, c):
        if 0 <= x < self.w and 0 <= y < self.h:
            self.px[y][x] = c

    def rect(self, x0, y0, x1, y1, c):
        for y in range(min(y0, y1), max(y0, y1) + 1):
            for x in range(min(x0, x1), max(x0, x1) + 1):
                self.dot(x, y, c)

    def line(self, x0, y0, x1, y1, c, width=1):
        n = max(abs(x1 - x0), abs(y1 - y0), 1)
        for i in range(n + 1):
            x = round(x0 + (x1 - x0) * i / n)
            y = round(y0 + (y1 - y0) * i / n)
            self.rect(x - width // 2, y - width // 2, x + (width - 1) // 2, y + (width - 1) // 2, c)

    def arrow(self, x0, y0, x1, y1, c):
        self.line(x0, y0, x1, y1, c)
        for dx, dy in ((-3, -3), (3, -3)) if y1 > y0 else ((-3, 3), (3, 3)):
            self.line(x1, y1, x1 + dx, y1 + dy, c)

    def save(self, name):
        row = (self.w * 3 + 3) // 4 * 4
        data = bytearray()
        for y in range(self.h - 1, -1, -1):
            line = bytearray()
            for r, g, b in self.px[y]:
                line += bytes((b, g, r))
            data += line + bytes(row - len(line))
        head = struct.pack('<2sIHHI', b'BM', 54 + len(data), 0, 0, 54)
        info = struct.pack('<IiiHHIIiiII', 40, self.w, self.h, 1, 24, 0, len(data), 2835, 2835, 0, 0)
        with open(os.path.join(OUT, name), 'wb') as f:
            f.write(head + info + data)


def overflow():
    # A flat roof against its parapet: water ponding up to hmax, the opening hDA above the roof.
    c = Canvas(220, 200)
    c.rect(20, 150, 200, 165, GREY)          # roof slab
    c.rect(150, 40, 175, 150, DARK)          # parapet
    c.rect(150, 95, 175, 120, WHITE)         # opening through the parapet
    c.rect(20, 105, 149, 149, LIGHT)         # ponding water
    c.line(20, 105, 149, 105, BLUE, 2)
    c.rect(150, 105, 175, 119, LIGHT)
    c.line(176, 106, 200, 130, BLUE, 2)      # water leaving the opening
    c.arrow(35, 150, 35, 120, BLACK)         # hDA
    c.arrow(55, 150, 55, 105, BLACK)         # hmax
    c.arrow(125, 120, 125, 105, BLACK)       # head over the edge
    c.save('Notueberlauf.bmp')


def roof():
    # A roof outline seen from above with two drains and their shares.
    c = Canvas(160, 50)
    c.line(10, 5, 150, 5, BLACK, 2)
    c.line(150, 5, 150, 45, BLACK, 2)
    c.line(150, 45, 10, 45, BLACK, 2)
    c.line(10, 45, 10, 5, BLACK, 2)
    c.line(80, 6, 80, 44, GREY)
    for x in (45, 115):
        c.rect(x - 4, 21, x + 4, 29, BLUE)
    c.save('Dachflaeche.bmp')


def gutter():
    # A box gutter in section with its freeboard above the water.
    c = Canvas(160, 50)
    c.rect(40, 10, 44, 44, DARK)
    c.rect(116, 10, 120, 44, DARK)
    c.rect(40, 40, 120, 44, DARK)
    c.rect(45, 22, 115, 39, LIGHT)
    c.line(45, 22, 115, 22, BLUE, 2)
    c.arrow(130, 10, 130, 22, BLACK)
    c.save('Rinne.bmp')


def start():
    # The start dialog: a house in section with its stack, the fixtures of two storeys, the vent
    # through the roof and the collector to the sewer.
    c = Canvas(410, 300)
    c.line(60, 90, 205, 20, DARK, 3)         # roof
    c.line(205, 20, 350, 90, DARK, 3)
    c.line(70, 90, 70, 250, DARK, 3)         # walls
    c.line(340, 90, 340, 250, DARK, 3)
    for y in (170, 250):                     # floors
        c.line(70, y, 340, y, GREY, 3)
    c.rect(0, 252, 409, 299, LIGHT)          # ground
    c.line(250, 40, 250, 265, BLUE, 4)       # stack with its vent
    c.line(250, 265, 395, 285, BLUE, 4)      # collector to the sewer
    c.rect(390, 278, 405, 295, DARK)
    for y in (170, 250):
        c.rect(100, y - 25, 125, y - 1, BLACK)   # WC
        c.rect(150, y - 35, 180, y - 28, BLACK)  # wash basin
        c.line(112, y - 2, 112, y + 6, BLUE, 2)
        c.line(165, y - 28, 165, y + 6, BLUE, 2)
        c.line(112, y + 6, 250, y + 12, BLUE, 3)  # branch with its fall
    c.save('AbwasserDialog.bmp')


if __name__ == '__main__':
    start()
    overflow()
    roof()
    gutter()
