#!/usr/bin/env python3
"""`vxbatch ridarud` on the example project and on a user's own projects:
each wall's drawing read by ezdxf (frame INSERTs, the wall records in the
"VEXARO_Iwand" data), the protocols against hand-made texts, walls with
errors that do not fail the run, hostile projects read as far as they go,
and files that are no project refused with nothing written. The print read
by pdfinfo/pdftotext, its pictures by PIL, the material list as a tree and
the tender files by openpyxl and as text."""
import os
import shutil
import subprocess
import sys

import ezdxf
import openpyxl
import re
from PIL import Image

exe, examples, scratch = sys.argv[1], sys.argv[2], sys.argv[3]
shutil.rmtree(scratch, ignore_errors=True)
os.makedirs(scratch)
failed = 0
passed = 0


def check(ok, what):
    global failed, passed
    if ok:
        passed += 1
    else:
        failed += 1
        print("FAILED:", what)


def run(*args):
    return subprocess.run([exe, *args], capture_output=True, text=True)


def records(path):
    """The wall descriptions of a drawing: one list of values per record."""
    out = []
    for e in ezdxf.readfile(path).modelspace():
        if e.has_xdata("VEXARO_Iwand"):
            texts = [t.value for t in e.get_xdata("VEXARO_Iwand") if t.code == 1000]
            # marker, description, settings
            out.append([float(v) for v in texts[1].split(":") if v != ""])
    return out


def inserts(path):
    names = {}
    for e in ezdxf.readfile(path).modelspace().query("INSERT"):
        names[e.dxf.name] = names.get(e.dxf.name, 0) + 1
    return names


def lines(path):
    with open(path, encoding="utf-8") as f:
        return f.read().split("\n")


# Fields of a description: version, type, mounting, number, lengths 1-3,
# depth, heights 1-4, room high 1-3, fixed left/right, on partner at start/end.
TYPE, NUMBER, L1, DEPTH, H1, H2, H3, H4, RH1, LEFT, RIGHT, START, END = 1, 3, 4, 7, 8, 9, 10, 11, 12, 15, 16, 17, 18

out = f"{scratch}/example"
r = run("ridarud", f"{examples}/Ridarud_Projekt.tree", out)
check(r.returncode == 0, f"example run: {r.returncode} {r.stderr}")
names = sorted(os.listdir(out)) if os.path.isdir(out) else []
for n in (1, 2, 3):
    for f in (f"Ridarud_{n}.dxf", f"Protokoll_{n}.txt", f"Meldungen_{n}.txt"):
        check(f in names, f"{f} written")
check("Protokoll.txt" in names, "Protokoll.txt written")

# Wall 1, shape 0 (Quillon line, c = 20): H = 1300 above the finished floor,
# floor build-up 100; heights 3 and 4 are the floor build-up alone.
w1 = records(f"{out}/Ridarud_1.dxf")
check(len(w1) == 1, f"wall 1 records {w1}")
if w1:
    a = w1[0]
    check(a[TYPE] == 0 and a[NUMBER] == 1 and a[L1] == 2000 and a[DEPTH] == 185, f"wall 1 {a}")
    check(a[H1] == 1400 and a[H2] == 1400 and a[H3] == 100 and a[H4] == 100, f"wall 1 heights {a}")
ins = inserts(f"{out}/Ridarud_1.dxf")
check(ins.get("Profil", 0) > 0 and ins.get("Verbinder", 0) > 0, f"frame INSERTs of wall 1 {ins}")
check(ins.get("QUIL_WC1120") == 1 and ins.get("QUIL_WT") == 1, f"modules of wall 1 {ins}")

