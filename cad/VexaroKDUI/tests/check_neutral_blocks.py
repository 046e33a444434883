#!/usr/bin/env python3
"""The installation's own symbol blocks of the sewerage page, of the house
connection's rows and of the heating plant, drawn by `vxbatch scheme` and read
back by ezdxf: every fixture of the sewerage page on its stack, captured by
`vxbatch drainage` without an open end and sized with its discharge unit; the
house connection's row of each standard and edition, each part at its distance
and joined to the next, the EN 806 row captured by `vxbatch network`; a
drinking-water fresh-water station drawn in its parts and captured; the heat pump and the fresh-water station drawn in
their parts, the buffer tank, the apartment station feeding its floor-heating
manifold. Arguments: the runner, an output folder, the installation data
folder."""
import math
import os
import re
import shutil
import subprocess
import sys

import ezdxf

runner, out_root, data = sys.argv[1], sys.argv[2], sys.argv[3]
here = os.path.dirname(os.path.abspath(__file__))
shutil.rmtree(out_root, ignore_errors=True)
os.makedirs(out_root)
env = dict(os.environ, VX_INSTALL_ROOT=data.rstrip("/") + "/")
env.pop("VX_EDITION", None)
failed = 0


def check(name, ok, detail=""):
    global failed
    if not ok:
        failed += 1
        print("FAIL", name, detail)


def run(*args, edition=None):
    e = dict(env, VX_EDITION=edition) if edition else env
    return subprocess.run([runner, *args], env=e, capture_output=True, text=True)


def wcs_points(insert):
    """A block reference's attributes' points in world coordinates, by tag."""
    return {a.dxf.tag: a.ocs().to_wcs(a.dxf.insert) for a in insert.attribs}


def ends(msp, layer):
    return [p for e in msp.query("LINE") if e.dxf.layer == layer for p in (e.dxf.start, e.dxf.end)]


