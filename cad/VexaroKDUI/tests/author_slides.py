#!/usr/bin/python3
"""Draws the scheme editor's slide pictures (36 x 36 bitmaps, black lines on
white) into data/Support/VexaroKDUI/Symbol Toolbars/<trade>/Slides/.
Run from the repository root; the pictures are our own simple drawings."""
import os
from PIL import Image, ImageDraw

ROOT = os.path.join("data", "Support", "VexaroKDUI", "Symbol Toolbars")


def canvas():
    img = Image.new("RGB", (36, 36), (255, 255, 255))
    return img, ImageDraw.Draw(img)


def valve(d):  # two triangles point to point on a pipe
    d.line([(2, 18), (8, 18)], fill=0)
    d.line([(28, 18), (34, 18)], fill=0)
    d.polygon([(8, 10), (8, 26), (18, 18)], outline=0)
    d.polygon([(28, 10), (28, 26), (18, 18)], outline=0)


def radiator(d):  # a panel with its fins
    d.rectangle([(5, 8), (31, 28)], outline=0)
    for x in range(9, 30, 4):
        d.line([(x, 10), (x, 26)], fill=0)


def tee(d):  # a pipe with its branch
    d.line([(2, 12), (34, 12)], fill=0)
    d.line([(18, 12), (18, 34)], fill=0)


def tee_left(d):  # the branch leaves to the left
    d.line([(2, 12), (34, 12)], fill=0)
    d.line([(10, 12), (10, 34)], fill=0)


def tee_right(d):  # the branch leaves to the right
    d.line([(2, 12), (34, 12)], fill=0)
    d.line([(26, 12), (26, 34)], fill=0)


def pump(d):  # a circle with the flow triangle
    d.ellipse([(7, 7), (29, 29)], outline=0)
    d.polygon([(12, 11), (12, 25), (27, 18)], outline=0)


def tank(d):  # an upright vessel
    d.rounded_rectangle([(10, 3), (26, 33)], radius=6, outline=0)
    d.line([(10, 12), (26, 12)], fill=0)


def meter(d):  # a box with a dial
    d.rectangle([(6, 10), (30, 26)], outline=0)
    d.ellipse([(13, 12), (23, 22)], outline=0)


def tap(d):  # an outlet with its spout
    d.line([(18, 2), (18, 16)], fill=0)
    d.line([(10, 16), (26, 16)], fill=0)
    d.line([(26, 16), (26, 26)], fill=0)
    d.ellipse([(22, 27), (30, 33)], outline=0)


# The tee and the radiator carry their connection variant in the block name.
TEES = {"TPeace": tee, "TPeace3": tee_left, "TPeace4": tee, "TPeace5": tee_right}
SLIDES = {
    "Heizung": dict(TEES, **{"H_701": valve, "Radiator": radiator, "Radiator0": radiator, "Radiator1": radiator,
                             "Radiator2": radiator, "H_PUMPE": pump, "H_PUFFERSPEICHER": tank, "H_WMZ": meter}),
    "Sanitaer": dict(TEES, **{"S_VALVE": valve, "S_98": meter, "EN806_WWB_Direkt": tank, "S_55": tap}),
    "Gas": dict(TEES, **{"G_AH": valve, "G_GasMeter": meter}),
}

for trade, slides in SLIDES.items():
    folder = os.path.join(ROOT, trade, "Slides")
    os.makedirs(folder, exist_ok=True)
    for name, draw in slides.items():
        img, d = canvas()
        draw(d)
        img.save(os.path.join(folder, name + ".bmp"))