# Wall 2, shape 8: the shaft on top (room high 2750 - 100 = 2650, minus
# hoehe2 - c = 1130: 1520, no floor build-up, shaft flag at the start, right
# end free) and the pre-wall below (1150 + 100); both with tiefe2 = 185.
w2 = records(f"{out}/Ridarud_2.dxf")
check(len(w2) == 2, f"wall 2 records {w2}")
if len(w2) == 2:
    shaft, below = (w2[0], w2[1]) if w2[0][L1] == 235 else (w2[1], w2[0])
    check(shaft[H1] == 1520 and shaft[H2] == 1520 and shaft[H3] == 0, f"shaft heights {shaft}")
    check(shaft[START] == 1 and shaft[END] == 0 and shaft[RIGHT] == 0, f"shaft flags {shaft}")
    check(below[H1] == 1250 and below[L1] == 2500 and below[START] == 0 and below[RH1] == 0, f"pre-wall {below}")
    check(shaft[DEPTH] == 185 and below[DEPTH] == 185, "both depths tiefe2")
check(inserts(f"{out}/Ridarud_2.dxf").get("Profil", 0) > 0, "frame INSERTs of wall 2")

# Wall 3, "Im Eck" with both legs 830: the front 830 * sqrt(2).
w3 = records(f"{out}/Ridarud_3.dxf")
check(len(w3) == 1 and w3[0][TYPE] == 4 and abs(w3[0][L1] - 1173.797) < 1e-3, f"corner wall {w3}")
check(inserts(f"{out}/Ridarud_3.dxf").get("QUIL_WC1120") == 1, "the corner wall's WC")

# The protocols: each wall's frame lines times its count, and the sum.
p1 = lines(f"{out}/Protokoll_1.txt")
check(p1[1] == "Rahmenmaterial" and "Beplankung" in p1, f"protocol 1 {p1}")
frame1 = [l for l in p1[2:p1.index("Beplankung")] if l]
check(all("\t" in l and l.endswith(" Stck") for l in frame1) and frame1, f"frame lines {frame1}")


def quantities(ls):
    q = {}
    for l in ls:
        if "\t" in l:
            text, rest = l.split("\t")
            q[text] = float(rest.split(" ")[0])
    return q


total = quantities(lines(f"{out}/Protokoll.txt"))
parts = [quantities(lines(f"{out}/Protokoll_{n}.txt")) for n in (1, 2, 3)]
for text, q in total.items():
    check(abs(q - sum(p.get(text, 0) for p in parts)) < 0.011, f"sum of {text}: {q} {parts}")
check(len(total) > 0, "summed lines")

# A user's own project: a wall counted twice, one corner wall whose widths
# make no triangle (an error that does not fail the run), an "Über Eck"
# wall; the messages name the error.
own = f"""VexaroModulProjekt {{
  Element {{ TYP = "0"; NAME = "Eigenes Projekt";
    Element {{ TYP = "3"; NR = "1"; NAME = "OG"; EBENE_UNTEN = "3"; EBENE_OBEN = "5.8";
      Element {{ TYP = "24"; NR = "5"; NAME = "Doppelt"; GD = "2:0:1:0:1:0:1600:1000:1500:1150:1150:2600:185:240:2800:100:"; }}
      Element {{ TYP = "24"; NR = "6"; NAME = "Zu lang"; GD = "1:4:1:1:1:0:3000:1000:1000:1150:1150:2600:185:240:2800:100:"; }}
      Element {{ TYP = "24"; NR = "7"; NAME = "Über Eck"; GD = "1:5:0:0:1:0:0:1000:1000:1150:1150:2600:185:240:2800:100:";
        Element {{ TYP = "10500"; NR = "1"; RIDARUD {{ RIDARUD = "0:WC-Element 1120\\nBauhöhe 1120 mm:Betätigung vorn:0:400:0::"; }} }}
        Element {{ TYP = "10500"; NR = "2"; RIDARUD {{ RIDARUD = "2:Waschtisch-Element 1120:Betätigung vorn:0:850:1::"; }} }}
      }}
    }}
  }}
}}
"""
with open(f"{scratch}/own.tree", "w", encoding="utf-8") as f:
    f.write(own)