# --- Sewerage: the sewer connection below the basement, one stack; on the ground floor a urinal and
# a floor drain left, wash basin, shower and WC (6-litre cistern) right; upstairs washing machine and
# dishwasher left, bath and kitchen sink right.
scheme = os.path.join(out_root, "Abwasser_Objekte.scheme")
shutil.copy(os.path.join(here, "data", "Abwasser_Objekte.scheme"), scheme)
r = run("scheme", scheme, os.path.join(out_root, "aw"))
check("sewerage scheme drawn", r.returncode == 0, r.stdout + r.stderr)
check("every fixture block found", "Symbolblock fehlt" not in r.stderr, r.stderr)
dxf = os.path.join(out_root, "aw", "Abwasser_Objekte_Strangschema.dxf")
fixtures = ("S_AW_UR", "S_AW_BA", "S_AW_WT", "S_AW_DU", "S_AW_WC6", "S_AW_WM", "S_AW_GSP", "S_AW_BW", "S_AW_SP")
if os.path.exists(dxf):
    msp = ezdxf.readfile(dxf).modelspace()
    inserts = {}
    for e in msp.query("INSERT"):
        inserts.setdefault(e.dxf.name, []).append(e)
    sewer = ends(msp, "S_ZEICHNEN_SW")
    # The ground floor at 1500 + 3000 = 4500, the upper floor at 7500; each fixture at its page height.
    heights = {"S_AW_UR": 650, "S_AW_BA": 360, "S_AW_WT": 600, "S_AW_DU": 450, "S_AW_WC6": 400, "S_AW_WM": 450,
               "S_AW_GSP": 450, "S_AW_BW": 400, "S_AW_SP": 600}
    for name in fixtures:
        found = inserts.get(name, [])
        check(name + " drawn once", len(found) == 1, sorted(inserts))
        if not found:
            continue
        floor = 4500 if name in ("S_AW_UR", "S_AW_BA", "S_AW_WT", "S_AW_DU", "S_AW_WC6") else 7500
        check(name + " at its height", abs(found[0].dxf.insert.y - floor - heights[name]) < 0.01, found[0].dxf.insert)
        p = wcs_points(found[0]).get("SW_1")
        check(name + " met at its waste point", p is not None and any(p.distance(q) < 0.01 for q in sewer), p)
    check("no error marks", not inserts.get("Error"), [e.dxf.insert for e in inserts.get("Error", [])])
    # The drainage module captures every fixture and sizes the network. By hand (DIN 1986-100,
    # system I, K 0.5, Qww = K sqrt(sum DU)): wash basin 0.5, shower 0.6, WC of 6 l 2.0, urinal,
    # floor drain, washing machine, dishwasher, bath and kitchen sink 0.8 each.
    cap = run("drainage", dxf, os.path.join(out_root, "aw-capture"))
    log = os.path.join(out_root, "aw-capture", "errlog.txt")
    text = open(log, "rb").read().decode("utf-16") if os.path.exists(log) else ""
    check("sewerage captured and sized", cap.returncode == 0, (cap.returncode, cap.stderr[-600:], text[:600]))
    check("no open end", "Offenes Ende" not in text and "Offenes Ende" not in cap.stderr, text[:600])
    sized = os.path.join(out_root, "aw-capture", "Bemessung_Abwasser.txt")
    sizing = open(sized, "rb").read().decode("utf-16") if os.path.exists(sized) else ""
    flows = [(float(m.group(1)), float(m.group(2))) for m in re.finditer(r"Qww ([0-9.]+), Qtot ([0-9.]+) l/s", sizing)]
    K = 0.5
    expected = [
        # the collecting pipe and the stack's foot: all nine, 0.5 + 0.6 + 2.0 + 6 x 0.8 = 7.9,
        # Qww 1.405; Qtot the largest single DU, the WC's 2.0
        ("all fixtures", K * math.sqrt(7.9), 2.0),
        # the stack above the ground floor: the four upstairs, 4 x 0.8 = 3.2, Qww 0.894 (above the WC's 2.0)
        ("upper storey", K * math.sqrt(3.2), K * math.sqrt(3.2)),
        # the ground floor's right branch at the stack: basin, shower and WC, 3.1
        ("basin, shower and WC", K * math.sqrt(3.1), 2.0),
        # then shower and WC, 2.6; the WC alone, 2.0
        ("shower and WC", K * math.sqrt(2.6), 2.0),
        ("WC", K * math.sqrt(2.0), 2.0),
        # the basin's own branch, DU 0.5; the shower's, 0.6
        ("wash basin", K * math.sqrt(0.5), 0.5),
        ("shower", K * math.sqrt(0.6), 0.6),
        # a branch of two fixtures of 0.8 (urinal and floor drain, washing machine and dishwasher,
        # bath and sink), then one of them alone
        ("two of 0.8", K * math.sqrt(1.6), 0.8),
        ("one of 0.8", K * math.sqrt(0.8), 0.8),
    ]
    for what, qww, qtot in expected:
        check("sewerage section of " + what, any(abs(w - qww) < 0.001 and abs(t - qtot) < 0.001 for w, t in flows),
              (qww, qtot, flows))
    check("sewerage sections sized", "Freispiegel, bemessen" in sizing and "DN 0" not in sizing, sizing[:400])

# --- The house connection's rows (u = 1, h = 25): the trial scheme of the drinking-water tests with its
# house connection left of riser 1, 300 above the basement's floor at 1500 (y 1800); the row runs to
# -x from the insertion point x0, each part inserted at its distance from the current point (the
# start, then the outlet of the part before), met there by a line from that point to its inlet.
with open(os.path.join(here, "..", "..", "..", "tools", "vxbatch", "tests", "Trinkwasser_Hand.scheme"),
          encoding="utf-8") as f:
    potable = f.read()
assert 'BlockName = "HouseConnection";' in potable


