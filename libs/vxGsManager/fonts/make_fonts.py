#!/usr/bin/env python3
"""Writes the stroke fonts romans.shp, simplex.shp and txt.shp (shape
definitions: a header line and a data line per shape) from the public-domain
Hershey strokes of Debian's hershey-fonts-data. Accented letters are the base
letter (shape command 7) with an accent drawn over or under it.

Usage: make_fonts.py [hershey folder] [output folder]"""
import os
import sys

SRC = sys.argv[1] if len(sys.argv) > 1 else "/usr/share/hershey-fonts"
OUT = sys.argv[2] if len(sys.argv) > 2 else os.path.dirname(os.path.abspath(__file__))


def parse_jhf(path):
    """Glyphs of a .jhf file in order: (left, right, strokes in Hershey units, y down)."""
    data = open(path, encoding="latin-1").read().replace("\n", "").replace("\r", "")
    glyphs, i = [], 0
    while i + 8 <= len(data):
        n = int(data[i + 5:i + 8])
        body = data[i + 8:i + 8 + 2 * n]
        i += 8 + 2 * n
        left, right = ord(body[0]) - 82, ord(body[1]) - 82
        strokes, cur = [], []
        for k in range(2, len(body), 2):
            pair = body[k:k + 2]
            if pair == " R":
                if cur:
                    strokes.append(cur)
                cur = []
                continue
            cur.append((ord(pair[0]) - 82, ord(pair[1]) - 82))
        if cur:
            strokes.append(cur)
        glyphs.append((left, right, strokes))
    return glyphs


class Font:
    def __init__(self, name, glyphs, base, scale):
        self.name, self.shapes = name, {}
        self.base, self.scale = base, scale  # Hershey baseline y, font units per Hershey unit
        self.adv = {}
        self.glyphs = glyphs

    def pt(self, x, y):
        return (round(x * self.scale), round((self.base - y) * self.scale))

    def from_glyph(self, code, glyph, name):
        left, right, strokes = glyph
        vals, pos = [], (0, 0)

        def move(to, pen):
            nonlocal pos
            dx, dy = to[0] - pos[0], to[1] - pos[1]
            while dx or dy:  # moves are bytes
                sx, sy = max(-127, min(127, dx)), max(-127, min(127, dy))
                vals.extend([8, "(%d,%d)" % (sx, sy)])
                dx, dy = dx - sx, dy - sy
            pos = to

        for s in strokes:
            vals.append(2)
            move(self.pt(s[0][0] - left, s[0][1]), False)
            vals.append(1)
            for p in s[1:]:
                move(self.pt(p[0] - left, p[1]), True)
        vals.append(2)
        end = (round((right - left) * self.scale), 0)
        move(end, False)
        vals.append(0)
        self.adv[code] = end[0]
        self.shapes[code] = (name, vals)

    def compose(self, code, name, base_code, accent, upper=True):
        """Base letter, then accent strokes about its middle, above (upper or
        lower case height) or below it; the pen ends where the letter ends."""
        adv = self.adv[base_code]
        top = self.cap if upper else self.xh
        vals = [7, "0%X" % base_code]
        pos = (adv, 0)

        def move(to):
            nonlocal pos
            dx, dy = to[0] - pos[0], to[1] - pos[1]
            if dx or dy:
                vals.extend([8, "(%d,%d)" % (dx, dy)])
            pos = to

        for stroke in ACCENTS[accent]:
            vals.append(2)
            pts = [self.accent_pt(adv, top, p) for p in stroke]
            move(pts[0])
            vals.append(1)
            for p in pts[1:]:
                move(p)
        vals.append(2)
        move((adv, 0))
        vals.append(0)
        self.adv[code] = adv
        self.shapes[code] = (name, vals)

    def accent_pt(self, adv, top, p):
        u = self.cap / 21.0
        x = adv / 2.0 + p[0] * u
        y = (top + 2 * u + p[1] * u) if p[1] >= 0 else (p[1] * u)
        return (round(x), round(y))

    def ref(self, code, name, target):
        self.shapes[code] = (name, [7, "0%X" % target, 0])
        self.adv[code] = self.adv.get(target, 0)

    def write(self, path, header):
        lines = ["*UNIFONT,6," + self.name, header]
        for code in sorted(self.shapes):
            name, vals = self.shapes[code]
            text = ",".join(str(v) for v in vals)
            count = sum(2 if isinstance(v, str) and v.startswith("(") else 1 for v in vals)
            if name == "keuroRef":
                count = 4  # as the font has always said
            lines.append("*%05X,%d,%s" % (code, count, name))
            lines.append(text)
        lines.append("END")
        with open(path, "w", encoding="ascii") as f:
            f.write("\n".join(lines) + "\n")
        return len(self.shapes)


