#!/usr/bin/env python3
"""`vxbatch scheme` on heating schemes, read by ezdxf, pdftotext, pdfinfo and
PIL: the hand scheme without heat generator refused; the scheme with its
boiler drawn with its radiators and the stored extents, the sheet's storey
names and clear heights, the picture, the UTF-16 listing; a second run on the
saved drawing, a drawing with a line of the user's own, and bad input.
Arguments: the runner, an output folder, the installation data folder."""
import os
import shutil
import subprocess
import sys
import tempfile

import ezdxf
from PIL import Image

runner, out_root, data = sys.argv[1], sys.argv[2], sys.argv[3]
here = os.path.dirname(os.path.abspath(__file__))
shutil.rmtree(out_root, ignore_errors=True)
os.makedirs(out_root)

# An installation root: the data folder with a heating generator page of its
# own in place of the shipped one, whose symbols stand at 300 mm (valve) and
# 800 mm (consumer), in the runner's own support folder, where its symbol
# library looks.
root = tempfile.mkdtemp(prefix="schemeroot")
for name in os.listdir(data):
    if name != "Support":
        os.symlink(os.path.join(data, name), os.path.join(root, name))
os.makedirs(os.path.join(root, "Support"))
for name in os.listdir(os.path.join(data, "Support")):
    # The runner's own support folder is copied: the page below goes into it, not into the data.
    if name == "vxbatch":
        shutil.copytree(os.path.join(data, "Support", name), os.path.join(root, "Support", name))
    else:
        os.symlink(os.path.join(data, "Support", name), os.path.join(root, "Support", name))
page = os.path.join(root, "Support", "vxbatch", "Symbol Toolbars", "Heizung", "Generator_Heating")
os.makedirs(page, exist_ok=True)
with open(os.path.join(page, "Generator_Heating.inf"), "w", encoding="utf-8") as f:
    f.write('Root { Pages {\n Page { DisplayName = "Heizung";\n'
            '  Symbol { BlockName = "H_701"; Height = "300"; }\n'
            '  Symbol { BlockName = "H_VERBRAUCHER"; Height = "800"; }\n'
            '  Symbol { BlockName = "X_KESSELKomponente_V"; Height = "0"; }\n'
            '  Symbol { BlockName = "Radiator"; Height = "0"; }\n'
            '  Symbol { BlockName = "FHManifold"; Height = "400"; }\n } } }\n')
env = dict(os.environ, VX_INSTALL_ROOT=root + "/")


def run(*args):
    return subprocess.run([runner, "scheme", *args], env=env, capture_output=True, text=True)


failed = 0


def check(name, ok, detail=""):
    global failed
    if not ok:
        failed += 1
        print("FAIL", name, detail)


def check_drawing(name, path, expected, extra=0):
    """The drawing's entities: as many as the first run drew, the radiators
    and the boiler among them, the storey section and the stored extents."""
    doc = ezdxf.readfile(path)
    msp = list(doc.modelspace())
    check(name + " count", len(msp) == expected + extra, (len(msp), expected + extra))
    names = sorted(e.dxf.name for e in msp if e.dxftype() == "INSERT" and e.dxf.name.startswith(("V_HK_", "X_KESSEL")))
    check(name + " blocks", names == ["V_HK_0500_0400_100_HGU", "V_HK_0500_0600_100_HGU", "V_HK_0600_0800_100_HGU",
                                      "V_HK_0600_1200_100_HGU", "X_KESSELKomponente_V"], names)
    check(name + " no error marks", not doc.modelspace().query('INSERT[name=="Error"]'))
    with open(path, encoding="utf-8", errors="replace") as f:
        check(name + " extents", "SchemeExtents_H" in f.read())
    return doc


# The hand scheme of valves and consumers has no heat generator: the heating
# drawing's check refuses it and no drawing is written.
hand = os.path.join(out_root, "Heizung_Hand.scheme")
shutil.copy(os.path.join(here, "Heizung_Hand.scheme"), hand)
r = run(hand, os.path.join(out_root, "hand"))
check("hand scheme refused", r.returncode == 3 and "Es fehlt eine Kesselanlage oder eine Gastherme." in r.stderr,
      (r.returncode, r.stderr))
check("hand scheme no drawing", not os.path.exists(os.path.join(out_root, "hand", "Heizung_Hand_Strangschema.dxf")))

