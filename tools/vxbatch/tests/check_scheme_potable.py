#!/usr/bin/env python3
"""`vxbatch scheme` on the hand-worked drinking-water scheme (house connection,
water heater, two risers over three storeys, washbasins, WCs and showers,
circulation and a vent on riser 1, one usage unit per storey), read by ezdxf,
pdftotext and PIL: cold, hot and circulation lines on their layers, the
component row of the house connection, the risers with the vent at two thirds
of the top storey and the circulation connection, the label data records with
their items. Arguments: the runner, an output folder, the installation data
folder."""
import math
import os
import re
import shutil
import subprocess
import sys
import tempfile

import ezdxf
import openpyxl
from PIL import Image

runner, out_root, data = sys.argv[1], sys.argv[2], sys.argv[3]
here = os.path.dirname(os.path.abspath(__file__))
shutil.rmtree(out_root, ignore_errors=True)
os.makedirs(out_root)

# An installation root: the data folder and an error-mark block.
root = tempfile.mkdtemp(prefix="schemeroot")
for name in os.listdir(data):
    if name not in ("Support", "VexaroKDUI"):
        os.symlink(os.path.join(data, name), os.path.join(root, name))
os.makedirs(os.path.join(root, "Support"))
for name in os.listdir(os.path.join(data, "Support")):
    # The runner's own support folder is copied: the page below goes into it, not into the data.
    if name == "vxbatch":
        shutil.copytree(os.path.join(data, "Support", name), os.path.join(root, "Support", name))
    else:
        os.symlink(os.path.join(data, "Support", name), os.path.join(root, "Support", name))
os.makedirs(os.path.join(root, "VexaroKDUI", "Resources"))
for name in os.listdir(os.path.join(data, "VexaroKDUI")):
    if name != "Resources":
        os.symlink(os.path.join(data, "VexaroKDUI", name), os.path.join(root, "VexaroKDUI", name))
for name in os.listdir(os.path.join(data, "VexaroKDUI", "Resources")):
    os.symlink(os.path.join(data, "VexaroKDUI", "Resources", name), os.path.join(root, "VexaroKDUI", "Resources", name))
# The shipped error-mark block, or one of our own where the tree has none.
if not os.path.exists(os.path.join(root, "VexaroKDUI", "Resources", "Error.dxf")):
    mark = ezdxf.new("R2000")
    mark.modelspace().add_line((0, 0), (1, 1))
    mark.saveas(os.path.join(root, "VexaroKDUI", "Resources", "Error.dxf"))
# The shipped drinking-water generator page gives heights and the media of the
# outlets' connection tags: hot and circulation are drawn from it alone.
assert os.path.exists(os.path.join(root, "Support", "vxbatch", "Symbol Toolbars", "Sanitaer", "Generator_Sanitary",
                                   "Generator_Sanitary.inf"))
env = dict(os.environ, VX_INSTALL_ROOT=root + "/")

failed = 0


def check(name, ok, detail=""):
    global failed
    if not ok:
        failed += 1
        print("FAIL", name, detail)


def near(a, b):
    return abs(a - b) < 0.01


def check_fittings_billed(what, net_out, drawn_msp, errors):
    """The runner's bill (read by openpyxl) lists each fitting of the drawing as often as it is drawn,
    counted here from the drawing: tees "FIT_T", bends "FIT_R90", manifolds "VV_*", each line naming
    the pipes it joins by their pipe table's size texts; no fitting reports a missing pipe system."""
    check(what + ": no missing pipe system", "Kein Rohrsystem gefunden" not in errors,
          [line for line in errors.splitlines() if "Rohrmaterial" in line])
    book = os.path.join(net_out, "Stueckliste_Trinkwasser.xlsx")
    if not os.path.exists(book):
        check(what + ": bill written", False, book)
        return {}
    rows = [r for r in openpyxl.load_workbook(book).active.iter_rows(min_row=2, values_only=True) if r[0]]
    drawn = {}
    for e in drawn_msp.query("INSERT"):
        kind = "VV" if e.dxf.name.startswith("VV_") else e.dxf.name
        drawn[kind] = drawn.get(kind, 0) + 1
    billed = {}
    for kind, text in (("FIT_T", "T-Stück"), ("FIT_R90", "Bogen 90°"), ("VV", "Stockwerksverteiler")):
        lines = [r for r in rows if str(r[5]).split("\n")[0] == text]
        billed[kind] = lines
        check("%s: %s billed as drawn" % (what, text), sum(r[1] for r in lines) == drawn.get(kind, 0),
              (drawn.get(kind, 0), [(r[1], r[5]) for r in lines]))
        for r in lines:
            parts = str(r[5]).split("\n")
            check("%s: %s names its pipes" % (what, text), len(parts) == 3 and
                  parts[1] == "Ggf. weiteres Material für Verbindung(en):" and
                  all(re.fullmatch(r"\d+ x \d+(,\d+)? DN \d+", t) for t in parts[2].split(" - ")), parts)
    return billed


def storey_of(insert):
    """The floor level of the storey an outlet stands in (floors 1500, 4100, 6900)."""
    y = insert.dxf.insert.y
    return max(f for f in (1500.0, 4100.0, 6900.0) if f <= y)


def wcs(insert):
    """An insert's point in world coordinates (a mirrored one stands in its OCS)."""
    return ezdxf.math.OCS(insert.dxf.extrusion).to_wcs(insert.dxf.insert)


scheme = os.path.join(out_root, "Trinkwasser_Hand.scheme")
shutil.copy(os.path.join(here, "Trinkwasser_Hand.scheme"), scheme)
out = os.path.join(out_root, "first")
r = subprocess.run([runner, "scheme", scheme, out], env=env, capture_output=True, text=True)
check("run", r.returncode == 0, r.stdout + r.stderr)
doc = ezdxf.readfile(os.path.join(out, "Trinkwasser_Hand_Strangschema.dxf"))
msp = doc.modelspace()
lines = {layer: [e for e in msp.query("LINE") if e.dxf.layer == layer]
         for layer in ("S_ZEICHNEN_TWK", "S_ZEICHNEN_TWW", "S_ZEICHNEN_TWZ")}
for layer, found in lines.items():
    check("lines on " + layer, len(found) > 0)
check("no lines on other pipe layers", not [e for e in msp.query("LINE") if "_ZEICHNEN_" in e.dxf.layer
                                            and e.dxf.layer not in lines])

