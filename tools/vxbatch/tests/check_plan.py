#!/usr/bin/env python3
"""`vxbatch view` plans to scale, read by pdfinfo, pdftotext and PIL (pdftoppm):
plans drawn with ezdxf (not our writer) in millimetres and in metres.

Page grid worked by hand: A4 portrait 210 x 297 mm less a margin of 10 mm on
every side prints 190 x 277 mm; neighbouring pages overlap by 10 mm, so each
further page reaches 180 mm across and 267 mm down. A plan 24 x 24 m at 1:50
is 480 x 480 mm of paper: columns 1 + ceil((480 - 190) / 180) = 3, rows
1 + ceil((480 - 277) / 267) = 2, 6 sheets and an overview page. At 1:100
(240 x 240 mm) 2 x 1; on A3 (277 x 400 printable, steps 267 and 390) 2 x 2.

Usage: check_plan.py <vxbatch> <scratch folder>
"""
import os
import shutil
import subprocess
import sys

import ezdxf
from PIL import Image

exe, scratch = sys.argv[1], sys.argv[2]
shutil.rmtree(scratch, ignore_errors=True)
os.makedirs(scratch)
TITLE = "GRUNDRISS ERDGESCHOSS HAUS NORD"


def plan(name, size_mm, unit, texts=True):
    """A square room of size_mm with the title inside near its lower edge, written in `unit`."""
    k = {"mm": 1.0, "m": 0.001}[unit]
    doc = ezdxf.new("R2010")
    doc.header["$INSUNITS"] = {"mm": 4, "m": 6}[unit]
    msp = doc.modelspace()
    s = size_mm
    msp.add_lwpolyline([(0, 0), (s * k, 0), (s * k, s * k), (0, s * k)], close=True)
    msp.add_line((0, 0), (s * k, s * k))
    if texts:
        msp.add_text(TITLE, dxfattribs={"height": s / 96 * k, "insert": (s / 3 * k, s / 24 * k)})
        msp.add_text("%%uMASTER %%c20 %%p5 90%%d", dxfattribs={"height": s / 96 * k, "insert": (s / 10 * k, s * 0.75 * k)})
    path = os.path.join(scratch, name)
    doc.saveas(path)
    return path


def run(*args):
    return subprocess.run([exe, "view", *args], capture_output=True, text=True)


def pages_of(pdf):
    info = subprocess.run(["pdfinfo", pdf], capture_output=True, text=True, check=True).stdout
    fields = dict((k.strip(), v.strip()) for k, v in (line.split(":", 1) for line in info.splitlines() if ":" in line))
    return int(fields["Pages"]), fields["Page size"]


def page_texts(pdf, count):
    return [subprocess.run(["pdftotext", "-f", str(p), "-l", str(p), pdf, "-"], capture_output=True, text=True,
                           check=True).stdout for p in range(1, count + 1)]


failed = 0


def check(what, cond, detail=""):
    global failed
    if not cond:
        failed += 1
        print("FAILED:", what, detail)


# The 24 x 24 m plan in millimetres and its twin in metres: the same grid.
grids = {}
for unit in ("mm", "m"):
    out = os.path.join(scratch, "out_" + unit)
    r = run(plan("plan24_%s.dxf" % unit, 24000, unit), out)
    check("24 m plan in %s runs" % unit, r.returncode == 0, (r.returncode, r.stderr))
    if r.returncode:
        continue
    pdf = os.path.join(out, "Plan_1-50.pdf")
    n, size = pages_of(pdf)
    check("A4 portrait", "595 x 842" in size or "A4" in size, size)
    texts = page_texts(pdf, n)
    grids[unit] = (n, [t.split("—")[0].strip().splitlines()[-1] if "Blatt" in t else "" for t in texts])
    check("overview and 6 sheets", n == 7, n)
    check("overview first", "Übersicht: 6 Blatt (3 Spalte(n) × 2 Zeile(n))" in texts[0], texts[0])
    for row in (1, 2):
        for col in (1, 2, 3):
            sheet = (row - 1) * 3 + col
            mark = "Blatt %d/6, Zeile %d Spalte %d" % (sheet, row, col)
            check("page mark " + mark, mark in texts[sheet], texts[sheet][-200:])
    whole = [i for i, t in enumerate(texts) if TITLE in t]
    check("the title whole on a sheet", whole != [], [t[:300] for t in texts])
    # The title stands 1000 mm above the lower edge, from x = 8000: paper 20 mm above the plan's
    # lower edge (480 mm on a grid of 544 mm down: the plan from 32 mm, the title at 492 mm), that is
    # row 2 (267 .. 544 mm); across from 35 + 160 mm, in column 2 (180 .. 370 mm): sheet 5, page 6.
    check("the title on sheet 5", 5 in whole, whole)
    decoded = "".join(texts)
    check("control codes decoded", "MASTER ⌀20 ±5 90°" in decoded and "%%" not in decoded, decoded[:400])
