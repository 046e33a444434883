#!/usr/bin/python3
"""Draws the scheme page's tool-bar strip: six 20 x 20 cells (labels, calculation, export, delete
scheme, material, import of the other module's scheme) on a magenta ground, saved as a 24-bit BMP.
Run: /usr/bin/python3 extmodules/NetHeizung/tools/make_scheme_toolbar.py data/NetComm/Support"""
import sys

from PIL import Image, ImageDraw

CELL = 20
GROUND = (255, 0, 255)
INK = (32, 32, 96)
RED = (192, 0, 0)
GREEN = (0, 128, 0)


def cell(draw, i):
    x = i * CELL
    if i == 0:  # labels: a tag with two text lines
        draw.polygon([(x + 3, 5), (x + 13, 5), (x + 17, 10), (x + 13, 15), (x + 3, 15)], outline=INK)
        draw.line([(x + 5, 8), (x + 12, 8)], fill=INK)
        draw.line([(x + 5, 12), (x + 11, 12)], fill=INK)
    elif i == 1:  # calculation: a play triangle
        draw.polygon([(x + 5, 3), (x + 16, 10), (x + 5, 17)], fill=GREEN, outline=INK)
    elif i == 2:  # export: a sheet with an arrow out
        draw.rectangle([x + 3, 3, x + 11, 17], outline=INK)
        draw.line([(x + 8, 10), (x + 17, 10)], fill=GREEN, width=2)
        draw.polygon([(x + 14, 6), (x + 18, 10), (x + 14, 14)], fill=GREEN)
    elif i == 3:  # delete: a cross
        draw.line([(x + 4, 4), (x + 16, 16)], fill=RED, width=3)
        draw.line([(x + 16, 4), (x + 4, 16)], fill=RED, width=3)
    elif i == 4:  # material: two pipes with a fitting
        draw.rectangle([x + 2, 6, x + 17, 8], fill=INK)
        draw.rectangle([x + 2, 12, x + 17, 14], fill=INK)
        draw.rectangle([x + 8, 4, x + 11, 16], outline=INK)
    else:  # import: a sheet with an arrow in
        draw.rectangle([x + 8, 3, x + 16, 17], outline=INK)
        draw.line([(x + 2, 10), (x + 11, 10)], fill=GREEN, width=2)
        draw.polygon([(x + 8, 6), (x + 12, 10), (x + 8, 14)], fill=GREEN)


def main():
    folder = sys.argv[1] if len(sys.argv) > 1 else "."
    image = Image.new("RGB", (6 * CELL, CELL), GROUND)
    draw = ImageDraw.Draw(image)
    for i in range(6):
        cell(draw, i)
    image.save(folder + "/SchemeToolbar.bmp")


if __name__ == "__main__":
    main()