def row_of(name, body, edition, blocks):
    path = os.path.join(out_root, name + ".scheme")
    with open(path, "w", encoding="utf-8") as f:
        f.write(body)
    r = run("scheme", path, os.path.join(out_root, name), edition=edition)
    check(name + " drawn", r.returncode == 0, r.stdout + r.stderr)
    # (The smart edition's water heater has no block of ours: it is told missing, the row's are not.)
    missing = re.findall(r"Symbolblock fehlt[^\n]*/([A-Za-z0-9_]+)\.dwg", r.stderr)
    check(name + ": every row block found", not set(missing) & set(blocks), missing)
    dxf = os.path.join(out_root, name, name + "_Strangschema.dxf")
    if not os.path.exists(dxf):
        return None, None
    msp = ezdxf.readfile(dxf).modelspace()
    row = [e for e in msp.query("INSERT") if abs(e.dxf.insert.y - 1800) < 0.01 and
           ("KW1" in {a.dxf.tag for a in e.attribs}) and e.dxf.layer == "S_SYT_"]
    row.sort(key=lambda e: -e.dxf.insert.x)
    return msp, row


# h = 25: the filter 7.5 h = 187.5 half long, the valves, the EN 806 reducer and combined filter 4 h,
# the SIA 410 reducer and combined filter 5 h, the booster 16.01175 h, the meters 2 h.
HALF = {"EN806_6_3_1": 100, "EN806_6_7_10": 187.5, "EN806_6_6_5": 100, "EN806_6_3_12": 100, "SIA410_DRV": 125,
        "EN806_FILTER_DRV": 100, "SIA410_FILTER_DRV": 125, "SVGW_DEA": 16.01175 * 25, "EN806_HWZ": 50,
        "SIA410_HWZ_L": 50, "SVGW_EH": 14.66665 * 25}
cases = [
    # Outside the smart edition, EN 806: the supply start at x0, the shut-off valve 200 on, the filter
    # 287 beyond its outlet, the non-return valve 200 and the meter 150 beyond theirs.
    ("EN806_Reihe", potable.replace('BlockName = "HouseConnection";', 'BlockName = "EN806_HouseConnection";'), None,
     [("EN806_6_3_1", 200), ("EN806_6_7_10", 287), ("EN806_6_6_5", 200), ("EN806_HWZ", 150)]),
    # The smart edition, EN 806 with the record's defaults (filter and reducer combined): the filter
    # at 200 + 8 h / 2 = 300, the meter 150 beyond its outlet.
    ("EN806_Smart", potable.replace('BlockName = "HouseConnection";', 'BlockName = "EN806_HouseConnection";'),
     "TessaplanSmart", [("EN806_FILTER_DRV", 300), ("EN806_HWZ", 150)]),
    # The smart edition, SIA 410 with the softener, reducer and filter apart, and the booster: the
    # softener at 100 + 14.66665 h, the reducer at 200 (pending) + 100 + 10 h / 2 = 425, the filter at
    # 100 + 7.5 h = 287.5, the booster at 150 + 16.01175 h = 550.29, the meter at 150.
    ("SIA410_Smart", potable.replace('BlockName = "HouseConnection";', 'BlockName = "HouseConnection";\n\t\t\t\t\t'
                                     'HouseConnection = "800000:400000:0:20000:65000:40000:0.3:1:1:1:1:1:900000";'),
     "TessaplanSmart", [("SVGW_EH", 100 + 14.66665 * 25), ("SIA410_DRV", 425), ("EN806_6_7_10", 287.5),
                        ("SVGW_DEA", 150 + 16.01175 * 25), ("SIA410_HWZ_L", 150)]),
]
for name, body, edition, want in cases:
    msp, row = row_of(name, body, edition, [n for n, _ in want])
    if msp is None:
        continue
    names = [e.dxf.name for e in row if e.dxf.name != "TW_HAUSANSCHLUSS"]
    check(name + ": the row's parts in order", names == [n for n, _ in want], names)
    if names != [n for n, _ in want]:
        continue
    parts = [e for e in row if e.dxf.name != "TW_HAUSANSCHLUSS"]
    start = [e for e in row if e.dxf.name == "TW_HAUSANSCHLUSS"]
    # x0: the supply start where there is one, else the first part's distance back from its place.
    x = start[0].dxf.insert.x if start else parts[0].dxf.insert.x + want[0][1]
    cold = ends(msp, "S_ZEICHNEN_TWK")
    for e, (block, distance) in zip(parts, want):
        check("%s: %s at %g from the point before" % (name, block, distance),
              abs(e.dxf.insert.x - (x - distance)) < 0.01, (e.dxf.insert.x, x - distance))
        p = wcs_points(e)
        inlet, outlet = (p.get("KW1"), p.get("KW2")) if p["KW1"].x > p["KW2"].x else (p.get("KW2"), p.get("KW1"))
        check("%s: %s half as long as its spacing" % (name, block), abs(inlet.x - e.dxf.insert.x - HALF[block]) < 0.01,
              (inlet, e.dxf.insert))
        # The line from the point before ends at the part's inlet; the next one starts at its outlet.
        check("%s: %s joined at its inlet" % (name, block), any(q.distance(inlet) < 0.01 for q in cold), inlet)
        check("%s: %s joined at its outlet" % (name, block),
              block.startswith(("EN806_HWZ", "SIA410_HWZ")) or any(q.distance(outlet) < 0.01 for q in cold), outlet)
        x = outlet.x
    if edition is None:
        # The drinking-water module captures the row's parts by their technical data: the
        # shut-off valve, the filter, the non-return valve and the meter, with no open end.
        net = os.path.join(out_root, name + "-network")
        r = run("network", "--drawing-type", "scheme", os.path.join(out_root, name, name + "_Strangschema.dxf"), net)
        check(name + ": the row captured without an open end", "Offenes Ende" not in r.stderr and
              "keine technischen Daten" not in r.stderr, r.stderr[-800:])
        listed = os.path.join(net, "Netzliste_Trinkwasser.txt")
        rows = [l.split("\t") for l in open(listed, "rb").read().decode("utf-16").splitlines()] \
            if os.path.exists(listed) else []
        kinds = {r[2]: r[9] for r in rows if len(r) > 9}
        check(name + ": the row's parts as components", kinds.get("EN806_6_3_1") == "vXAbsperrventil" and
              kinds.get("EN806_6_7_10") == "vXFilter" and kinds.get("EN806_6_6_5") == "vxRueckfluss" and
              kinds.get("EN806_HWZ") == "Zähler", kinds)