# Storeys by hand: floors 1500, 4100 (+2600), 6900 (+2800); the basement's
# ceiling underside 1500 + 2600 - 200 = 3900, where the distribution runs with
# pipes above: hot at 3900, circulation 50 and cold 100 below. Riser 1 carries
# hot, circulation and cold 120 apart ("TraceDistTW"); riser 2 hot and cold.
top = 6900 + 2800 * 2 / 3  # the vent: two thirds of the top storey with symbols


# Fittings of size 20 ("FITSCALE" 20 x unit 1) at the junctions: a line end
# at a fitting is cut back 20, so a riser that a storey's branch joins is two
# lines 40 apart with a tee between.
fitting_at = {}
for e in msp.query("INSERT"):
    if e.dxf.name.startswith("FIT_"):
        p = wcs(e)
        fitting_at[(round(p.x, 1), round(p.y, 1), e.dxf.layer)] = e.dxf.name


# Riser valves (shut-off valves 6.25 block units at 25 x 0.75 = 117.19 long)
# cut the line they stand on: a riser is joined across its valve.
riser_valves = [(round(e.dxf.insert.x, 2), round(e.dxf.insert.y, 2), round(e.dxf.rotation, 1))
                for e in msp.query('INSERT[name=="S_VALVE"]') if near(e.dxf.xscale, 18.75)]


def runs(layer):
    """Vertical lines of the layer on one x, joined where a fitting stands in a gap of 40: (x, low, high, lines)."""
    by_x = {}
    for e in lines[layer]:
        if near(e.dxf.start.x, e.dxf.end.x):
            lo, hi = sorted((e.dxf.start.y, e.dxf.end.y))
            by_x.setdefault(round(e.dxf.start.x, 1), []).append((lo, hi, e))
    out = []
    for x, segs in by_x.items():
        segs.sort(key=lambda t: t[0])
        run = [segs[0]]
        for t in segs[1:]:
            gap = t[0] - run[-1][1]
            if (near(gap, 40) and (x, round(run[-1][1] + 20, 1), layer) in fitting_at) or \
                    any(near(v[0], x) and run[-1][1] < v[1] < t[0] for v in riser_valves):
                run.append(t)
            else:
                out.append((x, run[0][0], run[-1][1], [r[2] for r in run]))
                run = [t]
        out.append((x, run[0][0], run[-1][1], [r[2] for r in run]))
    return out


def is_riser(run):
    # Risers pass a storey; drops and the heater's connections stay below 2500.
    return run[2] - run[1] > 2500


def verticals(layer):
    return sorted((r[0], round(r[1], 2), round(r[2], 2)) for r in runs(layer) if is_riser(r))


joins = []
hot, circ, cold = verticals("S_ZEICHNEN_TWW"), verticals("S_ZEICHNEN_TWZ"), verticals("S_ZEICHNEN_TWK")
check("two hot, one circulation and two cold risers", (len(hot), len(circ), len(cold)) == (2, 1, 2), (hot, circ, cold))
if len(hot) == 2 and len(circ) == 1 and len(cold) == 2:
    x = hot[0][0]
    check("riser 1 columns", (circ[0][0], cold[0][0]) == (x + 120, x + 240), (hot, circ, cold))
    check("riser 2 columns 120 apart", near(cold[1][0] - hot[1][0], 120), (hot, cold))
    # From the basement's distribution level (a tee there: the line runs on
    # to riser 2, so 20 above it) to the vent (no line there: no fitting).
    check("riser 1 from the basement to the vent",
          near(hot[0][1], 3900 + 20) and near(hot[0][2], top) and near(cold[0][1], 3800 + 20) and
          near(cold[0][2], top), (hot[0], cold[0]))
    # The circulation riser joins the hot riser 150 below its end: a bend at
    # its head, a fitting at its foot, 20 each.
    check("circulation riser", near(circ[0][1], 3850 + 20) and near(circ[0][2], top - 150 - 20), circ)
    joins[:] = [e for e in lines["S_ZEICHNEN_TWZ"] if near(e.dxf.start.y, top - 150) and near(e.dxf.end.y, top - 150)]
    # The connection line between the bend on the circulation riser and the
    # tee it makes on the hot riser (hot and circulation get their fittings in
    # one pass).
    check("circulation connection", len(joins) == 1 and sorted((round(joins[0].dxf.start.x, 1),
                                                                  round(joins[0].dxf.end.x, 1))) == [x + 20, x + 100],
          [(e.dxf.start, e.dxf.end) for e in joins])
    check("circulation joint fittings", fitting_at.get((x, round(top - 150, 1), "S_ZEICHNEN_TWW")) == "FIT_T" and
          fitting_at.get((x + 120, round(top - 150, 1), "S_ZEICHNEN_TWZ")) == "FIT_R90",
          sorted(k for k in fitting_at if near(k[1], top - 150)))
    # Riser 2 (no vent) ends at its top outlet's distribution level.
    check("riser 2 has no vent", hot[1][2] < top - 1 and cold[1][2] < top - 1, (hot[1], cold[1]))
    # Riser valves 53 + 117.19 / 2 = 111.59 from the riser: riser 1's cold
    # riser, with lines on both sides, carries its valve on the riser above
    # the cold level; its hot line to the heater (right) carries it 111.59 right
    # of the riser's reference line (the cold riser); riser 2's lines come from
    # the left: each valve 111.59 before its riser. Circulation: no valve asked.
    half = 53 + 25 * 0.75 * 6.25 / 2
    want = sorted([(round(x + 240, 2), round(3800 + half, 2), 90.0), (round(x + 240 + half, 2), 3900.0, 0.0),
                   (round(cold[1][0] - half, 2), 3800.0, 0.0), (round(hot[1][0] - half, 2), 3900.0, 0.0)])
    check("riser valves", sorted(riser_valves) == want, (sorted(riser_valves), want))
    vents = sorted(tuple(round(v, 2) for v in wcs(e))[:2] for e in msp.query('INSERT[name=="S_ENTL"]'))
    check("vents on the cold and the hot riser", vents == sorted([(x, round(top, 2)), (x + 240, round(top, 2))]),
          vents)

# The house connection's row towards -x (side 0): valve 200 from the insertion
# point, filter 256, non-return valve 178 and meter 150 beyond each outlet;
# every component 100 wide (4 block units at 25).
row = {e.dxf.name: round(e.dxf.insert.x, 1) for e in msp.query("INSERT")
       if e.dxf.name in ("S_VALVE", "S_FILTER", "S_NONRETURN_VALVE_COMB", "S_HWZ_L") and near(e.dxf.xscale, 25)}