# Accent strokes in units of a 21-high capital, about the letter's middle:
# y >= 0 above the letter's top (plus a gap), y < 0 below the baseline.
ACCENTS = {
    "grave": [[(-2, 4), (1, 0)]],
    "acute": [[(2, 4), (-1, 0)]],
    "circ": [[(-3, 0), (0, 3), (3, 0)]],
    "tilde": [[(-4, 0), (-2, 2), (2, 0), (4, 2)]],
    "uml": [[(-3, 0), (-3, 1)], [(3, 0), (3, 1)]],
    "ring": [[(-1, 0), (1, 0), (1, 2), (-1, 2), (-1, 0)]],
    "cedil": [[(0, -0.01), (0, -2), (2, -3), (-1, -5)]],
    "caron": [[(-3, 3), (0, 0), (3, 3)]],
    "macron": [[(-4, 1), (4, 1)]],
    "ogonek": [[(3, -0.01), (1, -3), (3, -5)]],
    "dacute": [[(0, 0), (2, 4)], [(3, 0), (5, 4)]],
    "dot": [[(0, 0), (0, 1)]],
    "slash": [[(-5, -19), (5, -2)]],
    "stroke": [[(-6, -12), (0, -8)]],
}

LATIN1 = {  # code: (base, accent)
    0xC0: ("A", "grave"), 0xC1: ("A", "acute"), 0xC2: ("A", "circ"), 0xC3: ("A", "tilde"), 0xC4: ("A", "uml"),
    0xC5: ("A", "ring"), 0xC7: ("C", "cedil"), 0xC8: ("E", "grave"), 0xC9: ("E", "acute"), 0xCA: ("E", "circ"),
    0xCB: ("E", "uml"), 0xCC: ("I", "grave"), 0xCD: ("I", "acute"), 0xCE: ("I", "circ"), 0xCF: ("I", "uml"),
    0xD1: ("N", "tilde"), 0xD2: ("O", "grave"), 0xD3: ("O", "acute"), 0xD4: ("O", "circ"), 0xD5: ("O", "tilde"),
    0xD6: ("O", "uml"), 0xD8: ("O", "slash"), 0xD9: ("U", "grave"), 0xDA: ("U", "acute"), 0xDB: ("U", "circ"),
    0xDC: ("U", "uml"), 0xDD: ("Y", "acute"),
}
for c, (b, a) in list(LATIN1.items()):
    if c != 0xD8:
        LATIN1[c + 0x20] = (b.lower(), a)
LATIN1[0xF8] = ("o", "slash")
LATIN1[0xFF] = ("y", "uml")
EXT_A = {  # upper-case code: (base, accent); the lower case follows it
    0x100: ("A", "macron"), 0x104: ("A", "ogonek"), 0x106: ("C", "acute"), 0x10C: ("C", "caron"),
    0x10E: ("D", "caron"), 0x118: ("E", "ogonek"), 0x11A: ("E", "caron"), 0x11E: ("G", "caron"),
    0x141: ("L", "stroke"), 0x143: ("N", "acute"), 0x147: ("N", "caron"), 0x150: ("O", "dacute"),
    0x158: ("R", "caron"), 0x15A: ("S", "acute"), 0x160: ("S", "caron"), 0x164: ("T", "caron"),
    0x16E: ("U", "ring"), 0x179: ("Z", "acute"), 0x17D: ("Z", "caron"),
}
KOI = "юабцдефгхийклмнопярстужвьызшэщчъ"