# --- A fresh-water station of the drinking-water scheme on the ground floor (floor 4000) right of
# riser 2, before its shower: drawn in its parts, the station "X_FWS_TW" at 4000 + 400 with its cold
# and hot points on its top at 16 x 25 above; the side's cold line feeds its inlet, its outlet the
# shower's hot water; `vxbatch network` captures it as a fresh-water station.
station_scheme = potable.replace('''			R {
				0 {
					BlockName = "S_DU";
					Height = "1200";
					ConsumUnitId = "2";
				}
			}''', '''			R {
				0 {
					BlockName = "X_TEZ_FWS_HS_V";
				}
				1 {
					BlockName = "S_DU";
					Height = "1200";
					ConsumUnitId = "2";
				}
			}''', 1)
assert "X_TEZ_FWS_HS_V" in station_scheme
path = os.path.join(out_root, "Frischwasser.scheme")
with open(path, "w", encoding="utf-8") as f:
    f.write(station_scheme)
r = run("scheme", path, os.path.join(out_root, "Frischwasser"))
check("fresh-water scheme drawn", r.returncode == 0 and "Symbolblock fehlt" not in r.stderr, r.stdout + r.stderr)
dxf = os.path.join(out_root, "Frischwasser", "Frischwasser_Strangschema.dxf")
if os.path.exists(dxf):
    msp = ezdxf.readfile(dxf).modelspace()
    names = [e.dxf.name for e in msp.query("INSERT")]
    check("fresh-water station taken apart", "X_TEZ_FWS_HS_V" not in names and names.count("X_FWS_TW") == 1, names)
    check("fresh-water scheme without error marks", "Error" not in names, names.count("Error"))
    for e in msp.query('INSERT[name=="X_FWS_TW"]'):
        check("fresh-water station at 4400", abs(e.dxf.insert.y - 4400) < 0.01, e.dxf.insert)
        for tag, layer in (("KW1", "S_ZEICHNEN_TWK"), ("WW1", "S_ZEICHNEN_TWW")):
            p = wcs_points(e).get(tag)
            check("fresh-water station's %s on its line" % tag, p is not None and abs(p.y - 4800) < 0.01 and
                  any(p.distance(q) < 0.01 for q in ends(msp, layer)), p)
    net = os.path.join(out_root, "Frischwasser-network")
    r = run("network", "--drawing-type", "scheme", dxf, net)
    check("fresh-water station captured without an open end", "Offenes Ende" not in r.stderr and
          "keine technischen Daten" not in r.stderr, r.stderr[-800:])
    listed = os.path.join(net, "Netzliste_Trinkwasser.txt")
    text = open(listed, "rb").read().decode("utf-16") if os.path.exists(listed) else ""
    check("fresh-water station as a fresh-water station",
          re.search(r"\tX_FWS_TW\tINSERT\t.*\tFrischwasserstation 40 l/min\tWassererwärmer FRIWASTATION", text)
          is not None, text[:400])

