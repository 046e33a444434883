#!/usr/bin/env python3
"""`vxbatch scheme` on the hand-worked heating scheme, read by ezdxf, pdftotext,
pdfinfo and PIL: the 31 entities with their layers and points, the stored
extents, the sheet's storey names and clear heights, the picture, the UTF-16
listing; a second run on the saved drawing, a drawing with a line of the
user's own, and bad input. Arguments: the runner, an output folder, the
installation data folder."""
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

# An installation root: the data folder with a heating generator page whose
# symbols stand at 300 mm (valve) and 800 mm (consumer), in the runner's own
# support folder, where its symbol library looks.
root = tempfile.mkdtemp(prefix="schemeroot")
for name in os.listdir(data):
    if name != "Support":
        os.symlink(os.path.join(data, name), os.path.join(root, name))
os.makedirs(os.path.join(root, "Support"))
for name in os.listdir(os.path.join(data, "Support")):
    os.symlink(os.path.join(data, "Support", name), os.path.join(root, "Support", name))
page = os.path.join(root, "Support", "vxbatch", "Symbol Toolbars", "Heizung", "Generator_Heating")
os.makedirs(page)
with open(os.path.join(page, "Generator_Heating.inf"), "w", encoding="utf-8") as f:
    f.write('Root { Pages {\n Page { DisplayName = "Heizung";\n'
            '  Symbol { BlockName = "H_701"; Height = "300"; }\n'
            '  Symbol { BlockName = "H_VERBRAUCHER"; Height = "800"; }\n } } }\n')
env = dict(os.environ, VX_INSTALL_ROOT=root + "/")


def run(*args):
    return subprocess.run([runner, "scheme", *args], env=env, capture_output=True, text=True)


failed = 0


def check(name, ok, detail=""):
    global failed
    if not ok:
        failed += 1
        print("FAIL", name, detail)


INSERTS = sorted([(3812.5, 1800.0), (3162.5, 2300.0), (5262.5, 5300.0), (6212.5, 7600.0), (7512.5, 1800.0),
                  (8012.5, 1800.0)])


# The pipes, counted by hand from the chain drawing: per heating layer (supply
# VL, return RL) each of the 6 symbols has a 50 mm stub and a drop from its
# connection point to the storey's level (12), every symbol one distribution
# line from the riser or the symbol before it (6), each riser one riser line
# (2): 20 a layer. Supply levels 1625/4625/7425, return 40 lower; risers at
# the first pipe x 4412.5 and 6812.5, the return 100 to the right.
# Fittings (size 20 = "FITSCALE" 20 x unit 1; every line is at least 50 long,
# so no junction needs a smaller one): a tee where the drop of the second
# symbol of a ground-storey chain meets the two distribution lines (one per
# chain and layer: 2), a 90 degree bend at every other corner: stub/drop (6),
# drop/distribution line (6 less the 2 tees), distribution line/riser at both
# ends of each riser (4): 14 bends. 16 blocks a layer, on the pipe layer; no
# line is split (all junctions are line ends), each line end at a fitting is
# cut back 20.
TEES = {"H_ZEICHNEN_VL": [(3762.5, 1625.0), (7462.5, 1625.0)], "H_ZEICHNEN_RL": [(3862.5, 1585.0), (7562.5, 1585.0)]}
BENDS = {"H_ZEICHNEN_VL": [(3062.5, 2200.0), (3062.5, 1625.0), (3762.5, 1750.0), (4412.5, 1625.0), (4412.5, 4625.0),
                           (5162.5, 4625.0), (5162.5, 5200.0), (7462.5, 1750.0), (7962.5, 1625.0), (7962.5, 1750.0),
                           (6812.5, 1625.0), (6812.5, 7425.0), (6162.5, 7425.0), (6162.5, 7550.0)],
         "H_ZEICHNEN_RL": [(3262.5, 2200.0), (3262.5, 1585.0), (3862.5, 1750.0), (4512.5, 1585.0), (4512.5, 4585.0),
                           (5362.5, 4585.0), (5362.5, 5200.0), (7562.5, 1750.0), (8062.5, 1585.0), (8062.5, 1750.0),
                           (6912.5, 1585.0), (6912.5, 7385.0), (6262.5, 7385.0), (6262.5, 7550.0)]}