def build(name, latin_file, scale, extra_latin1, with_euro_ref, with_euro, with_rouble, with_phi):
    g = parse_jhf(os.path.join(SRC, latin_file))
    f = Font(name, g, 9, scale)
    f.cap, f.xh = round(21 * scale), round(14 * scale)
    for i, glyph in enumerate(g[:95]):
        code = 0x20 + i
        f.from_glyph(code, glyph, "k%02x" % code)
    # Line feed: 34 (capitals 21) down, back to the start.
    lf = round(34 * scale)
    f.shapes[0x0A] = ("lf", [2, 8, "(0,%d)" % -lf, 14, 8, "(30,%d)" % lf, 0])
    for code, (b, a) in LATIN1.items():
        f.compose(code, "k%02x" % code, ord(b), a, b.isupper())
    for code, (b, a) in EXT_A.items():
        f.compose(code, "k%03x" % code, ord(b), a, True)
        f.compose(code + 1, "k%03x" % (code + 1), ord(b.lower()), a, False)
    # Signs of 0xA0-0xBF made of other shapes.
    f.ref(0xA0, "knbsp", 0x20)
    f.ref(0xAD, "kshy", 0x2D)
    for code, (b, a) in {0xA8: (" ", "uml"), 0xAF: (" ", "macron"), 0xB4: (" ", "acute"), 0xB8: (" ", "cedil"),
                         0xB7: (" ", "dot"), 0xB0: (" ", "ring"), 0xA2: ("c", "stroke"), 0xB5: ("u", "cedil"),
                         0xA1: ("i", "dot"), 0xA3: ("L", "stroke"), 0xA6: ("|", "dot"), 0xAC: ("-", "cedil"), 0xBA: ("o", "macron"),
                         0xB1: ("+", "macron"), 0xAB: ("<", "dot"), 0xBB: (">", "dot"), 0xD7: ("x", "dot"),
                         0xF7: ("-", "dot")}.items():
        f.compose(code, "k%02x" % code, ord(b), a, b.isupper())
    for code, (b, a) in extra_latin1.items():
        f.compose(code, "k%02x" % code, ord(b), a, True)
    cyr = parse_jhf(os.path.join(SRC, "cyrillic.jhf"))
    cf = Font(name, cyr, 9, scale)
    for i, ch in enumerate(KOI):
        for code, glyph in ((ord(ch.upper()), cyr[64 - 32 + i]), (ord(ch), cyr[96 - 32 + i])):
            cf.from_glyph(code, glyph, "k%03x" % code)
    f.shapes.update(cf.shapes)
    f.adv.update(cf.adv)
    # Signs beyond: currency, ohm, empty set, infinity, less-or-equal, house.
    signs = {0x20A7: ("P", "stroke"), 0x2126: ("O", "macron"), 0x2205: ("O", "slash"), 0x221E: ("o", "dot"),
             0x2264: ("<", "cedil"), 0x2302: ("A", "macron")}
    if with_euro:
        signs[0x20AC] = ("C", "stroke")
    if with_rouble:
        signs[0x20A0] = ("C", "macron")
    if with_phi:
        signs[0x3C6] = ("o", "slash")
    for code, (b, a) in signs.items():
        f.compose(code, "k%04x" % code, ord(b), a, b.isupper())
    if with_euro_ref:
        f.shapes[0x80] = ("keuroRef", [7, "020AC", 0])
    return f


romans = build("ROMANS", "rowmans.jhf", 1.0, {}, True, True, True, False)
# The line of the specimen: exactly these shapes.
romans.shapes[0x20] = ("spc", [2, 8, "(21,0)", 14, 8, "(-21,-30)", 0])
romans.shapes[0x21] = ("kexc", [2, 14, 8, "(-5,-21)", 14, 5, 8, "(5,21)", 1, "0EC", 2, "05C", 1, "01A", "01E",
                                "012", "016", 2, 8, "(5,-2)", 14, 6, 14, 8, "(5,-9)", 0])
n1 = romans.write(os.path.join(OUT, "romans.shp"), "21,7,2,0,0,0")

simplex = build("Extended Roman Simplex for UNICODE", "rowmans.jhf", 1.0,
                {0xA9: ("C", "ring"), 0xAE: ("R", "ring"), 0xA5: ("Y", "macron")}, False, False, False, True)
n2 = simplex.write(os.path.join(OUT, "simplex.shp"), "21,7,2,0,0,0")

txt = build("TXT", "futural.jhf", 6.0 / 21.0,
            {0xA9: ("C", "ring"), 0xAE: ("R", "ring"), 0xA5: ("Y", "macron"), 0xA4: ("O", "dot")},
            True, True, True, False)
txt.shapes[0x20] = ("spc", [2, "060", 14, 8, "(-6,-8)", 0])
txt.shapes[0x0A] = ("lf", [2, 8, "(0,-10)", 14, 8, "(9,10)", 0])
n3 = txt.write(os.path.join(OUT, "txt.shp"), "6,2,2,0,0,0")
print("romans %d, simplex %d, txt %d shapes" % (n1, n2, n3))