start = row.get("S_VALVE", 0) + 200
check("house connection row",
      row == {"S_VALVE": start - 200, "S_FILTER": start - 506, "S_NONRETURN_VALVE_COMB": start - 734,
              "S_HWZ_L": start - 934}, row)

# Every outlet's cold point is the end of exactly one cold line, its hot point
# that of one hot line: the drop meets the outlet itself, no bend sits at an
# outlet (it would pull the line ends 20 away) and no stub is left there.
ends = {layer: {(round(p.x, 1), round(p.y, 1)) for e in found for p in (e.dxf.start, e.dxf.end)}
        for layer, found in lines.items()}
outlets = [e for e in msp.query("INSERT") if e.dxf.name in ("S_WT", "S_DU", "S_WC")]
check("seven outlets", len(outlets) == 7, len(outlets))
for e in outlets:
    for a in e.attribs:
        layer = {"KW1": "S_ZEICHNEN_TWK", "WW1": "S_ZEICHNEN_TWW"}[a.dxf.tag]
        p = (round(a.dxf.insert.x, 1), round(a.dxf.insert.y, 1))
        at = [q for f in lines[layer] for q in (f.dxf.start, f.dxf.end) if near(q.x, p[0]) and near(q.y, p[1])]
        check("outlet %s %s connected" % (e.dxf.name, a.dxf.tag),
              len(at) == 1 and fitting_at.get(p + (layer,)) is None, (p, len(at)))

# No line end lies near a symbol's connection point without meeting it.
symbol_points = [(a.dxf.insert.x, a.dxf.insert.y) for e in msp.query("INSERT")
                 if e.dxf.layer in ("S_SYMBOLE_", "S_SYT_") for a in e.attribs if a.dxf.tag[:2] in ("KW", "WW", "ZW")]
line_ends = [(q.x, q.y) for found in lines.values() for f in found for q in (f.dxf.start, f.dxf.end)]
loose = [(round(sp[0], 1), round(sp[1], 1), round(d, 1)) for sp in symbol_points
         for d in [min(math.dist(sp, q) for q in line_ends)] if 0.01 < d <= 20.01]
check("line ends meet the symbols' connection points", symbol_points and not loose, loose)

# Label data: riser lines and the circulation connection carry dimension and
# material of "StrangMaterial" (28 cold, 22 hot, 15 circulation; material 2);
# the four riser joints the minimal value 0.1 mm (0.0001 m) with the last item
# 2; the heater's three connection lines, its stubs drawn on to the
# distribution, their drawn length in metres (by hand from the heater's top at
# 2200: cold to 3780, hot to 3880, circulation to 3830 = 1.58, 1.68 and 1.63
# m), so that no drawn pipe is sized as 0 m long. (The circulation connection,
# 80 long, is short but its run holds no labelled line: the reducer at the
# circulation riser's foot parts it from the heater's connection line.)
def items(e, app):
    # The record as written: the application name, then its items.
    return [(1001, app)] + [(code, value) for code, value in e.get_xdata(app)] if e.has_xdata(app) else []


dims = {"S_ZEICHNEN_TWK": 28, "S_ZEICHNEN_TWW": 22, "S_ZEICHNEN_TWZ": 15}
riser_runs = [r for layer in lines for r in runs(layer) if is_riser(r)]
check("five risers", len(riser_runs) == 5, len(riser_runs))
# Every part a fitting cut off a riser keeps the riser's data.
risers = [e for r in riser_runs for e in r[3]]
for e in risers + joins:
    ans, mat = items(e, "VX_TW_ANS"), items(e, "VX_TW_MAT")
    check("dimension record", ans == [(1001, "VX_TW_ANS"), (1071, 1), (1071, 0), (1071, -1),
                                      (1071, dims[e.dxf.layer]), (1070, 1)], ans)
    check("material record", mat == [(1001, "VX_TW_MAT"), (1071, 2), (1071, 0), (1071, -1), (1071, -1), (1071, 2)],
          mat)
values = [items(e, "VX_TW_BT") for layer in lines for e in lines[layer] if e.has_xdata("VX_TW_BT")]


def value_record(v):
    return [(1001, "VX_TW_BT"), (1071, 1), (1071, 0), (1071, -1), (1005, "0"), (1040, v), (1040, -100.0), (1071, 2)]


minimal = [v for v in values if v == value_record(0.0001)]
lengths = sorted(round(v[5][1], 6) for v in values if v != value_record(0.0001) and v[:5] == value_record(0)[:5])
check("value records", len(values) == 7 and len(minimal) == 4 and lengths == [1.58, 1.63, 1.68], values)

# Reducers where a riser run's end joins a line of another size: the risers
# carry "StrangMaterial" (28/22/15, material 2), the distribution and branch
# lines no size of their own. By hand: riser 1's hot and circulation feet at
# the basement distribution (3900, 3850), riser 2's hot foot there (3900) and
# the tops of riser 2's cold and hot runs at the upper floor's shower (6925,
# 7025) and the foot of its cold run at the basement WC (1525): cold 2, hot 3,
# circulation 1. None where a run ends at a tee (riser 1's cold foot, the tee
# being the joint), at the vent, or at the circulation connection (shorter
# than 150, no size of its own). Each reducer's two ports end one line each:
# the part at the joint keeps the riser's size and the reducer stands 50 from
# the joint, or at the middle of a line shorter than 100; the other part has
# none.
reducers = [e for e in msp.query('INSERT[name=="H_426"]')]
per_medium = {}
for e in reducers:
    per_medium[e.dxf.layer] = per_medium.get(e.dxf.layer, 0) + 1
