#!/usr/bin/env python3
"""`vxbatch wall` on the two examples and on hostile trees: the five files read by
ezdxf and openpyxl, the bill against what ezdxf counts, the cutting list's
offcuts by hand, the tree accepted by `vxbatch tender`, and bad input refused
with the value named and nothing written."""
import hashlib
import os
import re
import shutil
import subprocess
import sys

import ezdxf
import openpyxl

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


def digest(path):
    with open(path, "rb") as f:
        return hashlib.sha256(f.read()).hexdigest()


drawing_before = digest(f"{examples}/Bad.dxf")
out = f"{scratch}/out"
r = run("wall", f"{examples}/Vorwand_Bad.tree", out)
check(r.returncode == 0, f"example run: {r.returncode} {r.stderr}")
names = sorted(os.listdir(out)) if os.path.isdir(out) else []
for n in ("Bad.dxf", "Stueckliste_Vorwand.xlsx", "Stueckliste.tree", "Zuschnitt.txt", "Meldungen.txt"):
    check(n in names, f"{n} written")
check(digest(f"{examples}/Bad.dxf") == drawing_before, "the input drawing is unchanged")

doc = ezdxf.readfile(f"{out}/Bad.dxf")
rails, connectors, owners, studs, modules, level = [], 0, set(), set(), {}, set()
for e in doc.modelspace().query("INSERT"):
    if not e.has_xdata("VEXARO_IwEinricht"):
        continue
    owners.update(t.value for t in e.get_xdata("VEXARO_IwEinricht") if t.code == 1005)
    n = e.dxf.name.lstrip("_")
    if e.has_xdata("VEXARO_PRODUCT"):
        modules[n] = [t.value for t in e.get_xdata("VEXARO_PRODUCT") if t.code == 1000]
    if n == "Profil":
        rails.append(int(e.dxf.xscale + 1e-6))
        ex = e.dxf.extrusion
        if abs(abs(ex[0]) - 1) < 1e-9:  # a stud: its axis lies 20 mm along its normal
            studs.add(round(e.ocs().to_wcs(e.dxf.insert).x + 20 * ex[0], 3))
        else:  # a profile's length runs along its block x axis
            p = e.ocs().to_wcs(e.dxf.insert)
            d = e.ocs().to_wcs(ezdxf.math.Vec3.from_deg_angle(e.dxf.rotation))
            if abs(d.z) < 1e-9 and abs(d.y) < 1e-9:
                level.add((round(min(p.x, p.x + d.x * e.dxf.xscale)), round(p.z), round(e.dxf.xscale)))
    elif n.startswith("Verbinder"):
        connectors += 1
check(len(owners) == 1, f"one wall owns the frame: {owners}")
check(len(rails) > 0, "rails drawn")
check(modules == {"QUIL_WC1120": ["HRNK_QUIL", "712005"], "QUIL_WT": ["HRNK_QUIL", "712036"]}, f"modules {modules}")
# Both modules are 225 + 225 wide and hold left and right: studs 20 mm
# beside them, WC at 700 (475 to 925), wash basin at 1700 (1475 to 1925).
for x in (455, 945, 1455, 1945):
    check(x in studs, f"holding profile at {x}: {sorted(studs)}")

# The window (1000 to 1900, sill at 900, open to the top) widened by the
# cladding to 980..1920 from 880 up: studs 20 mm beside it, the front rail
# under it at 880, and on the back (against the building wall) a rail 20 mm
# below the zone running 105 mm past it: 875 to 2025 at 860.
for x in (960, 1940):
    check(x in studs, f"window stud at {x}: {sorted(studs)}")
check((980, 880, 940) in level, f"front rail under the window: {sorted(level)}")
check((875, 860, 1150) in level, f"back rail under the window: {sorted(level)}")