# --- Heating: in the basement (floor 1500, 2500 high) left of riser 1 the main manifold, the buffer
# tank and the heat pump; on the ground floor (floor 4000, floor build-up 150) the apartment station
# with its floor-heating manifold right of riser 1, the fresh-water station right of riser 2.
with open(os.path.join(here, "data", "Heizung_Teile.scheme"), encoding="utf-8") as f:
    heating = f.read().replace("@STATION@", os.path.join(data, "Support", "VexaroKDUI", "Stations", "WoSt_FBH.dwg"))
assert "WoSt_FBH.dwg" in heating


def connection_points(msp, layer):
    """Line ends of a heating layer and the ports and corners of the fittings drawn on it."""
    out = [p for e in msp.query("LINE") if e.dxf.layer == layer for p in (e.dxf.start, e.dxf.end)]
    for e in msp.query("INSERT"):
        if e.dxf.layer == layer:
            out += [q for t, q in wcs_points(e).items() if re.fullmatch(r"P[0-9]", t)]
            out.append(e.ocs().to_wcs(e.dxf.insert))
    return out


def met(point, at):
    return point is not None and any(point.distance(q) < 0.01 for q in at)


def heating_drawing(name, body):
    path = os.path.join(out_root, name + ".scheme")
    with open(path, "w", encoding="utf-8") as f:
        f.write(body)
    r = run("scheme", path, os.path.join(out_root, name))
    check(name + " drawn", r.returncode == 0, r.stdout + r.stderr)
    check(name + ": every symbol block found", "Symbolblock fehlt" not in r.stderr, r.stderr)
    dxf = os.path.join(out_root, name, name + "_Strangschema.dxf")
    if not os.path.exists(dxf):
        return None, {}
    msp = ezdxf.readfile(dxf).modelspace()
    inserts = {}
    for e in msp.query("INSERT"):
        inserts.setdefault(e.dxf.name, []).append(e)
    check(name + ": no error marks", not inserts.get("Error"), [e.dxf.insert for e in inserts.get("Error", [])])
    return msp, inserts


def pipe_lines(msp, layer, x):
    return [e for e in msp.query("LINE") if e.dxf.layer == layer and abs(e.dxf.start.x - x) < 0.01
            and abs(e.dxf.end.x - x) < 0.01]