# The heating scheme with its boiler (the radiator tools' fixture): storeys of
# 2000, 2800 and 2800 with ceilings of 200, so clear heights 1.80 and 2.60 m.
scheme = os.path.join(out_root, "Heizung_Kessel.scheme")
shutil.copy(os.path.join(here, "..", "..", "..", "cad", "VexaroKDUI", "tests", "data", "Heizung_Kessel.scheme"), scheme)
first = os.path.join(out_root, "first")
r = run(scheme, first)
check("first run", r.returncode == 0, r.stdout + r.stderr)
dxf = os.path.join(first, "Heizung_Kessel_Strangschema.dxf")
drawn = len(list(ezdxf.readfile(dxf).modelspace()))
check_drawing("first", dxf, drawn)
text = subprocess.run(["pdftotext", os.path.join(first, "Strangschema.pdf"), "-"], capture_output=True, text=True).stdout
for t in ("Keller", "Erdgeschoss", "Obergeschoss", "1.80 m", "2.60 m", "1. Strang", "2. Strang"):
    check("pdf " + t, t in text, text)
info = subprocess.run(["pdfinfo", os.path.join(first, "Strangschema.pdf")], capture_output=True, text=True).stdout
check("pdf A3", "A3" in info, info)
im = Image.open(os.path.join(first, "Strangschema.png")).convert("RGB")
white = sum(n for n, c in im.getcolors(1 << 24) if c == (255, 255, 255))
check("png", im.size == (1600, 1200) and 0 < im.size[0] * im.size[1] - white, im.size)
with open(os.path.join(first, "Strangschema.txt"), "rb") as f:
    listing = f.read().decode("utf-16")
# The lowest storey's floor at 1500, no build-up, its ceiling 2000 - 200 above.
check("listing levels", "Fussboden 1500.0, Fussbodenaufbau 1500.0, Deckenunterseite 3300.0" in listing, listing)
check("listing symbol", "Strang 0 Seite 0: X_KESSELKomponente_V bei" in listing, listing)

# The saved drawing keeps its scheme: a second run erases its own entities and draws the same.
saved = os.path.join(out_root, "saved.dxf")
shutil.copy(dxf, saved)
second = os.path.join(out_root, "second")
r = run(saved, second)
check("second run", r.returncode == 0, r.stdout + r.stderr)
check_drawing("second", os.path.join(second, "saved_Strangschema.dxf"), drawn)

# A line of the user's own stays. Beside a radiator, a block of the user's with a visible and an
# invisible attribute and two texts, one of them invisible: the sheet shows only the visible ones.
doc = ezdxf.readfile(saved)
msp = doc.modelspace()
msp.add_line((0, 0), (500, 500), dxfattribs={"layer": "EIGENE"})
at = next(e for e in msp.query("INSERT") if e.dxf.name.startswith("V_HK_")).dxf.insert
probe = doc.blocks.new("SICHTPROBE")
probe.add_line((0, 0), (100, 0))
probe.add_attdef("SICHTBAR", (0, 50), dxfattribs={"height": 50})
probe.add_attdef("VERDECKT", (0, 150), dxfattribs={"height": 50, "flags": 1})
ref = msp.add_blockref("SICHTPROBE", at, dxfattribs={"layer": "EIGENE"})
ref.add_attrib("SICHTBAR", "Probe-sichtbar", (at[0], at[1] + 50), dxfattribs={"height": 50})
ref.add_attrib("VERDECKT", "Probe-verdeckt", (at[0], at[1] + 150), dxfattribs={"height": 50, "flags": 1})
msp.add_text("Text-sichtbar", height=50, dxfattribs={"layer": "EIGENE", "insert": (at[0], at[1] - 100)})
hidden = msp.add_text("Text-verdeckt", height=50, dxfattribs={"layer": "EIGENE", "insert": (at[0], at[1] - 200)})
own = os.path.join(out_root, "own.dxf")
doc.saveas(own)
# ezdxf writes no visibility group: the text made invisible (60 = 1) behind its layer.
with open(own, encoding="latin-1", newline="") as f:
    lines = f.read().split("\n")
at_handle = next(i for i in range(len(lines) - 1) if lines[i].strip() == "5" and lines[i + 1] == hidden.dxf.handle)
layer = next(i for i in range(at_handle, len(lines)) if lines[i].strip() == "8")
lines[layer + 2:layer + 2] = [" 60", "1"]
with open(own, "w", encoding="latin-1", newline="") as f:
    f.write("\n".join(lines))
check("own text invisible", ezdxf.readfile(own).entitydb[hidden.dxf.handle].dxf.invisible == 1)
r = run("--net", "heating", own, os.path.join(out_root, "own"))
check("own run", r.returncode == 0, r.stdout + r.stderr)
doc = check_drawing("own", os.path.join(out_root, "own", "own_Strangschema.dxf"), drawn, extra=4)
check("own line kept", len([e for e in doc.modelspace() if e.dxftype() == "LINE" and e.dxf.layer == "EIGENE"]) == 1)
sheet = os.path.join(out_root, "own", "Strangschema.pdf")
text = subprocess.run(["pdftotext", "-raw", sheet, "-"], capture_output=True, text=True).stdout
for t in ("Probe-sichtbar", "Text-sichtbar"):
    check("sheet shows " + t, t in text, text[-2000:])