check("reducers", per_medium == {"S_SYT_TWK": 2, "S_SYT_TWW": 3, "S_SYT_TWZ": 1}, per_medium)
for e in reducers:
    layer = "S_ZEICHNEN_" + e.dxf.layer[len("S_SYT_"):]
    ports = {a.dxf.tag: a.dxf.insert for a in e.attribs}
    at = {}
    for tag, p in ports.items():
        at[tag] = [(f, f.dxf.end if f.dxf.start.isclose(p, abs_tol=0.01) else f.dxf.start) for f in lines[layer]
                   if f.dxf.start.isclose(p, abs_tol=0.01) or f.dxf.end.isclose(p, abs_tol=0.01)]
    where = tuple(round(v, 1) for v in e.dxf.insert)[:2]
    if sorted(ports) != ["P1", "P2"] or any(len(v) != 1 for v in at.values()):
        check("reducer %s ends two lines" % (where,), False, {t: len(v) for t, v in at.items()})
        continue
    sized = [t for t in at if items(at[t][0][0], "VX_TW_ANS")[4:5] == [(1071, dims[layer])]]
    check("reducer %s: one side of the riser's size" % (where,), len(sized) == 1, sized)
    if len(sized) != 1:
        continue
    joint, other = at[sized[0]][0][1], at[({"P1", "P2"} - set(sized)).pop()][0][1]
    d, o = e.dxf.insert.distance(joint), e.dxf.insert.distance(other)
    check("reducer %s: 50 from the joint" % (where,), abs(d - 50) < 0.01 or (abs(d - o) < 0.01 and d + o < 100),
          (d, o))

# No open end: the house connection's row starts at its house-connection block
# (the supply start, its cold point where the row's first line begins); none
# at risers, vents, outlets and the water heater, whose tank carries the cold,
# hot and circulation points where its connection lines start (mirrored: cold right).
marks = sorted(tuple(round(v, 1) for v in wcs(e))[:2] for e in msp.query('INSERT[name=="Error"]'))
check("error marks", marks == [], marks)
supply = [{a.dxf.tag: tuple(round(v, 1) for v in a.ocs().to_wcs(a.dxf.insert))[:2] for a in e.attribs}
          for e in msp.query('INSERT[name=="TW_HAUSANSCHLUSS"]')]
check("supply start", supply == [{"KW1": (start, 1800.0)}], (supply, start))
check("supply start met by the row", sum(1 for layer in ("S_ZEICHNEN_TWK",) for f in lines[layer]
                                         for q in (f.dxf.start, f.dxf.end) if near(q.x, start) and near(q.y, 1800)) == 1)
heater = [e for e in msp.query("INSERT") if e.dxf.name == "X_SPEICHER"]
hx = round(wcs(heater[0]).x, 1) if heater else 0
tank = {a.dxf.tag: tuple(round(v, 1) for v in a.ocs().to_wcs(a.dxf.insert))[:2] for e in heater for a in e.attribs}
check("heater connection points", tank == {"KW1": (hx + 100, 2200.0), "WW1": (hx, 2200.0), "ZK1": (hx - 100, 2200.0)},
      tank)

text = subprocess.run(["pdftotext", os.path.join(out, "Strangschema.pdf"), "-"], capture_output=True,
                      text=True).stdout
for t in ("Kellergeschoss", "Erdgeschoss", "1. Obergeschoss", "1. Strang", "2. Strang"):
    check("pdf " + t, t in text, text)
im = Image.open(os.path.join(out, "Strangschema.png")).convert("RGB")
white = sum(n for n, c in im.getcolors(1 << 24) if c == (255, 255, 255))
check("png", im.size == (1600, 1200) and 0 < im.size[0] * im.size[1] - white, im.size)

# The usage units of the scheme reach the drinking-water module, which keeps
# them in the drawing (its variable TW_NUTZEINH, a data tree): "Keller" with
# the basement's WC, "Wohnung EG" and "Wohnung OG" with their storey's WC,
# washbasin and shower.
with open(os.path.join(out, "Trinkwasser_Hand_Strangschema.dxf"), encoding="utf-8", errors="replace") as f:
    raw = f.read()
# DXF writes a text's control characters in caret form (^M^J, ^I).
tree = raw[raw.find("NECON {"):raw.find("[ENDE_NECON]")].replace("^M", "\r").replace("^J", "\n").replace("^I", "\t")
units = re.findall(r'NE \{\s*BZ = "([^"]*)";\s*NO = "\d+";\s*ID = "([^"]*)";', tree)
got = {}
for name, ids in units:
    members = [doc.entitydb.get(h) for h in ids.split(":")]
    got[name] = sorted((e.dxf.name, storey_of(e)) for e in members if e is not None and e.dxftype() == "INSERT")
check("usage units in the module", got == {
    "Keller": [("S_WC", 1500.0)],
    "Wohnung EG": [("S_DU", 4100.0), ("S_WC", 4100.0), ("S_WT", 4100.0)],
    "Wohnung OG": [("S_DU", 6900.0), ("S_WC", 6900.0), ("S_WT", 6900.0)]}, (units, got))

# `vxbatch network` reads the drawn scheme: its pipes on the three drawing
# layers of cold, hot and circulation water, its fittings there and its
# symbols on the symbol layers, each outlet and fitting with its technical
# data; counted here from the drawing itself.
drawn = os.path.join(out, "Trinkwasser_Hand_Strangschema.dxf")
scheme_doc = ezdxf.readfile(drawn)
scheme_msp = scheme_doc.modelspace()
pipe_layers = ("S_ZEICHNEN_TWK", "S_ZEICHNEN_TWW", "S_ZEICHNEN_TWZ")
want_pipes = len([e for e in scheme_msp.query("LINE") if e.dxf.layer in pipe_layers])
# (The reducers stand on the symbol layers of their medium.)
want_components = len([e for e in scheme_msp.query("INSERT") if e.dxf.layer in pipe_layers + ("S_SYMBOLE_", "S_SYT_")
                       or e.dxf.name == "H_426"])
net_out = os.path.join(out_root, "network")
# The module copies its installation: the shipped one, not the linked root.
r = subprocess.run([runner, "network", "--drawing-type", "scheme", drawn, net_out],
                   env=dict(os.environ, VX_INSTALL_ROOT=os.path.abspath(data) + "/"), capture_output=True, text=True)
check("network run", r.returncode in (0, 3) and os.path.exists(os.path.join(net_out, "Netzliste_Trinkwasser.txt")),
      (r.returncode, r.stdout[-2000:], r.stderr[-2000:]))