for name, body, tank in (("Heizung_Teile", heating, True),
                         ("Heizung_ohne_Puffer", heating.replace('BlockName = "H_PUFFERSPEICHER";',
                                                                 'BlockName = "H_701";'), False)):
    msp, inserts = heating_drawing(name, body)
    if msp is None:
        continue
    points = {m: connection_points(msp, "H_ZEICHNEN_" + m) for m in ("VL", "RL")}
    # The heat pump is drawn in its parts, its own block erased: the unit "X_WP" on the basement's
    # floor (page height 0) at its full size (800 + 50 fit below the ceiling), its flow and return
    # points at 1500 + 600 = 2100.
    check(name + ": the heat pump's block taken apart", "X_WP_V" not in inserts, sorted(inserts))
    units = inserts.get("X_WP", [])
    check(name + ": the heat pump's unit drawn", len(units) == 1 and abs(units[0].dxf.insert.y - 1500) < 0.01 and
          units[0].dxf.xscale == 1, [(e.dxf.insert, e.dxf.xscale) for e in units])
    if len(units) != 1:
        continue
    unit = wcs_points(units[0])
    x_flow, x_return = unit["VL1"].x, unit["RL1"].x
    # Its return rises from the unit to the run (one line from 2100), on the return's layer as all
    # of the generator's lines to its unit, by which the heating capture knows their medium.
    back = pipe_lines(msp, "H_ZEICHNEN_RL", x_return)
    check(name + ": the return leaves the unit", len(back) == 1 and
          any(abs(e.dxf.start.y - 2100) < 0.01 for e in back), [(e.dxf.start, e.dxf.end) for e in back])
    check(name + ": no generator line left without its medium", not pipe_lines(msp, "H_SYMBOLE_", x_return) and
          not pipe_lines(msp, "H_SYMBOLE_", x_flow))
    pumps = [e for e in inserts.get("H_PUMP2", []) if abs(e.dxf.insert.x - x_flow) < 0.01]
    flow = sorted(pipe_lines(msp, "H_ZEICHNEN_VL", x_flow), key=lambda e: min(e.dxf.start.y, e.dxf.end.y))
    spans = [(round(min(e.dxf.start.y, e.dxf.end.y), 1), round(max(e.dxf.start.y, e.dxf.end.y), 1)) for e in flow]
    if tank:
        # With a buffer tank the generator keeps its pump: 2200 to 2300 in its flow, joined by the
        # line from the unit below and the line up to the run above.
        check(name + ": the generator's pump kept", len(pumps) == 1 and abs(pumps[0].dxf.insert.y - 2250) < 0.01,
              [e.dxf.insert for e in inserts.get("H_PUMP2", [])])
        check(name + ": the flow through the pump", len(spans) == 2 and spans[0] == (2100, 2200) and spans[1][0] == 2300,
              spans)
        # The buffer tank at 1569.8587 times the unit, its ports named for flow and return.
        tanks = inserts.get("H_PUFFERSPEICHER", [])
        check(name + ": the buffer tank drawn", len(tanks) == 1 and abs(tanks[0].dxf.xscale - 1569.8587127158555) < 1e-6,
              [(e.dxf.insert, e.dxf.xscale) for e in tanks])
        texts = {a.dxf.tag: a.dxf.text for e in tanks for a in e.attribs}
        check(name + ": the buffer tank's ports", texts == {"P1": "VL", "P2": "VL", "P3": "RL", "P4": "RL"}, texts)
    else:
        # Without it the main manifold brings the pump: the generator's is taken out and its two lines
        # become one, from the unit at 2100 on to the line up to the run.
        check(name + ": the generator's pump taken out", not pumps, [e.dxf.insert for e in pumps])
        check(name + ": the flow line unbroken from the unit", spans and spans[0][0] == 2100 and
              all(a[1] == b[0] for a, b in zip(spans, spans[1:])), spans)
    top = max((max(e.dxf.start.y, e.dxf.end.y) for e in flow), default=None)
    check(name + ": the generator's flow met by the run", top is not None and
          met(ezdxf.math.Vec3(x_flow, top, 0), points["VL"]), (x_flow, top))
    # The fresh-water station in its parts: the symbol at the ground floor's 4000 + 300 (the floor
    # build-up does not count), the station "X_FWS" 100 above it; from each of its points a line
    # runs down, its lower end met by the riser side's lines.
    check(name + ": the fresh-water station's block taken apart", "X_TEZ_FWS_HS_V" not in inserts, sorted(inserts))
    stations = inserts.get("X_FWS", [])
    check(name + ": the fresh-water station drawn", len(stations) == 1 and abs(stations[0].dxf.insert.y - 4400) < 0.01,
          [e.dxf.insert for e in stations])
    for e in stations:
        for tag, p in wcs_points(e).items():
            medium = tag[:2]
            down = [l for l in pipe_lines(msp, "H_ZEICHNEN_" + medium, p.x)
                    if abs(max(l.dxf.start.y, l.dxf.end.y) - p.y) < 0.01]
            low = min((min(l.dxf.start.y, l.dxf.end.y) for l in down), default=p.y)
            check(name + ": the fresh-water station's %s led down" % tag, len(down) == 1 and low < p.y and
                  met(ezdxf.math.Vec3(p.x, low, 0), [q for q in points[medium] if q.y < p.y - 0.01]), (p, low))
    # The apartment station at 4000 + 300 = 4300: its floor-heating manifold is fed from the
    # station's points towards it (texts "HSW_FM", "HRW_FM"), the riser's lines meet its points from
    # below; its points towards the radiators stay free.
    ws = inserts.get("WoSt_FBH", [])
    check(name + ": the apartment station drawn", len(ws) == 1 and abs(ws[0].dxf.insert.y - 4300) < 0.01,
          [e.dxf.insert for e in ws])
    manifolds = inserts.get("FBHVVL06", [])
    check(name + ": the floor-heating manifold drawn", len(manifolds) == 1, sorted(inserts))
    if len(ws) == 1 and len(manifolds) == 1:
        station = wcs_points(ws[0])
        for tag in ("VL3", "RL3", "VL1", "RL1"):
            check("%s: the apartment station's %s joined" % (name, tag), met(station[tag], points[tag[:2]]),
                  station[tag])
        for tag in ("VL2", "RL2"):
            check("%s: the apartment station's %s free" % (name, tag), not met(station[tag], points[tag[:2]]),
                  station[tag])
        for tag, p in wcs_points(manifolds[0]).items():
            check("%s: the floor-heating manifold's %s joined" % (name, tag), met(p, points[tag[:2]]), p)