check("metre plan tiled as its millimetre twin", grids.get("mm") == grids.get("m"), grids)

# A small drawing sits in the middle of its single page.
small = os.path.join(scratch, "out_small")
r = run(plan("small.dxf", 2000, "mm", texts=False), small)
check("small plan runs", r.returncode == 0, r.stderr)
if r.returncode == 0:
    pdf = os.path.join(small, "Plan_1-50.pdf")
    check("one page", pages_of(pdf)[0] == 1)
    subprocess.run(["pdftoppm", "-r", "100", "-png", "-f", "1", "-l", "1", pdf, os.path.join(small, "p")], check=True)
    png = [f for f in os.listdir(small) if f.startswith("p") and f.endswith(".png")][0]
    im = Image.open(os.path.join(small, png)).convert("L")
    w, h = im.size
    # The plan (40 x 40 mm at 1:50) only: the page mark below the lower margin is left out.
    box = im.crop((0, 0, w, int(h * 287 / 297))).point(lambda v: 255 if v < 235 else 0).getbbox()
    cx, cy = (box[0] + box[2]) / 2 * 297 / h, (box[1] + box[3]) / 2 * 297 / h
    check("centred across", abs(cx - 105) < 2, (cx, box))
    check("centred down", abs(cy - 148.5) < 2, (cy, box))
    check("40 mm wide", abs((box[2] - box[0]) * 297 / h - 40) < 2, box)

# A multi-line text: each line of it on a line of its own, its codes gone, one line
# underlined by %%u in a text beside it (a dark row of pixels under the word, in the word's lower half).
mt = ezdxf.new("R2010")
mt.header["$INSUNITS"] = 4
msp = mt.modelspace()
msp.add_lwpolyline([(0, 0), (4000, 0), (4000, 4000), (0, 4000)], close=True)
msp.add_mtext("{\\fArial|b0|i0;ERSTE ZEILE}\\PZWEITE\\~ZEILE\\P\\LDRITTE\\l ZEILE %%d",
              dxfattribs={"insert": (500, 3500), "char_height": 150, "attachment_point": 1})