if os.path.exists(os.path.join(net_out, "Netzliste_Trinkwasser.txt")):
    with open(os.path.join(net_out, "Netzliste_Trinkwasser.txt"), encoding="utf-16") as f:
        listing = f.read().splitlines()
    check("network pipes", "Rohrleitungen: %d" % want_pipes in listing, (want_pipes, listing[:8]))
    check("network components", "Bauteile: %d" % want_components in listing, want_components)
    # The module read the three usage units from the drawing and saved them back with it.
    with open(os.path.join(net_out, "Trinkwasser_Hand_Strangschema.dxf"), encoding="utf-8", errors="replace") as f:
        saved = f.read()
    kept = saved[saved.find("NECON {"):saved.find("[ENDE_NECON]")]
    check("network keeps the usage units", re.findall(r'BZ = "([^"]*)"', kept) == ["Keller", "Wohnung EG", "Wohnung OG"],
          kept[:400])
    # The capture joins every outlet to its line: none is reported unconnected.
    errlog = os.path.join(net_out, "errlog.txt")
    errors = ""
    if os.path.exists(errlog):
        with open(errlog, encoding="utf-16") as f:
            errors = f.read()
    unjoined = [n for n in ("Waschtisch", "WC mit Spülkasten", "Dusche, Mischarmatur", "Wasserzähler")
                if re.search(re.escape(n) + r"[^\n]*: (Nicht verbundenes Bauteil|Offenes Ende)", errors)]
    check("capture joins the outlets", not unjoined, unjoined)
    # The capture leaves no open end: the row starts at the house-connection
    # block, the heater's points and the vents (riser-end caps, "Strangentlüfter") are joined.
    net_msp = ezdxf.readfile(os.path.join(net_out, "Trinkwasser_Hand_Strangschema.dxf")).modelspace()
    open_ends = sorted(tuple(round(v, 1) for v in wcs(e))[:2] for e in net_msp.query('INSERT[name=="Error"]'))
    check("capture's open ends", open_ends == [], open_ends)
    # The house connection's pressures reached the module on its block (the
    # scheme's defaults: supply 800,000, meter loss 65,000, line loss 20,000 Pa).
    starts = [list(e.get_xdata("VX_TW_BT")) for e in net_msp.query('INSERT[name=="TW_HAUSANSCHLUSS"]')
              if e.has_xdata("VX_TW_BT")]
    check("house connection data", len(starts) == 1 and [v for c, v in starts[0] if c == 1040][0] == 800000.0
          and {65000.0, 20000.0} <= {v for c, v in starts[0] if c == 1040}, starts)
    # The network is sized: every section with its DN. By hand the static
    # pressure at the ground-floor WC (its cold point 2.55 m above the house
    # connection's): 8000 hPa - 1000 kg/m3 x 9.81 x 2.55 m = 7749.8 hPa, over
    # the allowed 5000 hPa by 2749.8 hPa (the module's water at 10 degrees: within 1 hPa).
    sized = os.path.join(net_out, "Bemessung_Trinkwasser.txt")
    sizing = open(sized, encoding="utf-16").read() if os.path.exists(sized) else ""
    sections = [r for r in (row.split("\t") for row in sizing.splitlines() if re.match(r"1\t\d+\tPW", row)) if len(r) >= 12]
    check("network sized", len(sections) >= 20 and all(int(row[5]) > 0 for row in sections), sizing[:600])
    # The heater's connection pipes, its stubs drawn on to the distribution, are sized with their drawn
    # length (read by ezdxf), not with the minimal length of the heater's own lines: by hand the
    # heater's top stands 400 mm above its insertion at 1500 + 300 = 1800 mm, cold joins the
    # distribution at 3900 - 100 - 20 (tee) = 3780 mm, hot at 3900 - 20 = 3880 mm: 1.58 and 1.68 m.
    heater = [e for e in scheme_msp.query('INSERT[name=="X_SPEICHER"]')]
    top = heater[0].dxf.insert.y + 400 if heater else None
    stubs = {e.dxf.handle: round(e.dxf.end.y - e.dxf.start.y) for e in scheme_msp.query("LINE")
             if top is not None and e.dxf.layer in ("S_ZEICHNEN_TWK", "S_ZEICHNEN_TWW") and
             abs(min(e.dxf.start.y, e.dxf.end.y) - top) < 0.01 and abs(e.dxf.start.x - e.dxf.end.x) < 0.01}
    check("heater's connection pipes drawn", sorted(stubs.values()) == [1580, 1680], stubs)
    for handle, drawn_mm in stubs.items():
        row = [r for r in sections if r[-1].split() == [handle]]
        check("heater pipe %s sized with its length" % handle, row and abs(float(row[0][4]) * 1000 - drawn_mm) < 1,
              (drawn_mm, row))
    over = [float(m) for m in re.findall(r"Ruhedruck von 5000.0 hPa wurde um ([0-9.]+) hPa", errors)]
    check("static pressure at the ground-floor WC", any(abs(v - 2749.8) < 1.0 for v in over), over)
    rows = [row.split("\t") for row in listing if row.count("\t") >= 8]
    kinds = {}
    for row in rows:
        kinds.setdefault(row[2], set()).add(row[-2])
    for block, designation in (("S_WT", "Waschtisch"), ("S_WC", "WC mit Spülkasten"), ("S_DU", "Dusche, Mischarmatur"),
                               ("FIT_T", "T-Stück"), ("X_SPEICHER", None), ("S_HWZ_L", None),
                               ("S_ENTL", "Strangentlüfter")):
        got = kinds.get(block, set())
        check("technical data of " + block, got and "" not in got and (designation is None or got == {designation}),
              got)
    # By hand from the drawing: 13 tees and 22 bends, each on the bill.
    check_fittings_billed("scheme", net_out, scheme_msp, errors)

# Refused: a scheme without house connection names the check's message and writes no drawing.
with open(scheme, encoding="utf-8") as f:
    body = f.read()
lacking = os.path.join(out_root, "lacking.scheme")
with open(lacking, "w", encoding="utf-8") as f:
    f.write(body.replace('BlockName = "HouseConnection";', 'BlockName = "S_WC";'))
r = subprocess.run([runner, "scheme", lacking, os.path.join(out_root, "lacking")], env=env, capture_output=True,
                   text=True)
check("no house connection refused", r.returncode == 3 and "Es fehlt ein Hausanschluss." in r.stderr + r.stdout,
      (r.returncode, r.stdout, r.stderr))

# A vent block name that leads out of the symbol folder is refused with a
# warning; the risers are drawn without vent.
climbing = os.path.join(out_root, "climbing.scheme")
with open(climbing, "w", encoding="utf-8") as f:
    f.write(body.replace('VentBlockName = "S_ENTL";', 'VentBlockName = "..\\\\..\\\\S_ENTL";'))
r = subprocess.run([runner, "scheme", climbing, os.path.join(out_root, "climbing")], env=env, capture_output=True,
                   text=True)