# (the runner's own installation: the heating module needs the built material catalogues)
# `vxbatch heating` on the scheme with all heating parts: the technical data name the heat pump's unit
# and the fresh-water station's unit, and the riser's chains leave no stub beside the stations' points,
# so none of their points is left as an open end (the capture's reports name each element with its
# position; "X_FWS" was reported at both of its points, stubs 35 beside the stations' points).
plain = {k: v for k, v in os.environ.items() if k not in ("VX_INSTALL_ROOT", "VX_EDITION")}
parts_out = os.path.join(out_root, "Heizung_Teile-heating")
subprocess.run([runner, "heating", os.path.join(out_root, "Heizung_Teile", "Heizung_Teile_Strangschema.dxf"),
                parts_out], env=plain, capture_output=True, text=True)
log = os.path.join(parts_out, "errlog.txt")
raw = open(log, "rb").read() if os.path.exists(log) else b""
text = raw.decode("utf-16") if raw[:2] in (b"\xff\xfe", b"\xfe\xff") else raw.decode("utf-8", "replace")
reported = [(float(m.group(1)), float(m.group(2))) for m in re.finditer(r"Element \w+ bei (-?[0-9.]+), (-?[0-9.]+), 0", text)]
parts_dxf = ezdxf.readfile(os.path.join(out_root, "Heizung_Teile", "Heizung_Teile_Strangschema.dxf")).modelspace()
for e in parts_dxf.query("INSERT"):
    if e.dxf.name in ("X_WP", "X_FWS", "WoSt_FBH"):
        for tag, p in dict(wcs_points(e), insertion=e.dxf.insert).items():
            near = [q for q in reported if abs(q[0] - p.x) < 2 and abs(q[1] - p.y) < 50]
            check("Heizung_Teile: %s's %s captured" % (e.dxf.name, tag), text and not near, (p, near))
check("Heizung_Teile: no open end", "Offenes Ende" not in text, text)

# --- Heating with the heat pump: the boiler scheme's basement with the heat pump in place of the
# boiler, its ground floor with a radiator of 1800 W on riser 1 and one of 1000 W on riser 2, at
# 70/55 °C. `vxbatch heating` finds the generator drawn in its parts (the unit "X_WP", which carries
# the symbol's flow and return points), hands it the riser's temperatures and the capture takes it
# as the heat pump of the technical data, every point of the scheme joined.
with open(os.path.join(here, "data", "Heizung_Kessel.scheme"), "rb") as f:
    boiler = f.read().decode("utf-16")