# Riser lines cut back 20 at the bends of both ends.
RISERS = sorted([(4412.5, 1645.0, 4412.5, 4605.0, "H_ZEICHNEN_VL"), (4512.5, 1605.0, 4512.5, 4565.0, "H_ZEICHNEN_RL"),
                 (6812.5, 1645.0, 6812.5, 7405.0, "H_ZEICHNEN_VL"), (6912.5, 1605.0, 6912.5, 7365.0, "H_ZEICHNEN_RL")])


# The texts (the generator's symbol labels are on by default): the outlet's
# data block "Heizung_Ausgang_Handwerker" (4 x 1.2 at 125 = 500 wide, fits
# 300 + 300 - 25) under each of the 2 consumers, centred: x = insertion - 250;
# y = 1400 above the floor build-up (1650, 4650) as the consumers stand lower.
# A "Heizung_Strang" header (20 wide at 50) per riser, centred between its
# pipes (4462.5, 6862.5) - 500, 100 above the extents' top 10100.
LABELS = sorted([("Heizung_Ausgang_Handwerker", 2912.5, 3050.0), ("Heizung_Ausgang_Handwerker", 5012.5, 6050.0),
                 ("Heizung_Strang", 3962.5, 10200.0), ("Heizung_Strang", 6362.5, 10200.0)])


def check_drawing(name, path, extra=0):
    doc = ezdxf.readfile(path)
    msp = list(doc.modelspace())
    check(name + " count", len(msp) == 107 + extra, len(msp))
    kinds = {}
    for e in msp:
        kinds.setdefault((e.dxftype(), e.dxf.layer), []).append(e)
    check(name + " kinds", {k: len(v) for k, v in kinds.items() if k[1] != "EIGENE"} ==
          {("LINE", "A_GSCHNITT_"): 18, ("TEXT", "A_GSCHNITT_"): 6, ("INSERT", "H_SYMBOLE_"): 6, ("POINT", "0"): 1,
           ("LINE", "H_ZEICHNEN_VL"): 20, ("LINE", "H_ZEICHNEN_RL"): 20, ("INSERT", "H_TEXTE_"): 4,
           ("INSERT", "H_ZEICHNEN_VL"): 16, ("INSERT", "H_ZEICHNEN_RL"): 16},
          {k: len(v) for k, v in kinds.items()})
    risers = sorted((e.dxf.start.x, e.dxf.start.y, e.dxf.end.x, e.dxf.end.y, e.dxf.layer)
                    for layer in ("H_ZEICHNEN_VL", "H_ZEICHNEN_RL") for e in kinds.get(("LINE", layer), [])
                    if e.dxf.start.x in (4412.5, 4512.5, 6812.5, 6912.5) and e.dxf.start.x == e.dxf.end.x)
    check(name + " risers", risers == RISERS, risers)
    level = {"H_ZEICHNEN_VL": 1625.0, "H_ZEICHNEN_RL": 1585.0}
    ground = sorted((e.dxf.start.x, e.dxf.end.x) for layer in level for e in kinds.get(("LINE", layer), [])
                    if e.dxf.start.y == e.dxf.end.y == level[layer])
    # Each ground-storey distribution line 20 shorter at both ends (bend or tee).
    check(name + " ground storey lines", ground == sorted([(3082.5, 3742.5), (3782.5, 4392.5), (3282.5, 3842.5),
                                                           (3882.5, 4492.5), (6832.5, 7442.5), (7482.5, 7942.5),
                                                           (6932.5, 7542.5), (7582.5, 8042.5)]), ground)
    for layer in TEES:
        fittings = {}
        ends = {(round(x, 6), round(y, 6)) for e in kinds.get(("LINE", layer), []) for x, y, _ in (e.dxf.start, e.dxf.end)}
        legs = []
        for e in kinds.get(("INSERT", layer), []):
            # Mirrored bends are written with the extrusion -Z: points in world coordinates.
            at = e.ocs().to_wcs(e.dxf.insert)
            fittings.setdefault(e.dxf.name, []).append((round(at.x, 6), round(at.y, 6), e.dxf.xscale))
            legs += [a.ocs().to_wcs(a.dxf.insert) for a in e.attribs]
        # Every leg end of a fitting (its connection attributes) is where a cut-back line ends.
        check(name + " legs meet lines " + layer, len(legs) == 2 * 14 + 3 * 2 and
              all((round(q.x, 6), round(q.y, 6)) in ends for q in legs), (len(legs), legs))
        check(name + " tees " + layer, sorted(fittings.pop("FIT_T", [])) == sorted(p + (20.0,) for p in TEES[layer]),
              fittings)
        check(name + " bends " + layer,
              sorted(fittings.pop("FIT_R90", [])) == sorted(p + (20.0,) for p in BENDS[layer]), fittings)
        check(name + " no other fittings " + layer, not fittings, fittings)
    check(name + " no error marks", not doc.modelspace().query('INSERT[name=="Error"]'))
    inserts = sorted((round(e.dxf.insert.x, 3), round(e.dxf.insert.y, 3)) for e in kinds.get(("INSERT", "H_SYMBOLE_"), []))
    check(name + " inserts", inserts == INSERTS, inserts)
    labels = kinds.get(("INSERT", "H_TEXTE_"), [])
    got = sorted((e.dxf.name, e.dxf.insert.x, e.dxf.insert.y) for e in labels)
    check(name + " labels", got == LABELS, got)
    headers = sorted((a.dxf.tag, a.dxf.text) for e in labels if e.dxf.name == "Heizung_Strang" for a in e.attribs)
    check(name + " headers", headers == sorted([("NR", "1"), ("NAME", "1. Strang"), ("VLT", "0"), ("RLT", "0"),
                                                ("NR", "2"), ("NAME", "2. Strang"), ("VLT", "0"), ("RLT", "0")]),
          headers)
    point = kinds[("POINT", "0")][0].dxf.location
    check(name + " point", (point.x, point.y) == (2000, 1500), point)
    with open(path, encoding="utf-8", errors="replace") as f:
        check(name + " extents", "SchemeExtents_H" in f.read())
    return doc