check("climbing vent name drawn", r.returncode == 0, r.stdout + r.stderr)
check("climbing vent name told", "Entlüftungsblock ist kein einfacher Blockname" in r.stderr, r.stderr)
drawn = ezdxf.readfile(os.path.join(out_root, "climbing", "climbing_Strangschema.dxf"))
check("no vent from outside", not drawn.modelspace().query('INSERT[name=="S_ENTL"]'))

# A main manifold beside riser 1 between it and the house connection: one
# outlet per riser and one for the water heater to its right, 500 apart; each
# outlet's pipe rises from the manifold (at 1800) with a drain valve 200 up to
# its distribution line, the riser outlets (i + 2) x 85 below the basement's
# cold level 3800, the heater's 85 below its chain's start; the house
# connection's row ends at the first outlet.
manifold = os.path.join(out_root, "Verteiler.scheme")
with open(manifold, "w", encoding="utf-8") as f:
    f.write(body.replace('BlockName = "HouseConnection";\n\t\t\t\t\tHeight = "300";',
                         'BlockName = "S_MainManifold";\n\t\t\t\t\tHeight = "300";\n\t\t\t\t}\n'
                         '\t\t\t\t1 {\n\t\t\t\t\tBlockName = "HouseConnection";\n\t\t\t\t\tHeight = "300";', 1))
r = subprocess.run([runner, "scheme", manifold, os.path.join(out_root, "manifold")], env=env, capture_output=True,
                   text=True)
check("manifold run", r.returncode == 0, r.stdout + r.stderr)
doc = ezdxf.readfile(os.path.join(out_root, "manifold", "Verteiler_Strangschema.dxf"))
msp = doc.modelspace()
drains = sorted((round(e.dxf.insert.x, 1), round(e.dxf.insert.y, 1)) for e in msp.query('INSERT[name=="S_VALVE_W_DRAIN"]'))
check("three drain valves 500 apart", len(drains) == 3 and all(d[1] == 2000.0 for d in drains) and
      [drains[i + 1][0] - drains[i][0] for i in range(2)] == [500.0, 500.0], drains)
if len(drains) == 3:
    x0 = drains[0][0]
    cold_lines = [e for e in msp.query("LINE") if e.dxf.layer == "S_ZEICHNEN_TWK"]
    pipes = sorted((round(e.dxf.start.x, 1), round(e.dxf.start.y, 1), round(e.dxf.end.y, 1)) for e in cold_lines
                   if near(e.dxf.start.x, e.dxf.end.x) and e.dxf.start.x in (x0, x0 + 500, x0 + 1000) and
                   e.dxf.start.y >= 2000)
    # Each ends 20 below its distribution line, at the bend into it.
    check("outlet pipes", [p[2] for p in pipes][:2] == [3800 - 2 * 85 - 20, 3800 - 3 * 85 - 20], pipes)
    bodies = [e for e in cold_lines if near(e.dxf.start.y, 1800) and near(e.dxf.end.y, 1800) and
              e.dxf.start.x >= x0 - 0.1 and e.dxf.end.x <= x0 + 1000.1 and e.has_xdata("VX_TW_BT")]
    check("manifold body between the outlets", len(bodies) == 2, [(e.dxf.start, e.dxf.end) for e in bodies])
    # ... cut back 20 at the fitting where outlet 0 leaves the manifold.
    check("row ends at the first outlet", any(near(e.dxf.start.x, x0 - 20) and near(e.dxf.start.y, 1800) and
                                              e.dxf.end.x < x0 for e in cold_lines))
    # (The sheet's frame shares the layer; its lines are shown.)
    hidden = [e for e in msp.query("LINE") if e.dxf.layer.endswith("@FORMAT_") and e.dxf.invisible == 1]
    check("hidden line below outlet 0", len(hidden) == 1 and near(hidden[0].dxf.start.x, x0) and
          near(hidden[0].dxf.start.y, 1800 - 75) and near(hidden[0].dxf.end.y, 1800 - 175) and
          hidden[0].dxf.invisible == 1, [(e.dxf.start, e.dxf.end) for e in hidden])

# A water meter before the ground floor's WC on riser 1: its device chain
# turns it upright (inlet above, outlet below, 50 from its insertion at
# 4100 + 75), drops from the inlet (4225) by 200 - 100 to 4325 and up to the
# next multiple of 50, 4350, where the line from the cold riser meets it; the
# WC's line (level 4125) ends at the meter's outlet.
def before_ground_floor_wc(block, height):
    """The scheme with a symbol on riser 1 between the riser and the ground floor's WC."""
    wc = '\t\t\t\t\tBlockName = "S_WC";\n\t\t\t\t\tHeight = "400";\n\t\t\t\t\tConsumUnitId = "2";'
    return body.replace('\t\t\tL {\n\t\t\t\t0 {\n' + wc,
                        '\t\t\tL {\n\t\t\t\t0 {\n\t\t\t\t\tBlockName = "%s";\n\t\t\t\t\tHeight = "%s";\n'
                        '\t\t\t\t}\n\t\t\t\t1 {\n%s' % (block, height, wc), 1)


metered = os.path.join(out_root, "Zaehler.scheme")
with open(metered, "w", encoding="utf-8") as f:
    f.write(before_ground_floor_wc("WZ", 75))
r = subprocess.run([runner, "scheme", metered, os.path.join(out_root, "metered")], env=env, capture_output=True,
                   text=True)
check("meter run", r.returncode == 0, r.stdout + r.stderr)
doc = ezdxf.readfile(os.path.join(out_root, "metered", "Zaehler_Strangschema.dxf"))
msp = doc.modelspace()
meters = [e for e in msp.query('INSERT[name=="WZ"]')]
check("one meter, upright", len(meters) == 1 and near(meters[0].dxf.insert.y, 4175) and
      near(meters[0].dxf.rotation, 90), [(e.dxf.insert, e.dxf.rotation) for e in meters])
if len(meters) == 1:
    mx = meters[0].dxf.insert.x
    cold_lines = [e for e in msp.query("LINE") if e.dxf.layer == "S_ZEICHNEN_TWK"]
    segs = {(round(min(e.dxf.start.x, e.dxf.end.x), 1), round(min(e.dxf.start.y, e.dxf.end.y), 1),
             round(max(e.dxf.start.x, e.dxf.end.x), 1), round(max(e.dxf.start.y, e.dxf.end.y), 1)) for e in cold_lines}
    # The drop and the line from the riser meet in a bend at 4350: 20 each.
    check("meter drop", (round(mx, 1), 4225.0, round(mx, 1), 4330.0) in segs, sorted(segs))
    check("riser to the meter", any(s[1] == s[3] == 4350.0 and s[0] == round(mx + 20, 1) and s[2] > mx for s in segs),
          sorted(segs))
    check("WC to the meter's outlet", any(s[1] == s[3] == 4125.0 and s[2] == round(mx, 1) for s in segs),
          sorted(segs))
    marks = [e for e in msp.query('INSERT[name=="Error"]') if abs(wcs(e).x - mx) < 1]
    check("no mark at the meter", not marks)