r = run("ridarud", f"{scratch}/own.tree", f"{scratch}/own")
check(r.returncode == 0, f"own project: {r.returncode} {r.stderr}")
check("Meldungen_6.txt" in r.stderr, f"the error is named: {r.stderr}")
m6 = open(f"{scratch}/own/Meldungen_6.txt", encoding="utf-8").read()
check("ungültige Winkel" in m6, f"messages of wall 6: {m6}")
p6 = lines(f"{scratch}/own/Protokoll_6.txt")
check(p6[2] == "Das Protokoll enthält Warungen/Fehler!" and p6[3] == "", f"protocol of wall 6 {p6}")
check(lines(f"{scratch}/own/Protokoll.txt")[2] == "Das Protokoll enthält Fehlerhinweise!", "summed header")
# Storey 3 to 5.8 m: the room height 2800 is the storey height.
w5 = records(f"{scratch}/own/Ridarud_5.dxf")
check(len(w5) == 1 and w5[0][L1] == 1600, f"wall 5 {w5}")
d5 = quantities(lines(f"{scratch}/own/Protokoll_5.txt"))
t5 = quantities(lines(f"{scratch}/own/Protokoll.txt"))
# The corner wall 7 has a frame of its own: the sum holds walls 5 and 7.
d7 = quantities(lines(f"{scratch}/own/Protokoll_7.txt"))
check(d5 and all(abs(t5[k] - v - d7.get(k, 0)) < 0.011 for k, v in d5.items()), f"the count 2 in both {d5} {d7} {t5}")
check(len(records(f"{scratch}/own/Ridarud_6.dxf")) == 0, "no wall drawn for the failed corner wall")
# "Über Eck": the front 1000 * sqrt(2), a WC on the left side and a wash basin on the right.
w7 = records(f"{scratch}/own/Ridarud_7.dxf")
check(len(w7) == 1 and w7[0][TYPE] == 5 and abs(w7[0][L1] - 1414.2136) < 1e-3, f"wall 7 {w7}")
i7 = inserts(f"{scratch}/own/Ridarud_7.dxf")
check(i7.get("QUIL_WC1120") == 1 and i7.get("QUIL_WT") == 1, f"the elements of wall 7 {i7}")

# Hostile projects are read as far as they go.
hostile = {
    "truncated": own[: own.index("Zu lang") + 20],
    "unknown": own.replace('TYP = "3"', 'TYP = "4711"'),
    "duplicates": own.replace('NR = "6"', 'NR = "5"'),
    "few": own.replace("2:0:1:0:1:0:1600:1000:1500:1150:1150:2600:185:240:2800:100:", "2:0:1"),
    "letters": own.replace("1600:1000", "breit:h5"),
}
for name, text in hostile.items():
    with open(f"{scratch}/{name}.tree", "w", encoding="utf-8") as f:
        f.write(text)
    folder = f"{scratch}/{name}"
    r = run("ridarud", f"{scratch}/{name}.tree", folder)
    check(r.returncode == 0, f"{name}: {r.returncode} {r.stderr}")
    dxfs = [n for n in os.listdir(folder) if n.endswith(".dxf")] if os.path.isdir(folder) else []
    for n in dxfs:
        ezdxf.readfile(f"{folder}/{n}")
    check(len(dxfs) >= 1, f"{name}: drawings {dxfs}")
check(sorted(os.listdir(f"{scratch}/duplicates")).count("Ridarud_5.dxf") == 1 and
      len([n for n in os.listdir(f"{scratch}/duplicates") if n.endswith(".dxf")]) == 3, "duplicate numbers renumbered")

# Files that hold no project are refused and nothing is written.
for name, text in {"other": 'Vorwand { Wand1 { Typ = "0"; } }\n', "empty": "", "broken": "VexaroModulProjekt { Element {"}.items():
    with open(f"{scratch}/no_{name}.tree", "w", encoding="utf-8") as f:
        f.write(text)
    r = run("ridarud", f"{scratch}/no_{name}.tree", f"{scratch}/no_{name}")
    check(r.returncode == 1, f"{name}: status {r.returncode}")
    check(not os.path.exists(f"{scratch}/no_{name}"), f"{name}: output folder written")



# ---- the print, its pictures, the material list and the tender files


def pdf_pages(path):
    info = subprocess.run(["pdfinfo", path], capture_output=True, text=True).stdout
    m = re.search(r"^Pages:\s+(\d+)", info, re.M)
    return int(m.group(1)) if m else -1