upper = boiler.index("\tStorey {\n\t\tLayerKey = \"@Obergeschoss")
heat_pump = (boiler[:upper] + boiler[boiler.index("\tStrangData", upper):]).replace(
    "X_KESSELKomponente_V", "X_WP_V").replace(":20:1200:Hersteller:", ":20:1000:Hersteller:")
assert heat_pump.count("X_WP_V") == 1 and heat_pump.count("RadiatorData") == 2 and ":20:1000:" in heat_pump
msp, inserts = heating_drawing("Heizung_Waermepumpe", heat_pump)
check("heat pump scheme: the unit drawn", len(inserts.get("X_WP", [])) == 1, sorted(inserts))
hz = os.path.join(out_root, "Heizung_Waermepumpe-heating")
h = subprocess.run([runner, "heating", os.path.join(out_root, "Heizung_Waermepumpe",
                                                     "Heizung_Waermepumpe_Strangschema.dxf"), hz],
                   env=plain, capture_output=True, text=True)
said = h.stdout + h.stderr
check("heat pump scheme: the generator handed over", 'Strangschema übergeben: Katalog "NORMROHR", Erzeuger 70.0/55.0 °C'
      in said and "heat generator" not in said and "took no design temperatures" not in said, said)
check("heat pump scheme: captured without a report", "Erfassung: 0 Berichte" in said and
      "Netz erfasst: 1 Anlagen" in said, said)
check("heat pump scheme: designed and calculated", "Auslegung: Auslegung_Heizung.txt" in said and
      "Bemessung: Bemessung_Heizung.txt" in said, said)


def heating_listing(name):
    path = os.path.join(hz, name)
    if not os.path.exists(path):
        return ""
    raw = open(path, "rb").read()
    return raw.decode("utf-16") if raw[:2] in (b"\xff\xfe", b"\xfe\xff") else raw.decode("utf-8", "replace")


# By hand: m = Q / (c (70 - 55 K)), c of water at the mean 62.5 °C = 4186 J/(kg K) (tables: 4185
# at 60 °C, 4187 at 65 °C): 1000 W -> 1000 x 3600 / (4186 x 15) = 57.33 kg/h (0.0159 kg/s);
# 1800 W -> 103.20 kg/h; the generator's 2800 W -> 160.54 kg/h = 0.0446 kg/s.
for q, m in ((1000, 57.33), (1800, 103.20), (2800, 160.54)):
    check("hand value %d W" % q, abs(q * 3600.0 / (4186.0 * 15.0) - m) < 0.005)
flows = {}
for block in heating_listing("Heizkoerper_Heizung.txt").split("\nHK ")[1:]:
    got = re.search(r"Q = ([0-9]+) W, m = ([0-9.]+) kg/h", block)
    if got:
        flows[int(got.group(1))] = float(got.group(2))
check("heat pump scheme: radiator flows", flows.keys() == {1000, 1800} and abs(flows[1000] - 57.33) < 0.03 and
      abs(flows[1800] - 103.20) < 0.03, flows)
generator = heating_listing("Erzeuger_Heizung.txt")
check("heat pump scheme: the generator is the heat pump", re.search(
    r"Erzeuger Wärmepumpe 10 kW: VL 70\.0 °C, RL 55\.0 °C, Anteil 100 %, Wärmestrom 2800 W, Massenstrom 0\.0446 kg/s",
    generator) is not None, generator)
design = [float(m.group(1)) for m in re.finditer(r"Vor-/Rücklauf, [A-Za-zü]+, Ebene \d+, [^,]+, [^,]+, m100 ([0-9.]+) "
                                                 r"kg/h, Q100 2800\.0 W", heating_listing("Auslegung_Heizung.txt"))]
check("heat pump scheme: the generator's lines carry 2800 W", len(design) >= 2 and
      all(abs(m - 160.54) < 0.05 for m in design), design)

sys.exit(1 if failed else 0)