# A pipe-run manifold beside riser 2 in the basement: the riser's consumers
# (the basement's WC, the showers of the ground and the upper floor) hang at
# it, each on a line of its own from an outlet of the manifold fitting; the
# cold fitting has three outlets, the hot one two ("VV_R03"/"VV_R02" on
# side 0, left of the riser; "VV_L03"/"VV_L02" on side 1, before the WC);
# the distribution line meets one end of the fitting's bar.
def pipes_of(space, layer):
    """The pipes of a layer as (handle, first point, last point)."""
    found = []
    for e in space.query("LINE LWPOLYLINE"):
        if e.dxf.layer != layer:
            continue
        pts = [(e.dxf.start.x, e.dxf.start.y), (e.dxf.end.x, e.dxf.end.y)] if e.dxftype() == "LINE" else \
            [(p[0], p[1]) for p in e.get_points()]
        found.append((e.dxf.handle, pts[0], pts[-1]))
    return found


def points_of(insert):
    return {a.dxf.tag: (a.dxf.insert.x, a.dxf.insert.y) for a in insert.attribs}


wc_part = '\t\tStrang {\n\t\t\tR {\n\t\t\t\t0 {\n\t\t\t\t\tBlockName = "S_WC";\n\t\t\t\t\tHeight = "400";\n' \
          '\t\t\t\t\tConsumUnitId = "1";'
manifold_symbol = '\t\t\t\t0 {\n\t\t\t\t\tBlockName = "S_PipeRunManifold";\n\t\t\t\t\tHeight = "300";\n\t\t\t\t}\n'
for side, letter, part in (
        ("side 0", "R", '\t\tStrang {\n\t\t\tL {\n' + manifold_symbol + '\t\t\t}\n\t\t\tR {\n\t\t\t\t0 {\n'
         '\t\t\t\t\tBlockName = "S_WC";\n\t\t\t\t\tHeight = "400";\n\t\t\t\t\tConsumUnitId = "1";'),
        ("side 1", "L", '\t\tStrang {\n\t\t\tR {\n' + manifold_symbol + '\t\t\t\t1 {\n'
         '\t\t\t\t\tBlockName = "S_WC";\n\t\t\t\t\tHeight = "400";\n\t\t\t\t\tConsumUnitId = "1";')):
    cold_name, hot_name = "VV_%s03" % letter, "VV_%s02" % letter
    piperun = os.path.join(out_root, "Rohrlauf%s.scheme" % letter)
    with open(piperun, "w", encoding="utf-8") as f:
        f.write(body.replace(wc_part, part, 1))
    r = subprocess.run([runner, "scheme", piperun, os.path.join(out_root, "piperun" + letter)], env=env,
                       capture_output=True, text=True)
    check(side + ": pipe-run manifold run", r.returncode == 0, r.stdout + r.stderr)
    drawn = os.path.join(out_root, "piperun" + letter, "Rohrlauf%s_Strangschema.dxf" % letter)
    if r.returncode != 0 or not os.path.exists(drawn):
        continue
    msp = ezdxf.readfile(drawn).modelspace()
    riser2 = [e for e in msp.query('INSERT[name=="S_WC" | name=="S_DU"]') if e.dxf.insert.x > 7000]
    fittings = {e.dxf.name: e for e in msp.query("INSERT") if e.dxf.name.startswith("VV_")}
    check(side + ": manifold fittings", sorted(fittings) == sorted([cold_name, hot_name]), sorted(fittings))
    # Without a main manifold the riser's line to it runs under the basement
    # ceiling (underside 3900) less 25, hot there, cold 100 below (3875,
    # 3775); each fitting stands 100 above its line: cold 3875, hot 3975.
    for name, y in ((cold_name, 3875.0), (hot_name, 3975.0)):
        if name in fittings:
            check("%s: %s under the ceiling" % (side, name), near(fittings[name].dxf.insert.y, y),
                  fittings[name].dxf.insert)
    consumer_lines = {}
    for name, layer, tag, want in ((cold_name, "S_ZEICHNEN_TWK", "KW1", {("S_WC", 1500.0), ("S_DU", 4100.0),
                                                                         ("S_DU", 6900.0)}),
                                   (hot_name, "S_ZEICHNEN_TWW", "WW1", {("S_DU", 4100.0), ("S_DU", 6900.0)})):
        if name not in fittings:
            continue
        pts = points_of(fittings[name])
        pipes = pipes_of(msp, layer)
        reached = set()
        for outlet in sorted(t for t in pts if t.startswith("XW")):
            at = [(h, b if math.dist(a, pts[outlet]) < 0.01 else a) for h, a, b in pipes
                  if math.dist(a, pts[outlet]) < 0.01 or math.dist(b, pts[outlet]) < 0.01]
            ends = [(e.dxf.name, storey_of(e)) for e in riser2 for h, far in at
                    if tag in points_of(e) and math.dist(points_of(e)[tag], far) < 0.01]
            check("%s: %s %s: one line to a consumer" % (side, name, outlet), len(at) == 1 and len(ends) == 1,
                  (at, ends))
            reached.update(ends)
            consumer_lines.update({h: n for (h, _), n in zip(at, ends)})
        check("%s: %s reaches the riser's consumers" % (side, name), reached == want, reached)
        inlet = [t for t in ("P1", "P2") if any(math.dist(p, pts[t]) < 0.01 for _, a, b in pipes for p in (a, b))]
        check("%s: %s fed at one end of its bar" % (side, name), len(inlet) == 1, inlet)
    marks = [e for e in msp.query('INSERT[name=="Error"]')]
    check(side + ": no error marks", not marks, [tuple(wcs(e))[:2] for e in marks])

    # `vxbatch network` sizes it. The consumers' lines carry their own flow
    # (DIN 1988-300 table values: WC 0.13, shower 0.15 l/s cold and hot); the
    # line into each fitting the peak flow of the sum, by hand for a
    # residential building (a = 1.48, b = 0.19, c = 0.94): cold
    # 1.48 x 0.43^0.19 - 0.94 = 0.3207 l/s, hot 1.48 x 0.30^0.19 - 0.94 = 0.2374 l/s.
    net_out = os.path.join(out_root, "piperun-network" + letter)
    r = subprocess.run([runner, "network", "--drawing-type", "scheme", drawn, net_out],
                       env=dict(os.environ, VX_INSTALL_ROOT=os.path.abspath(data) + "/"), capture_output=True,
                       text=True)
    sized = os.path.join(net_out, "Bemessung_Trinkwasser.txt")
    check(side + ": pipe-run manifold sized", r.returncode in (0, 3) and os.path.exists(sized),
          (r.returncode, r.stdout[-2000:], r.stderr[-2000:]))
    if not os.path.exists(sized):
        continue
    rows = [row.split("\t") for row in open(sized, encoding="utf-16").read().splitlines()
            if re.match(r"1\t\d+\tPW[CH]\t", row)]
    flow = {h: (row[2], float(row[7])) for row in rows if len(row) >= 13 for h in row[12].split()}
    errlog = os.path.join(net_out, "errlog.txt")
    errors = open(errlog, encoding="utf-16").read() if os.path.exists(errlog) else ""
    # (A title line of its own, without a component, is the capture's general notice.)
    check(side + ": pipe-run manifold captured whole",
          not re.search(r"^[^\n]+: (Nicht verbundenes Bauteil|Offenes Ende)", errors, re.M), errors[:2000])
    check(side + ": five consumer lines", len(consumer_lines) == 5, consumer_lines)
    own = {("S_WC", "PWC"): 0.13, ("S_DU", "PWC"): 0.15, ("S_DU", "PWH"): 0.15}
    for h, (block, _) in consumer_lines.items():
        medium, q = flow.get(h, ("", -1.0))
        check("%s: consumer line %s" % (side, h), abs(q - own.get((block, medium), -9)) < 0.0001, (block, medium, q))
    net_msp = ezdxf.readfile(os.path.join(net_out, "Rohrlauf%s_Strangschema.dxf" % letter)).modelspace()
    for name, layer, medium, total in ((cold_name, "S_ZEICHNEN_TWK", "PWC", 0.13 + 0.15 + 0.15),
                                       (hot_name, "S_ZEICHNEN_TWW", "PWH", 0.15 + 0.15)):
        fitting = [e for e in net_msp.query('INSERT[name=="%s"]' % name)]
        if not fitting:
            check(side + ": fitting kept " + name, False)
            continue
        pts = points_of(fitting[0])
        feed = [h for h, a, b in pipes_of(net_msp, layer) for t in ("P1", "P2")
                if min(math.dist(a, pts[t]), math.dist(b, pts[t])) < 0.01]
        peak = 1.48 * total ** 0.19 - 0.94
        got = [flow.get(h) for h in feed]
        check("%s: %s inlet peak flow" % (side, name), len(feed) == 1 and got[0] and got[0][0] == medium and
              abs(got[0][1] - peak) < 0.0005, (feed, got, round(peak, 4)))
    # The two manifold fittings take the system of the pipes they join and stand on the bill on
    # lines of their own (no cabinet set is chosen; equal lines merged): each line names the sizes
    # of the pipes the fittings join, which are the consumer lines' 16 x 2 (DN 12) since the
    # reducer at the riser's end takes the size change off the manifold's inlet.
    billed = check_fittings_billed(side, net_out, ezdxf.readfile(drawn).modelspace(), errors)
    sizes = sorted({t for r in billed.get("VV", []) for t in str(r[5]).split("\n")[2].split(" - ")})
    check(side + ": manifolds' connections on the bill", sizes == ["16 x 2 DN 12"], sizes)