def pdf_text(path):
    return subprocess.run(["pdftotext", "-layout", path, "-"], capture_output=True, text=True).stdout


def half_up(q):
    return int(q * 100 + 0.5) / 100


names = sorted(os.listdir(out))
for f in ("Ridarud_Druck.pdf", "Materialliste.tree", "output.asd", "output.d81", "output.xlsx"):
    check(f in names, f"{f} written")
check(pdf_pages(f"{out}/Ridarud_Druck.pdf") == 3, "one page per wall")
text = pdf_text(f"{out}/Ridarud_Druck.pdf")
pages = text.split("\f")
for n, name in ((1, "WC und Waschtisch"), (2, "Schacht"), (3, "Eckwand")):
    check(f"EG, Bad, IW0{n} {name}" in pages[n - 1], f"page {n} names its wall")
check("Unbenannt" not in text, "no unnamed level in the names")
# Both pictures of each wall drawn on its page at their 800 x 600 pixels.
listing = subprocess.run(["pdfimages", "-list", f"{out}/Ridarud_Druck.pdf"], capture_output=True, text=True).stdout
images = [l.split() for l in listing.split("\n")[2:] if l.strip()]
check(sorted((int(i[0]), i[3], i[4]) for i in images) == [(p, "800", "600") for p in (1, 1, 2, 2, 3, 3)],
      f"pictures on the pages {images}")
rows = [l.split(None, 3) for l in text.split("\n") if re.match(r"^\s*\d+\.\d+ \S+\s+\d{6}\s", l)]
check(rows and all(re.fullmatch(r"\d+\.\d\d", r[0]) for r in rows), f"quantities with two decimals {rows}")
# The rail of wall 1 against its protocol, rounded half up to two decimals.
rail = quantities(lines(f"{out}/Protokoll_1.txt")).get("Quillon Schiene 5m")
page1 = {r[2]: float(r[0]) for r in rows if r[2] and f"{r[0]} {r[1]}" in pages[0]}
check(rail is not None and page1.get("560001") == half_up(rail), f"rail of wall 1 {page1} {rail}")
# One WC with the plate 719101 on walls 1 and 3, none on wall 2; its database text.
for n, count in ((1, "1.00"), (2, None), (3, "1.00")):
    plate = re.search(r"(\d+\.\d\d) Stck\s+719101\s+Platte Linea weiß", pages[n - 1])
    check((plate.group(1) if plate else None) == count, f"plate line of wall {n}: {plate}")

# Whole 5 m rails (the example orders them with their offcuts), and wall 3's error on its page.
check(rows and all(float(r[0]).is_integer() for r in rows if r[2] == "560001"), f"whole rails {rows}")
page3 = " ".join(pages[2].split())
check("Fehler: Die Ridarudhöhe ist für dieses Modul 95 mm zu niedrig." in page3, f"wall 3's error on its page {page3}")
check("Fehler" not in pages[0] and "Fehler" not in pages[1], "walls 1 and 2 print no error")


def dark_runs(row):
    runs, inside = 0, False
    for v in row:
        if v < 128 and not inside:
            runs += 1
        inside = v < 128
    return runs


# The frame picture (front, wireframe) shows the studs of wall 1 as lines: a row through the middle
# of the frame crosses at least one line per stud; the lit body (south-west, shaded) shows its
# faces in shades of grey.
studs = set()
for e in ezdxf.readfile(f"{out}/Ridarud_1.dxf").modelspace().query("INSERT"):
    if e.dxf.name.lstrip("_") == "Profil":
        d = e.ocs().to_wcs(ezdxf.math.Vec3.from_deg_angle(e.dxf.rotation))
        if abs(abs(d.z) - 1) < 1e-9:
            studs.add(round(e.ocs().to_wcs(e.dxf.insert).x))