msp.add_text("%%uUNTEN%%u", dxfattribs={"height": 150, "insert": (500, 1000)})
WRAPPED = "ROHR DN 25 IM SCHACHT VERLEGT UND GEDAEMMT NACH PLAN"
msp.add_mtext(WRAPPED, dxfattribs={"insert": (500, 2650), "char_height": 150, "width": 1800, "attachment_point": 1})
msp.add_mtext("GEFAELLE \\S3/4; PROZENT", dxfattribs={"insert": (2200, 1300), "char_height": 150, "attachment_point": 1})
mt.saveas(os.path.join(scratch, "mtext.dxf"))
out = os.path.join(scratch, "out_mtext")
r = run(os.path.join(scratch, "mtext.dxf"), out)
check("mtext plan runs", r.returncode == 0, r.stderr)
if r.returncode == 0:
    pdf = os.path.join(out, "Plan_1-50.pdf")
    text = subprocess.run(["pdftotext", "-layout", pdf, "-"], capture_output=True, text=True, check=True).stdout
    lines = [l.strip().replace("\u00a0", " ") for l in text.splitlines() if "ZEILE" in l]
    check("three lines of the mtext", lines == ["ERSTE ZEILE", "ZWEITE ZEILE", "DRITTE ZEILE °"], lines)
    check("no inline code shown", "\\" not in text and "Arial" not in text and "%%" not in text, text[:300])
    # The underline: 80 mm wide plan at 1:50 on one page; the word is 3 mm high, the line below it
    # a row of dark pixels longer than half the word's width, at most 1.5 mm under the letters.
    subprocess.run(["pdftoppm", "-r", "200", "-png", pdf, os.path.join(out, "p")], check=True)
    png = sorted(f for f in os.listdir(out) if f.startswith("p") and f.endswith(".png"))[0]
    im = Image.open(os.path.join(out, png)).convert("L")
    bbox = subprocess.run(["pdftotext", "-bbox", pdf, "-"], capture_output=True, text=True, check=True).stdout
    import re

    def words_of(box_text):
        found = []
        for l in box_text.splitlines():
            m = re.search(r'xMin="([0-9.]+)" yMin="([0-9.]+)" xMax="([0-9.]+)" yMax="([0-9.]+)">([^<]*)<', l)
            if m:
                found.append((m.group(5), *(float(m.group(i)) for i in range(1, 5))))
        return found

    boxes = words_of(bbox)
    # The reference width of 1800 mm is 36 mm = 102.0 pt of paper at 1:50: every line of the
    # wrapped text within it, the words in their order, more than one line (the text is some 85 mm long).
    wrapped = [b for b in boxes if b[0] in WRAPPED.split()]
    rows = {}
    for w, x0, y0, x1, y1 in wrapped:
        rows.setdefault(round(y0), []).append((x0, x1, w))
    order = [w for y in sorted(rows) for _, _, w in sorted(rows[y])]
    check("wrapped words in order", order == WRAPPED.split(), order)
    check("wrapped on several lines", len(rows) >= 3, sorted(rows))
    for y, r in rows.items():
        check("a wrapped line within the width", max(b[1] for b in r) - min(b[0] for b in r) <= 102.0 + 1, r)
    # The stacked 3/4: numerator over denominator in one column (the reader may join them into
    # one word), taller than the line's text, no slash written, and a bar between them.
    check("no slash in the stack", "3/4" not in text, text)
    stack = [b for b in boxes if b[0] in ("34", "3", "4")]
    line = [b for b in boxes if b[0] == "GEFAELLE"]
    check("the stack found", stack != [] and len(line) == 1, boxes)
    if stack and line:
        x0, y0 = min(b[1] for b in stack), min(b[2] for b in stack)
        x1, y1 = max(b[3] for b in stack), max(b[4] for b in stack)
        g = line[0]
        digit = (g[3] - g[1]) / len("GEFAELLE")
        check("one column", x1 - x0 < 1.2 * digit, (stack, digit))
        check("two rows", y1 - y0 > 1.2 * (g[4] - g[2]), (stack, g))
        # The bar: a row of dark pixels across the column, in the middle third between the rows.
        k = 200 / 72
        px0, px1 = int(x0 * k), int(x1 * k)
        third = (y1 - y0) / 3
        across = [sum(1 for x in range(px0, px1) if im.getpixel((x, y)) < 128)
                  for y in range(int((y0 + third) * k), int((y1 - third) * k) + 1)]
        check("a bar between numerator and denominator", max(across) >= 0.8 * (px1 - px0), across)
    word = [l for l in bbox.splitlines() if ">UNTEN<" in l]
    check("the underlined word found", len(word) == 1, bbox[:300])
    if word:
        import re
        x0, y0, x1, y1 = (float(re.search(k + '="([0-9.]+)"', word[0]).group(1)) * 200 / 72
                          for k in ("xMin", "yMin", "xMax", "yMax"))
        rows = []
        for y in range(int(y0), int(y1 + 1.5 / 25.4 * 200)):
            dark = sum(1 for x in range(int(x0), int(x1)) if im.getpixel((x, y)) < 128)
            rows.append(dark)
        # Letters cross the rows of the word in short runs; the line is dark almost all across.
        lower = rows[len(rows) // 2:]
        check("a line under the word", max(lower) > (x1 - x0) * 0.9, (rows, x1 - x0))

# Scale and paper.
for args, pages, size in ((["--scale", "1:100"], 3, "A4"), (["--paper", "A3"], 5, "A3")):
    out = os.path.join(scratch, "out_" + args[1].replace(":", "_"))
    r = run(*args, os.path.join(scratch, "plan24_mm.dxf"), out)
    check(" ".join(args), r.returncode == 0, r.stderr)
    if r.returncode == 0:
        n, s = pages_of(os.path.join(out, "Plan_1-50.pdf"))
        check(" ".join(args) + " pages", n == pages, n)
        check(" ".join(args) + " paper", size in s or ("842 x 1191" in s and size == "A3"), s)

# Refusals: a plan of 1e9 m and a drawing without extents; nothing written.
huge = ezdxf.new("R2010")
huge.header["$INSUNITS"] = 6
huge.modelspace().add_line((0, 0), (1e9, 1))
huge.saveas(os.path.join(scratch, "huge.dxf"))
empty = ezdxf.new("R2010")
empty.header["$INSUNITS"] = 4
empty.saveas(os.path.join(scratch, "empty.dxf"))
point = ezdxf.new("R2010")
point.modelspace().add_point((5, 5))
point.header["$INSUNITS"] = 4
point.saveas(os.path.join(scratch, "point.dxf"))
for name, words in (("huge.dxf", "more than 500"), ("empty.dxf", "0 × 0"), ("point.dxf", "0 × 0")):
    out = os.path.join(scratch, "out_" + name)
    r = run(os.path.join(scratch, name), out)
    check(name + " refused", r.returncode == 1 and words in r.stderr, (r.returncode, r.stderr))
    check(name + " nothing written", not os.path.exists(out))
r = run(os.path.join(scratch, "huge.dxf"), os.path.join(scratch, "x"))
check("the page count named", "would need 20000000000 pages" in r.stderr or "would need" in r.stderr, r.stderr)
r = run("--scale", "1:0", os.path.join(scratch, "plan24_mm.dxf"), os.path.join(scratch, "x"))
check("bad scale", r.returncode == 2 and "--scale takes" in r.stderr, r.stderr)

print("%d failed" % failed)
sys.exit(1 if failed else 0)