wb = openpyxl.load_workbook(f"{out}/Stueckliste_Vorwand.xlsx")
check(wb.sheetnames == ["Stueckliste", "Bauteile", "Rahmenmaterial", "Beplankung"], wb.sheetnames)
# The first sheet holds every position of Stueckliste.tree: number, quantity, unit, article.
tree_text = open(f"{out}/Stueckliste.tree", encoding="utf-16").read()
positions = re.findall(r'Position \{\s*Nr = "([^"]*)";\s*Titel = "([^"]*)";\s*Menge = "([^"]*)";\s*'
                       r'Einheit = "([^"]*)";\s*Kurztext = "([^"]*)";\s*Langtext = "[^"]*";\s*Artikel = "([^"]*)";',
                       tree_text)
sheet = [r for r in wb["Stueckliste"].iter_rows(min_row=2, values_only=True) if r[0]]
check(len(positions) >= 7, f"positions of the tree {positions}")
check(sorted((p[0], p[1], round(float(p[2]), 3), p[3], p[5], p[4]) for p in positions) ==
      sorted((r[0], r[1], round(r[2], 3), r[3], r[4], r[5]) for r in sheet),
      f"the sheet holds the tree's positions {sheet} {positions}")
check({p[1] for p in positions} == {"Bauteile", "Rahmenmaterial", "Beplankung"}, "all three groups")
rails_rows = [r for r in sheet if "Schiene" in r[5]]
check(rails_rows and all(float(r[2]).is_integer() for r in rails_rows), f"rails in whole bars {rails_rows}")
rest_rows = [r for r in wb["Stueckliste"].iter_rows(min_row=2, values_only=True) if r[5] and "Schienenreste" in r[5]]
frame = {row[3]: row[0] for row in wb["Rahmenmaterial"].iter_rows(min_row=2, values_only=True) if row[3]}
# Connector output 1: packages of 70, 40, 27 and 10, the rest single.
n, packs = connectors, []
for size in (70, 40, 27, 10):
    packs.append(n // size)
    n %= size
check(frame.get("Quillon Verbinder", 0) == n, f"single connectors {frame} against {connectors}")
check(frame.get("Quillon Komplett-Paket für 1 qm", 0) == packs[3], "1 m² packages")
cladding = list(wb["Beplankung"].iter_rows(min_row=2, values_only=True))
area = [row[0] for row in cladding if row[3] == "Beplankungsfläche"]
# The window behind the wall (900 wide, sill at 900, cladding 20 around it:
# 940 wide from 880 up, open to the wall's top at 1400) splits the front
# (1380 high under the top cladding) at the studs beside it: 0 to 960 and
# 1940 to 2380 (right end exposed); two reveals 200 x 520, the sill reveal
# 200 x 940 and the face below the window 940 x 880; the right end 200 x 1400
# and the top 200 x 2400.
hand = (0.96 * 1.38 + 2 * 0.2 * 0.52 + 0.2 * 0.94 + 0.44 * 1.38 + 0.94 * 0.88 + 0.2 * 1.4 + 0.2 * 2.4)
check(area and abs(area[0] - hand) < 1e-6, f"cladding area {area} against {hand}")

bars, pieces, cuts, rests = 0, [], 0, 0
for line in open(f"{out}/Zuschnitt.txt", encoding="utf-8"):
    if line.startswith("Stab "):
        bars += 1
        body = line.split(":", 1)[1]
        parts = dict(p.strip().split(" ", 1) for p in body.split(";"))
        pieces += [int(v) for v in parts["Stuecke"].split()]
        cuts += int(parts["Schnitte"])
        rests += int(parts["Rest"])
check(sorted(pieces) == sorted(rails), f"the cut pieces are the drawn rails {sorted(pieces)} {sorted(rails)}")
check(rests == 5000 * bars - sum(pieces) - cuts, "offcuts add up")
check(all(r >= 0 for r in [rests]), "no negative offcut")
check(frame.get("Quillon Schiene 5m") == bars, f"5 m rails {frame} against {bars} bars")

check(rest_rows and rest_rows[0][2] == rests, f"the bill names the bars' remainder {rest_rows} against {rests}")
check(f"Bestellt: {bars} Staebe; Reste zusammen {rests} mm" in open(f"{out}/Zuschnitt.txt", encoding="utf-8").read(),
      "the cut list sums the remainders")
# Every message the construction printed: the two collisions of vertical profiles.
said = [l for l in r.stdout.splitlines() if l.strip() == "Kollision zweier Vertikalstäbe."]
kept = open(f"{out}/Meldungen.txt", encoding="utf-8").read().splitlines()
check(len(said) == 2 and kept.count("Hinweis: Kollision zweier Vertikalstäbe.") == 2, f"messages {said} {kept}")

t = run("tender", f"{out}/Stueckliste.tree", f"{scratch}/tender")
check(t.returncode == 0, f"tender accepts the tree: {t.stderr}")

# A wall that fails its checks is no runner failure.
with open(f"{scratch}/thin.tree", "w", encoding="utf-8") as f:
    f.write('W { Wand1 { Typ = "0"; Montage = "1"; Laenge1 = "2400"; Tiefe = "20"; Hoehe1 = "1200"; } }\n')
r = run("wall", f"{scratch}/thin.tree", f"{scratch}/thin")
check(r.returncode == 0 and "Meldungen.txt" in r.stderr, f"failed wall: {r.returncode} {r.stderr}")
check(os.path.getsize(f"{scratch}/thin/Meldungen.txt") > 0, "the messages are written")

wall = 'Wand1 { Typ = "0"; Montage = "1"; Laenge1 = "2400"; Tiefe = "200"; Hoehe1 = "1200"; }'
element = 'Element { Schluessel = "3DBAD_KER\\\\wch35x55"; Variante = "WC-Element 1120\\nBauhöhe 1120 mm"; %s }'
bad = [
    ("no Wand1", "W { }", "Wand1"),
    ("type", wall.replace('Typ = "0"', 'Typ = "7"'), '"7"'),
    ("zero", wall.replace('"2400"', '"0"'), "Laenge1"),
    ("negative", wall.replace('"200"', '"-200"'), "Tiefe"),
    ("huge", wall.replace('"1200"', '"1e12"'), "Hoehe1"),
    ("text", wall.replace('"2400"', '"2400mm"'), "2400mm"),
    ("nan", wall.replace('"2400"', '"nan"'), "nan"),
    ("variant", wall + element.replace("1120\\n", "9999\\n") % "", "9999"),
    ("key", wall + element.replace("wch35x55", "nosuch") % "", "nosuch"),
    ("position", wall + element % 'Position = "9000";', "9000"),
    ("face", wall + element % 'Seite = "3";', "Seite"),
    ("parent", wall + 'Zeichnung = "../Bad.dxf";', "../Bad.dxf"),
    ("absolute", wall + 'Zeichnung = "/etc/hostname";', "/etc/hostname"),
    ("missing drawing", wall + 'Zeichnung = "Fehlt.dxf";', "Fehlt.dxf"),
    ("broken tree", "W { Wand1 { Typ = ", "cannot read"),
]
for name, body, named in bad:
    path = f"{scratch}/bad_{name.replace(' ', '_')}.tree"
    with open(path, "w", encoding="utf-8") as f:
        f.write(body if body.startswith("W {") else "W { " + body + " }\n")
    folder = f"{scratch}/bad_out_{name.replace(' ', '_')}"
    r = run("wall", path, folder)
    check(r.returncode == 1, f"{name}: status {r.returncode}")
    check(named in r.stderr, f"{name}: {named!r} not named in {r.stderr!r}")
    check(not os.path.exists(folder), f"{name}: output folder written")

# The corner-wall example: over a corner (Typ 5), sides a = b = 1000 with a
# right angle, c = 1414.21 against the building wall, 1400 high (not
# room-high), t = 20, a 450 mm WC centred on side b (from A to C).
# Worked by hand:
# - side a (C to B): end profiles 20 + 20 = 40 from C and 60 + 20 = 80 from
#   B; no module, 880 free, so one intermediate profile halfway at 480:
#   segments 440, 440, overall 880;
# - side b (A to C): end profile 80 from A, the WC's holding profiles 20
#   beside it (275 - 20 = 255 and 725 + 20 = 745), side a's end profile at
#   C seen from side b 40 before C (960): 175, 490, 215, overall 880;
# - up the wall from A: the floor build-up 100, the stiffening row along
#   side c at 800 - 20 = 780, the top profile's axis 1360 (1400 - t, turned
#   against the wall) and its top 1380: 100, 680, 580, 20, overall 1380.
# - cladding: sides a and b 1.0 x 1.4 each and the top triangle 1414 x 707
#   (cut to whole mm): 2.8 + 0.5 * 1.414 * 0.707 = 3.299849 m2.
corner = f"{scratch}/corner"
r = run("wall", f"{examples}/Eckwand_Bad.tree", corner)
check(r.returncode == 0, f"corner example run: {r.returncode} {r.stderr}")
for n in ("Bad.dxf", "Stueckliste_Vorwand.xlsx", "Stueckliste.tree", "Zuschnitt.txt", "Meldungen.txt"):
    check(os.path.exists(f"{corner}/{n}"), f"corner {n} written")
doc = ezdxf.readfile(f"{corner}/Bad.dxf")
names = [e.dxf.name.lstrip("_") for e in doc.modelspace().query("INSERT") if e.has_xdata("VEXARO_IwEinricht")]
check("QUIL_WC1120" in names and names.count("Profil") > 0, f"corner frame and WC drawn: {sorted(set(names))}")
dims = [e for e in doc.modelspace().query("DIMENSION") if "BEMASSEN" in e.dxf.layer]
plan = sorted((e.dxf.text, round((e.dxf.defpoint3 - e.dxf.defpoint2).magnitude, 3)) for e in dims
              if abs(e.dxf.extrusion.z - 1) < 1e-9)
up = sorted((e.dxf.text, round((e.dxf.defpoint3 - e.dxf.defpoint2).magnitude, 3)) for e in dims
            if abs(e.dxf.extrusion.z) < 1e-9)
want_plan = sorted((f"{v:.0f}", v) for v in (440, 440, 880, 175, 490, 215, 880))
want_up = sorted((f"{v:.0f}", v) for v in (100, 680, 580, 20, 1380))
check(plan == want_plan, f"corner plan dimensions {plan}")
check(up == want_up, f"corner height dimensions {up}")
wb = openpyxl.load_workbook(f"{corner}/Stueckliste_Vorwand.xlsx")
cladding = list(wb["Beplankung"].iter_rows(min_row=2, values_only=True))
area = [row[0] for row in cladding if row[3] == "Beplankungsfläche"]
check(area and abs(area[0] - 3.299849) < 1e-6, f"corner cladding area {area}")
articles = [row[2] for row in wb["Bauteile"].iter_rows(min_row=2, values_only=True)]
check(articles == ["712005"], f"corner articles {articles}")
check(os.path.getsize(f"{corner}/Meldungen.txt") == 0, "the corner example plans without messages")

# Stiffening, per edition, on the example wall (mounted, 2400 x 200 x 1400,
# left end against the building wall, frame 180 deep; storey floor 100).
# Cross profiles run across the depth (block x axis along y). Worked by hand:
# - Quillon: the window's sill and head pieces at its studs (4); one on top of
#   each front stud (1340 + 40): the holding studs 455, 945, 1945, the
#   window studs 960, 1940, and the basin's short stud at 840 + 40 (6); the
#   roof-side profile at the exposed right end, 2360 at 1380 (1); the right
#   end's row: 100..1400 at spacing 1200, one at 750 (1). The rows at 750
#   and 1300 make nothing (a mounted wall's first row skips plain studs; 1300
#   lies within 85 mm of the studs' tops). 12 in all.
# - Harnek: the window's pieces and the basin's (3); the window studs' tops
#   at 1380 (2); the roof-side profile (1); the right end at the heights of
#   the horizontal rows meeting its corner, 590 and 1240 (2); the window
#   studs at the row inside the window, 1240 (2; the row at 590 lies below
#   the window); beside the wash basin (side profiles with axes 1430 and
#   1970 up to 1220), one at each side 20 mm outside, at 1220 + 20, reaching
#   180 - 40 - 40 = 100 deep (2), joined by a back profile from 1430 - 100
#   to 1970 + 100 at 1240 on the back face. 12 in all.
# Neither frame is slim or prefabricated: no parallel connector, no angle.
# Connectors: each new cross profile has two (Quillon 8, Harnek 9), so 27 +
# 16 = 43 (a package of 40 and 3 single ones) and 29 + 18 = 47 (40 and 7).
def frame_parts(path):
    doc = ezdxf.readfile(path)
    cross, parallel, angles, profiles, connectors = 0, [], 0, [], 0
    vertical = []
    for e in doc.modelspace().query("INSERT"):
        if not e.has_xdata("VEXARO_IwEinricht"):
            continue
        n = e.dxf.name.lstrip("_")
        p = e.ocs().to_wcs(e.dxf.insert)
        if n == "Profil":
            profiles.append(int(e.dxf.xscale + 1e-6))
            d = e.ocs().to_wcs(ezdxf.math.Vec3.from_deg_angle(e.dxf.rotation))
            if abs(abs(d.y) - 1) < 1e-9:
                cross += 1
            if abs(abs(d.z) - 1) < 1e-9:
                vertical.append((round(p.z, 3), round(p.z + e.dxf.xscale * d.z, 3)))
        elif n.startswith("Parallelverbinder"):
            parallel.append((round(p.x, 2), round(p.z, 2)))
        elif n.startswith("Winkel"):
            angles += 1
        elif n.startswith("Verbinder"):
            connectors += 1
    return cross, sorted(parallel), angles, profiles, connectors, vertical


def bill_of(folder):
    wb = openpyxl.load_workbook(f"{folder}/Stueckliste_Vorwand.xlsx")
    return {row[3]: row[0] for row in wb["Rahmenmaterial"].iter_rows(min_row=2, values_only=True) if row[3]}


def cut_pieces(folder):
    pieces = []
    for line in open(f"{folder}/Zuschnitt.txt", encoding="utf-8"):
        if line.startswith("Stab "):
            parts = dict(p.strip().split(" ", 1) for p in line.split(":", 1)[1].split(";"))
            pieces += [int(v) for v in parts["Stuecke"].split()]
    return sorted(pieces)


def run_as(company, *args):
    env = dict(os.environ)
    env.pop("VX_REG_COMPANY", None)
    if company:
        env["VX_REG_COMPANY"] = company
    return subprocess.run([exe, *args], capture_output=True, text=True, env=env)


harnek_out = f"{scratch}/out_harnek"
r = run_as("Harnek", "wall", f"{examples}/Vorwand_Bad.tree", harnek_out)
check(r.returncode == 0, f"Harnek example run: {r.returncode} {r.stderr}")
for folder, want_cross, want_connectors, single, package in (
        (out, 12, 43, "Quillon Verbinder", "Quillon Komplett-Paket für 5 qm"),
        (harnek_out, 12, 47, "Schienenverbinder", "Komplettpaket für 5 m²")):
    cross, parallel, angles, profiles, connectors, _ = frame_parts(f"{folder}/Bad.dxf")
    check(cross == want_cross, f"{folder}: cross profiles {cross}, want {want_cross}")
    check(parallel == [] and angles == 0, f"{folder}: parallel connectors {parallel}, angles {angles}")
    bill = bill_of(folder)
    check(connectors == want_connectors and bill.get(single) == want_connectors - 40 and bill.get(package) == 1,
          f"{folder}: {connectors} {bill}")
    check(cut_pieces(folder) == sorted(profiles), f"{folder}: the bill's rails are the drawn profiles")
    check(not any("arallel" in k or "inkel" in k for k in bill), f"{folder}: no parallel connector or angle billed")

# The Harnek back profile behind the wash basin: 1330 to 2070 at 1240 on the
# back face (drawing y 0), its length 740.
back = set()
for e in ezdxf.readfile(f"{harnek_out}/Bad.dxf").modelspace().query("INSERT"):
    if e.has_xdata("VEXARO_IwEinricht") and e.dxf.name.lstrip("_") == "Profil":
        p = e.ocs().to_wcs(e.dxf.insert)
        d = e.ocs().to_wcs(ezdxf.math.Vec3.from_deg_angle(e.dxf.rotation))
        if abs(d.x - 1) < 1e-9 and abs(p.y) < 1e-6:
            back.add((round(p.x), round(p.z), round(e.dxf.xscale)))
check((1330, 1240, 740) in back, f"Harnek back profile beside the basin: {sorted(back)}")

# A free-standing slim pre-assembly wall (Quillon; 2400 x 150 x 1200, frame
# 110, left end fixed, storey floor 0), worked by hand: the floor run
# n = ceil(2400 / 2 / 200) - 1 = 5 from each end at the front-left end
# profile's top (1140): 200..1000 and 2200..1400; the right end's rows,
# 0..1200 at the slim spacing 370: n = 3, at 300, 600 and 900, 40 mm in from
# the end profile (2380 - 40); the first row (1200 / 4 = 300) at each of the
# studs 540, 1040, 1540 and 1960. 17 parallel connectors, all billed.
slim = f"{scratch}/slim"
with open(f"{scratch}/slim.tree", "w", encoding="utf-8") as f:
    f.write('W { Wand1 { Typ = "0"; Montage = "0"; Laenge1 = "2400"; Tiefe = "150"; Hoehe1 = "1200"; '
            'FestLinks = "1"; } }\n')
r = run_as(None, "wall", f"{scratch}/slim.tree", slim)
check(r.returncode == 0, f"slim wall run: {r.returncode} {r.stderr}")
cross, parallel, angles, profiles, connectors, _ = frame_parts(f"{slim}/Vorwand.dxf")
want = sorted([(float(x), 1140.0) for x in (200, 400, 600, 800, 1000, 1400, 1600, 1800, 2000, 2200)] +
              [(2340.0, float(z)) for z in (300, 600, 900)] + [(float(x), 300.0) for x in (540, 1040, 1540, 1960)])
check(parallel == want, f"slim parallel connectors {parallel}")
check(bill_of(slim).get("Quillon Parallelverbinder") == len(want), f"slim bill {bill_of(slim)}")

# A tall free-standing Harnek wall (2400 x 200 x 1600, left end fixed,
# cladding 18): reinforcement level hR = 1600 - 190 = 1410. Every stud is
# cut from 1370 to 1410: none crosses the level, and the end profiles and
# studs go on above it from 1410.
tall = f"{scratch}/tall"
with open(f"{scratch}/tall.tree", "w", encoding="utf-8") as f:
    f.write('W { Wand1 { Typ = "0"; Montage = "0"; Laenge1 = "2400"; Tiefe = "200"; Hoehe1 = "1600"; '
            'FestLinks = "1"; } }\n')
r = run_as("Harnek", "wall", f"{scratch}/tall.tree", tall)
check(r.returncode == 0, f"tall wall run: {r.returncode} {r.stderr}")
*_, vertical = frame_parts(f"{tall}/Vorwand.dxf")
check(vertical and not any(a < 1370 - 1e-6 and b > 1410 + 1e-6 for a, b in vertical), f"tall studs {vertical}")
check(sum(1 for a, b in vertical if abs(b - 1370) < 1e-6) >= 4, f"tall studs below the level {vertical}")
check(sum(1 for a, b in vertical if abs(a - 1410) < 1e-6) >= 4, f"tall studs above the level {vertical}")

print(f"{passed} passed, {failed} failed")
sys.exit(1 if failed else 0)