# A connection type before the ground floor's WC on riser 1: its fittings
# feed the riser part's WC and washbasin, one per medium: the cold one their
# cold points, the hot one the washbasin's hot point across the riser, each
# line meeting the outlet's point itself with no stub left there (no error
# mark).
conn = os.path.join(out_root, "Anschluss.scheme")
with open(conn, "w", encoding="utf-8") as f:
    f.write(before_ground_floor_wc("ConnType_Einzel", 300))
r = subprocess.run([runner, "scheme", conn, os.path.join(out_root, "conn")], env=env, capture_output=True, text=True)
check("connection type run", r.returncode == 0, r.stdout + r.stderr)
if r.returncode == 0:
    msp = ezdxf.readfile(os.path.join(out_root, "conn", "Anschluss_Strangschema.dxf")).modelspace()
    cold = pipes_of(msp, "S_ZEICHNEN_TWK")
    fed = [e for e in msp.query('INSERT[name=="S_WC" | name=="S_WT"]') if storey_of(e) == 4100.0 and e.dxf.insert.x < 6000]
    check("connection type's consumers", sorted(e.dxf.name for e in fed) == ["S_WC", "S_WT"], [e.dxf.name for e in fed])
    hot = pipes_of(msp, "S_ZEICHNEN_TWW")
    for e in fed:
        for tag, medium, found in (("KW1", "cold", cold), ("WW1", "hot", hot)):
            if tag not in points_of(e):
                continue
            p = points_of(e)[tag]
            n = sum(1 for _, a, b in found for q in (a, b) if math.dist(q, p) < 0.01)
            check("connection type: %s %s point met once" % (e.dxf.name, medium), n == 1, n)
    check("connection type: the washbasin's hot point", any("WW1" in points_of(e) for e in fed))
    # Each fitting serves one medium: its outlets end lines of that medium only.
    media = []
    for f in msp.query("INSERT"):
        if not f.dxf.name.startswith("VV_"):
            continue
        pts = [p for t, p in points_of(f).items() if t.startswith("XW")]
        media.append(tuple(layer for layer, found in (("TWK", cold), ("TWW", hot))
                           if any(math.dist(q, p) < 0.01 for _, a, b in found for q in (a, b) for p in pts)))
    check("connection type: a cold and a hot fitting", sorted(media) == [("TWK",), ("TWW",)], media)
    marks = [tuple(round(v) for v in wcs(e))[:2] for e in msp.query('INSERT[name=="Error"]')]
    check("connection type: no error marks", not marks, marks)

shutil.rmtree(root)
print("passed" if not failed else f"{failed} failed")
sys.exit(1 if failed else 0)