for t in ("Probe-verdeckt", "Text-verdeckt"):
    check("sheet leaves out " + t, t not in text, text[-2000:])
# The radiators' connection points are invisible attributes ("Vorlauf", "Rücklauf"): not on the sheet.
check("sheet without connection texts", "Vorlauf" not in text and "Rücklauf" not in text, text[-2000:])


def sheet_pixels(pdf):
    """The sheet rendered by poppler at 150 dpi, grey."""
    base = os.path.join(out_root, "sheet")
    subprocess.run(["pdftoppm", "-r", "150", "-gray", "-singlefile", "-png", pdf, base], check=True)
    return Image.open(base + ".png").convert("L")


# Light-weight polylines are drawn: beside a radiator a closed square of 400 and an open polyline
# whose one segment of 400, drawn from right to left level with the square's top, is a half
# circle (bulge 1: counter-clockwise, so above its chord): the pixels they add to the sheet of the
# same drawing without them are a square and, apart from it, a box as wide as the square and
# half as high (radius 200), its bottom on the chord, level with the square's top.
doc = ezdxf.readfile(saved)
msp = doc.modelspace()
x0, y0 = at[0] + 1500, at[1]
msp.add_lwpolyline([(x0, y0), (x0 + 400, y0), (x0 + 400, y0 + 400), (x0, y0 + 400)], close=True,
                   dxfattribs={"layer": "EIGENE"})
msp.add_lwpolyline([(x0 + 1400, y0 + 400, 0, 0, 1), (x0 + 1000, y0 + 400, 0, 0, 0)], format="xyseb",
                   dxfattribs={"layer": "EIGENE"})
poly = os.path.join(out_root, "poly.dxf")
doc.saveas(poly)
r = run("--net", "heating", poly, os.path.join(out_root, "poly"))
check("poly run", r.returncode == 0, r.stdout + r.stderr)
before = sheet_pixels(os.path.join(second, "Strangschema.pdf"))
after = sheet_pixels(os.path.join(out_root, "poly", "Strangschema.pdf"))
added = [(x, y) for y in range(after.size[1]) for x in range(after.size[0])
         if after.getpixel((x, y)) < 160 and before.getpixel((x, y)) > 220]
check("poly drawn", len(added) > 20, len(added))
if added:
    split = (min(x for x, _ in added) + max(x for x, _ in added)) / 2
    square = [p for p in added if p[0] < split]
    arc = [p for p in added if p[0] >= split]

    def box(points):
        xs, ys = [x for x, _ in points], [y for _, y in points]
        return min(xs), min(ys), max(xs), max(ys)
    sx0, sy0, sx1, sy1 = box(square)
    ax0, ay0, ax1, ay1 = box(arc)
    side = sx1 - sx0
    check("poly square", side > 4 and abs((sy1 - sy0) - side) <= 2, box(square))
    check("poly half circle", abs((ax1 - ax0) - side) <= 2, (box(arc), side))
    check("poly half circle above its chord", abs(ay0 - (sy0 - side / 2)) <= 2 and sy0 - 4 <= ay1 <= sy0 + 1,
          (box(arc), box(square)))

# Bad input: a newer file version, another net type, no file, the output holding the input, usage.
with open(scheme, "rb") as f:
    body = f.read().decode("utf-16")
newer = os.path.join(out_root, "newer.scheme")
with open(newer, "wb") as f:
    f.write(body.replace('Version = "3"', 'Version = "9"').encode("utf-16"))
for name, args, status in [("newer", [newer, os.path.join(out_root, "newer")], 1),
                           ("other net", ["--net", "gas", scheme, os.path.join(out_root, "gas")], 1),
                           ("missing", [os.path.join(out_root, "none.scheme"), os.path.join(out_root, "none")], 1),
                           ("inside", [scheme, out_root], 1),
                           ("usage", [scheme], 2), ("bad net", ["--net", "steam", scheme, first], 2)]:
    r = run(*args)
    check(name, r.returncode == status, (r.returncode, r.stdout, r.stderr))
    if status == 1 and name != "inside":
        check(name + " nothing written", not os.path.exists(args[-1]))

shutil.rmtree(root)
print("passed" if not failed else f"{failed} failed")
sys.exit(1 if failed else 0)