grey = Image.open(f"{out}/vwImage_1.bmp").convert("L")
box = grey.point(lambda v: 255 if v < 128 else 0).getbbox()
row = [grey.getpixel((x, (box[1] + box[3]) // 2)) for x in range(grey.size[0])]
check(len(studs) >= 4 and dark_runs(row) >= len(studs), f"studs {sorted(studs)} against {dark_runs(row)} lines")
check(sum(v < 128 for v in row) < len(row) // 3, "the frame picture is no silhouette")
body = Image.open(f"{out}/vwImage_1_2.bmp").convert("L")
shades = [v for n, v in body.getcolors(1 << 16) if 30 < v < 250 and n > 500]
check(len(shades) >= 3, f"the lit body shows {len(shades)} shades")

for n in (1, 2, 3):
    for f in (f"vwImage_{n}.bmp", f"vwImage_{n}_2.bmp"):
        im = Image.open(f"{out}/{f}")
        with open(f"{out}/{f}", "rb") as raw:
            head = raw.read(30)
        colours = dict((c, k) for k, c in im.getcolors(1 << 20))
        # The frame's colour 7 drawn black on the white page.
        check(im.format == "BMP" and im.size == (800, 600) and head[28] == 24, f"{f}: {im.format} {im.size}")
        check(colours.get((0, 0, 0), 0) > 1000 and colours.get((255, 255, 255), 0) > 1000, f"{f} has the frame")

with open(f"{out}/Materialliste.tree", encoding="utf-16") as f:
    bill = f.read()
check('Titel = "EG, Bad, IW01 WC und Waschtisch";' in bill and 'Artikel = "719101";' in bill,
      "the printed list per wall")
check('Kurztext = "Platte Linea weiß";' in bill, "plate text from the article database")

wb = openpyxl.load_workbook(f"{out}/output.xlsx")
ws = wb.active
head = [c.value for c in next(ws.iter_rows(max_row=1))]
cells = [dict(zip(head, [c.value for c in r])) for r in ws.iter_rows(min_row=2)]
plates = [c for c in cells if c.get("ARTNR") == "719101"]
check(len(plates) == 1 and plates[0]["MENGE"] == 2, f"the two plates in the tender sheet {plates}")
positions = [c for c in cells if str(c.get("TEXT", "")).startswith("Harnek Quillon Installationswand")]
check(len(positions) == 3 and all(c["MENGE"] == 1 for c in positions), f"one position per wall {positions}")

with open(f"{out}/output.asd", encoding="utf-8-sig") as f:
    asd = f.read().split("\n")
body = asd[asd.index("[POSITIONEN]") + 1:asd.index("[ENDE_POSITIONEN]")]
check(body and all(l.startswith(":") for l in body), f"one line per position {body}")
check(any("Installationswand | |IW01 WC und Waschtisch | |bestehend aus je" in l for l in body),
      "line breaks of a position as '|'")

# A user's own project prints and exports the same way: three walls, the
# failed corner wall too.
own_out = f"{scratch}/own"
check(pdf_pages(f"{own_out}/Ridarud_Druck.pdf") == 3, "own project: a page per wall")
own_text = pdf_text(f"{own_out}/Ridarud_Druck.pdf")
check("OG, IW05 Doppelt" in own_text and "OG, IW07 Über Eck" in own_text, "own project: wall names")
check(os.path.exists(f"{own_out}/output.xlsx") and os.path.exists(f"{own_out}/Materialliste.tree"),
      "own project: material exported")

# A project without walls prints nothing and exports nothing, and does not fail.
with open(f"{scratch}/nowalls.tree", "w", encoding="utf-8") as f:
    f.write('VexaroModulProjekt { Element { TYP = "0"; NAME = "Leer"; Element { TYP = "3"; NR = "1"; NAME = "EG"; } } }\n')
r = run("ridarud", f"{scratch}/nowalls.tree", f"{scratch}/nowalls")
check(r.returncode == 0 and "nichts gedruckt" in r.stderr, f"no walls: {r.returncode} {r.stderr}")
check(not os.path.exists(f"{scratch}/nowalls/Ridarud_Druck.pdf"), "no walls: no print")

print(f"{passed} passed, {failed} failed")
sys.exit(1 if failed else 0)