scheme = os.path.join(out_root, "Heizung_Hand.scheme")
shutil.copy(os.path.join(here, "Heizung_Hand.scheme"), scheme)
first = os.path.join(out_root, "first")
r = run(scheme, first)
check("first run", r.returncode == 0, r.stdout + r.stderr)
dxf = os.path.join(first, "Heizung_Hand_Strangschema.dxf")
check_drawing("first", dxf)
text = subprocess.run(["pdftotext", os.path.join(first, "Strangschema.pdf"), "-"], capture_output=True, text=True).stdout
for t in ("Erdgeschoss", "1. Obergeschoss", "2. Obergeschoss", "2.80 m", "2.60 m", "2.55 m", "Ausgang", "1. Strang",
          "2. Strang"):
    check("pdf " + t, t in text, text)
info = subprocess.run(["pdfinfo", os.path.join(first, "Strangschema.pdf")], capture_output=True, text=True).stdout
check("pdf A3", "A3" in info, info)
im = Image.open(os.path.join(first, "Strangschema.png")).convert("RGB")
white = sum(n for n, c in im.getcolors(1 << 24) if c == (255, 255, 255))
check("png", im.size == (1600, 1200) and 0 < im.size[0] * im.size[1] - white, im.size)
with open(os.path.join(first, "Strangschema.txt"), "rb") as f:
    listing = f.read().decode("utf-16")
check("listing levels", "Fussboden 7300.0, Fussbodenaufbau 7450.0, Deckenunterseite 9850.0" in listing, listing)
check("listing symbol", "H_VERBRAUCHER bei (5262.5, 5300.0) auf H_SYMBOLE_" in listing, listing)

# The saved drawing keeps its scheme: a second run erases its own entities and draws the same.
saved = os.path.join(out_root, "saved.dxf")
shutil.copy(dxf, saved)
second = os.path.join(out_root, "second")
r = run(saved, second)
check("second run", r.returncode == 0, r.stdout + r.stderr)
check_drawing("second", os.path.join(second, "saved_Strangschema.dxf"))

# A line of the user's own stays.
doc = ezdxf.readfile(saved)
doc.modelspace().add_line((0, 0), (500, 500), dxfattribs={"layer": "EIGENE"})
own = os.path.join(out_root, "own.dxf")
doc.saveas(own)
r = run("--net", "heating", own, os.path.join(out_root, "own"))
check("own run", r.returncode == 0, r.stdout + r.stderr)
doc = check_drawing("own", os.path.join(out_root, "own", "own_Strangschema.dxf"), extra=1)
check("own line kept", len([e for e in doc.modelspace() if e.dxf.layer == "EIGENE"]) == 1)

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
