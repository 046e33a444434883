#!/usr/bin/env python3
"""A gas and a sewerage scheme of our own, three storeys of 3000 (floor of the
lowest at 1500, its ceiling underside at 4300): `vxbatch scheme` draws each,
ezdxf reads the lines on their layers, the sewer connection at 1500 - 600 =
900, the vent cap at the top ceiling underside 7500 + 3000 - 200 plus 500 = 10800, the service
opening at 1500 + (4300 - 1500) x 0.3 = 2340, and the label data records;
then `vxbatch gas` and `vxbatch drainage` capture and size the drawn schemes.
Arguments: the runner, an output folder, the installation data folder."""
import math
import os
import re
import shutil
import subprocess
import sys
import tempfile

import ezdxf

runner, out_root, data = sys.argv[1], sys.argv[2], sys.argv[3]
here = os.path.dirname(os.path.abspath(__file__))
shutil.rmtree(out_root, ignore_errors=True)
os.makedirs(out_root)

# An installation root: the data folder, with the shipped gas and sewerage
# generator pages (heights and the media of the symbols' connection points) in
# the runner's own support folder; the broken installation below replaces parts
# of it.
root = tempfile.mkdtemp(prefix="schemeroot")
for name in os.listdir(data):
    if name != "Support":
        os.symlink(os.path.join(data, name), os.path.join(root, name))
os.makedirs(os.path.join(root, "Support"))
for name in os.listdir(os.path.join(data, "Support")):
    os.symlink(os.path.join(data, "Support", name), os.path.join(root, "Support", name))
for folder, page in [("Gas", "Generator_Gas"), ("Sanitaer", "Generator_Sewerage")]:
    for support in ("vxbatch", "VexaroPlanungUI"):
        check_page = os.path.join(data, "Support", support, "Symbol Toolbars", folder, page, page + ".inf")
        if not os.path.isfile(check_page):
            sys.exit("the installation data lack " + check_page)
env = dict(os.environ, VX_INSTALL_ROOT=root + "/")
failed = 0


def check(name, ok, detail=""):
    global failed
    if not ok:
        failed += 1
        print("FAIL", name, detail)


def run(*args, installation=None):
    return subprocess.run([runner, *args], env=dict(env, VX_INSTALL_ROOT=installation or env["VX_INSTALL_ROOT"]),
                          capture_output=True, text=True)


def records(doc, app):
    """The items of every entity's record of the application."""
    out = []
    for e in doc.modelspace():
        if e.has_xdata(app):
            out.append(list(e.get_xdata(app)))
    return out


def drawing_variables(doc):
    """The texts of the drawing's variables (the product dictionary's records)."""
    out = {}
    for name, entry in doc.rootdict.items():
        if not hasattr(entry, "items"):
            continue
        for key, record in entry.items():
            if record.dxftype() == "XRECORD":
                texts = [v for code, v in record.tags if code == 1]
                if texts:
                    out[key] = texts[0]
    return out


def open_line_ends(doc, layer_part):
    """Line ends of the layers that meet no other line end or interior, no fitting's or
    symbol's connection point (attributes P<n>, G_<n>, SW_<n>, in world coordinates)."""
    lines = [(e.dxf.start, e.dxf.end) for e in doc.modelspace().query("LINE") if layer_part in e.dxf.layer]
    points = []
    for ins in doc.modelspace().query("INSERT"):
        for a in ins.attribs:
            if re.fullmatch(r"(P|G_|SW_)[0-9]+", a.dxf.tag):
                points.append(a.ocs().to_wcs(a.dxf.insert))

    def on(p, a, b):
        return abs(a.distance(p) + p.distance(b) - a.distance(b)) < 1e-6

    out = []
    for i, (a, b) in enumerate(lines):
        for p in (a, b):
            if any(p.distance(q) < 0.01 for q in points):
                continue
            if any(j != i and on(p, c, d) for j, (c, d) in enumerate(lines)):
                continue
            out.append((round(p.x, 1), round(p.y, 1)))
    return out


def inserts_by_name(msp):
    """The block references of the model space by block name."""
    out = {}
    for e in msp.query("INSERT"):
        out.setdefault(e.dxf.name, []).append(e)
    return out


def points(ins):
    """A block reference's connection points (P<n>, G_<n>) in world coordinates, by tag."""
    return {a.dxf.tag: a.ocs().to_wcs(a.dxf.insert) for a in ins.attribs if re.fullmatch(r"(P|G_)[0-9]+", a.dxf.tag)}


def draw(name):
    scheme = os.path.join(out_root, name + ".scheme")
    shutil.copy(os.path.join(here, name + ".scheme"), scheme)
    out = os.path.join(out_root, name)
    r = run("scheme", scheme, out)
    check(name + " drawn", r.returncode == 0, r.stdout + r.stderr)
    path = os.path.join(out, name + "_Strangschema.dxf")
    return r, path, (ezdxf.readfile(path) if os.path.exists(path) else None)


# Gas: the main shut-off device in the basement, a valve and two gas heaters.
r, gas_dxf, doc = draw("Gas_Hand")
if doc:
    msp = doc.modelspace()
    gas_lines = [e for e in msp.query("LINE") if "_ZEICHNEN_" in e.dxf.layer]
    check("gas lines", gas_lines and all(e.dxf.layer.startswith("G_") for e in gas_lines),
          sorted({e.dxf.layer for e in gas_lines}))
    names = sorted(e.dxf.name for e in msp.query("INSERT"))
    check("gas main shut-off device", "G_HAE" in names, names)
    check("gas heaters", names.count("X_UWH_V") == 2, names)
    for rec in records(doc, "VX_GAS_TS"):
        check("VX_GAS_TS items", len(rec) == 8 and rec[1] == (1071, 3), rec)
    for rec in records(doc, "VX_GAS_BT"):
        check("VX_GAS_BT layout", rec[1] == (1071, 3) and rec[0] == (1001, "VX_GAS_BT"), rec)
    # The drawing carries the scheme's catalogue for the gas module.
    variables = drawing_variables(doc)
    check("gas catalogue in the drawing", variables.get("GAS_HERSTELLER_KATALOG") == "NORMGAS", variables)
    # Every line end of the gas network meets another line, a fitting's or a
    # symbol's connection point: no stub is left beside a device.
    check("gas lines closed", not open_line_ends(doc, "G_ZEICHNEN_"), open_line_ends(doc, "G_ZEICHNEN_"))
    # The gas module captures the drawn scheme whole: every block named, a
    # pipe material for every section, no open end; it then sizes the network
    # and reports what the rules miss (no flow monitor after the main shut-off
    # device, no thermal shut-off before the heaters).
    cap = run("gas", gas_dxf, os.path.join(out_root, "gas-capture"), installation=data + "/")
    check("gas capture ran", cap.returncode in (0, 3), cap.stdout + cap.stderr)
    log = os.path.join(out_root, "gas-capture", "errlog.txt")
    text = open(log, "rb").read().decode("utf-16") if os.path.exists(log) else ""
    for missing in ("Block ohne Zuordnung", "Offenes Ende", "Rohrmaterial", "Unerfasstes Bauteil"):
        check("gas capture without " + missing, missing not in text, text[:600])
    sized = os.path.join(out_root, "gas-capture", "Bemessung_Gas.txt")
    sizing = open(sized, "rb").read().decode("utf-16") if os.path.exists(sized) else ""
    # The house section carries both heaters of 20 kW: 40 kW.
    rows = [line.split(";") for line in sizing.splitlines() if line.strip().startswith("1;")]
    check("gas house section load", rows and abs(float(rows[0][5]) - 40.0) < 1e-6, sizing[:600])
    check("gas sizes", sizing.count(": DN ") >= 5, sizing[:600])

# Gas devices in the pipe: the flow monitor after the main shut-off device,
# a thermal shut-off valve before each heater. Each device is drawn once and
# the pipe runs through it: a line end at each of its two "G_" points.
r, gas_dxf, doc = draw("Gas_Inline")
if doc:
    msp = doc.modelspace()
    names = sorted(e.dxf.name for e in msp.query("INSERT"))
    for name, count in (("G_HAE", 1), ("G_GS", 1), ("G_AH_TAE", 2), ("X_UWH_V", 2)):
        check("in-line %s drawn %d times" % (name, count), names.count(name) == count, names)
    ends = [p for e in msp.query("LINE") if "G_ZEICHNEN_" in e.dxf.layer for p in (e.dxf.start, e.dxf.end)]
    for ins in msp.query("INSERT"):
        if ins.dxf.name not in ("G_GS", "G_AH_TAE"):
            continue
        ports = [a.ocs().to_wcs(a.dxf.insert) for a in ins.attribs if re.fullmatch(r"G_[0-9]+", a.dxf.tag)]
        met = [any(q.distance(p) < 0.01 for q in ends) for p in ports]
        check("%s in the pipe" % ins.dxf.name, len(ports) == 2 and all(met), (ins.dxf.insert, ports, met))
    check("in-line gas lines closed", not open_line_ends(doc, "G_ZEICHNEN_"), open_line_ends(doc, "G_ZEICHNEN_"))
    # Captured with the devices in the pipe, the gas rules find nothing
    # missing; the house section carries both heaters of 20 kW: 40 kW.
    cap = run("gas", gas_dxf, os.path.join(out_root, "gas-inline-capture"), installation=data + "/")
    log = os.path.join(out_root, "gas-inline-capture", "errlog.txt")
    text = open(log, "rb").read().decode("utf-16") if os.path.exists(log) else ""
    check("in-line gas capture", cap.returncode == 0, (cap.returncode, cap.stdout + cap.stderr, text[:800]))
    sized = os.path.join(out_root, "gas-inline-capture", "Bemessung_Gas.txt")
    sizing = open(sized, "rb").read().decode("utf-16") if os.path.exists(sized) else ""
    rows = [line.split(";") for line in sizing.splitlines() if line.strip().startswith("1;")]
    check("in-line gas house section load", rows and abs(float(rows[0][5]) - 40.0) < 1e-6, sizing[:600])

# A meter on each upper riser side before its heater, assembled from its parts: the shut-off device
# (corner, thermal: "G_AEH_TAE"), the meter (one-pipe "G_GZE", two-pipe "G_GZZ"), in the upper storey
# a second shut-off device ("G_AEH"). Each block's inlet sits on the outlet of the one before; the
# pipe comes from the riser to the group's inlet and leaves from its outlet to the heater.
r, gas_dxf, doc = draw("Gas_Meter")
if doc:
    msp = doc.modelspace()
    inserts = inserts_by_name(msp)
    for name, count in (("G_HAE", 1), ("G_AEH_TAE", 2), ("G_GZE", 1), ("G_GZZ", 1), ("G_AEH", 1), ("X_UWH_V", 2)):
        check("meter group %s drawn %d times" % (name, count), len(inserts.get(name, [])) == count,
              sorted((k, len(v)) for k, v in inserts.items()))
    ends = [p for e in msp.query("LINE") if "G_ZEICHNEN_" in e.dxf.layer for p in (e.dxf.start, e.dxf.end)]
    parts = [points(i) for name in ("G_AEH_TAE", "G_AEH") for i in inserts.get(name, [])]
    risers = [e for e in msp.query("LINE") if "G_ZEICHNEN_" in e.dxf.layer and abs(e.dxf.start.x - e.dxf.end.x) < 1e-6
              and abs(e.dxf.start.y - e.dxf.end.y) > 2000]
    for meter in inserts.get("G_GZE", []) + inserts.get("G_GZZ", []):
        p = points(meter)
        # Entered from the riser's side (P1, the group stands right of the riser) at a shut-off
        # device's outlet; left at P2 by a line or the second device.
        at_device = [any(q.distance(p["P1"]) < 0.01 for q in part.values()) for part in parts]
        check("meter entered at the shut-off device", "P1" in p and any(at_device), (meter.dxf.insert, p))
        out = p.get("P2")
        check("meter left by its pipe", out is not None and (any(q.distance(out) < 0.01 for q in ends) or
                                                              sum(any(q.distance(out) < 0.01 for q in part.values())
                                                                  for part in parts) == 1), (out, p))
        check("meter on the right of its riser", risers and all(meter.dxf.insert.x > r.dxf.start.x for r in risers),
              (meter.dxf.insert, [r.dxf.start for r in risers]))
    # The pipe from the riser meets the group's inlet: raised from the device's inlet to the next 200
    # above 75 over it (6000 + 75 -> 6200, 9000 + 75 -> 9200; the riser's branch ends at the bend's
    # fitting 20 short of it), and the outlet leads on 100 away from the riser.
    for inlet_y, top in ((6000, 6200), (9000, 9200)):
        ups = [e for e in msp.query("LINE") if "G_ZEICHNEN_" in e.dxf.layer and abs(e.dxf.start.y - inlet_y) < 0.01
               and abs(e.dxf.start.x - e.dxf.end.x) < 1e-6 and abs(e.dxf.end.y - top) <= 20.01]
        check("meter inlet raised to %d" % top, len(ups) == 1, [(e.dxf.start, e.dxf.end) for e in ups])
    heaters = [points(i).get("G_1") for i in inserts.get("X_UWH_V", [])]
    check("heaters fed from the meters", heaters and all(h is not None and any(q.distance(h) < 0.01 for q in ends)
                                                         for h in heaters), heaters)
    check("meter gas lines closed", not open_line_ends(doc, "G_ZEICHNEN_"), open_line_ends(doc, "G_ZEICHNEN_"))
    valves = inserts.get("G_AEH", [])
    if valves:
        # The second device's inlet sits on the two-pipe meter's outlet; its other point leads on.
        p = points(valves[0])
        meter_out = points(inserts["G_GZZ"][0]).get("P2") if inserts.get("G_GZZ") else None
        check("second device on the meter's outlet", meter_out is not None and
              any(q.distance(meter_out) < 0.01 for q in p.values()), (p, meter_out))
        led = [e for e in msp.query("LINE") if "G_ZEICHNEN_" in e.dxf.layer
               and any(e.dxf.start.distance(q) < 0.01 for q in p.values())]
        # (100 away from the riser; a bend's fitting after it takes 20.)
        check("outlet led on 100 from the second device", len(led) == 1 and abs(led[0].dxf.end.y - led[0].dxf.start.y) < 1e-6
              and min(abs(led[0].dxf.end.x - led[0].dxf.start.x - d) for d in (80, 100)) < 0.01,
              [(e.dxf.start, e.dxf.end) for e in led])

    # The gas module captures the drawn meters and sizes them. By hand (TRGI 2018, operating calorific
    # value 8.819 kWh/m3, natural gas 0.784 kg/m3): each heater's 20 kW pass its meter as
    # V = 20 / 8.819 = 2.268 m3/h; the least meter under TRGI is a G4 (Qmax 6 m3/h >= V), whose loss is
    # 100 (rho / 0.784) (V / (1.5 x 4))^2 + 30 = 44.29 Pa; the house section carries 2 x 20 = 40 kW.
    cap = run("gas", gas_dxf, os.path.join(out_root, "gas-meter-capture"), installation=data + "/")
    log = os.path.join(out_root, "gas-meter-capture", "errlog.txt")
    text = open(log, "rb").read().decode("utf-16") if os.path.exists(log) else ""
    check("meter gas capture and calculation", cap.returncode == 0, (cap.returncode, cap.stderr[-400:], text[:800]))
    sized = os.path.join(out_root, "gas-meter-capture", "Bemessung_Gas.txt")
    sizing = open(sized, "rb").read().decode("utf-16") if os.path.exists(sized) else ""
    rows = [line.split(";") for line in sizing.splitlines() if line.strip().startswith("1;")]
    check("meter house section load", rows and abs(float(rows[0][5]) - 40.0) < 1e-6, sizing[:600])
    flow = 20 / 8.819
    loss = 100 * (flow / (1.5 * 4)) ** 2 + 30
    meters = [line.split(";") for line in sizing.splitlines() if line.strip().startswith("Zähler;")]
    check("two meters sized G4", len(meters) == 2 and all(m[1].strip() == "Gaszähler G4" for m in meters), meters)
    check("meter loss by hand", meters and all(abs(float(m[2]) - loss) < 0.006 for m in meters), (meters, loss))
    heater_rows = [r for r in (line.strip().split(";") for line in sizing.splitlines())
                   if len(r) == 16 and r[0] in ("2", "3")]
    check("meter sections 20 kW at %.3f m3/h" % flow,
          heater_rows and all(abs(float(r[5]) - 20.0) < 1e-6 and abs(float(r[7]) - flow) < 0.006 for r in heater_rows),
          heater_rows)

# A multiple meter in the basement (one-pipe corner groups with a flow monitor "EINROHR_ECK_GS_VERT",
# 300 wide) feeds the riser's two upper storey parts; the main shut-off device with its flow monitor
# ("X_HAE_GS_H", drawn in its parts) beyond it joins the row's bar. By hand
# (two meters, the group's outlet at 2500 + 300 = 2800): each meter's pipe rises (70 x 2 + 500) = 640
# to 3440, the second one 70 less to 3370 (sorted: the upper storey first); each pipe turns to the
# riser, the second meeting it 70 further on; the groups stand one width apart, their bars meeting.
r, gas_dxf, doc = draw("Gas_Multi")
if doc:
    msp = doc.modelspace()
    inserts = inserts_by_name(msp)
    bars = sorted(inserts.get("G_VB", []), key=lambda e: e.dxf.insert.x)
    meters = sorted(inserts.get("G_GZE", []), key=lambda e: e.dxf.insert.x)
    check("multiple meter: two groups", len(bars) == 2 and len(meters) == 2, sorted(inserts))
    lines = [e for e in msp.query("LINE") if "G_ZEICHNEN_" in e.dxf.layer]
    if len(bars) == 2 and len(meters) == 2:
        check("multiple meter: groups one width apart", abs(meters[1].dxf.insert.x - meters[0].dxf.insert.x - 300) < 0.01,
              [m.dxf.insert for m in meters])
        check("multiple meter: bars meet", points(bars[0])["P2"].distance(points(bars[1])["P1"]) < 0.01,
              (points(bars[0]), points(bars[1])))
        # The device and its monitor drawn as their own blocks: the row's line runs from the bar's
        # end to the monitor's outlet, the block's pipe from the device's point to the monitor's inlet.
        check("multiple meter: device and monitor in their parts", len(inserts.get("G_HAE", [])) == 1 and
              len(inserts.get("G_GS", [])) == 1 and "X_HAE_GS_H" not in inserts, sorted(inserts))
        main = inserts.get("G_HAE", [None])[0]
        monitor = inserts.get("G_GS", [None])[0]
        end = points(bars[1])["P2"]
        ends = lambda e: (e.dxf.start, e.dxf.end)
        meets = lambda e, a, b: min(ends(e)[0].distance(a) + ends(e)[1].distance(b),
                                    ends(e)[0].distance(b) + ends(e)[1].distance(a)) < 0.01
        if main is not None and monitor is not None:
            check("multiple meter: the row joined to the monitor's outlet",
                  any(meets(e, end, points(monitor)["G_2"]) for e in lines), (end, points(monitor)))
            check("multiple meter: the monitor fed from the device",
                  any(meets(e, points(main)["G_1"], points(monitor)["G_1"]) for e in msp.query("LINE")),
                  (points(main), points(monitor)))
        # Each group holds its flow monitor in the pipe from the bar to the meter.
        check("multiple meter: a flow monitor in each group", len(inserts.get("G_AH_GS", [])) == 2, sorted(inserts))
        tops = []
        for meter, top in zip(meters, (3440, 3370)):
            x = meter.dxf.insert.x
            rise = [e for e in lines if abs(e.dxf.start.x - x) < 0.01 and abs(e.dxf.end.x - x) < 0.01
                    and abs(min(e.dxf.start.y, e.dxf.end.y) - 2800) < 0.01]
            # (a bend's fitting takes the last 20)
            check("multiple meter: pipe to %d" % top, len(rise) == 1 and abs(max(rise[0].dxf.start.y, rise[0].dxf.end.y)
                                                                           - top) <= 20.01, [(e.dxf.start, e.dxf.end) for e in rise])
            across = [e for e in lines if abs(e.dxf.start.y - top) < 0.01 and abs(e.dxf.end.y - top) < 0.01]
            check("multiple meter: turn to the riser at %d" % top, len(across) == 1, [(e.dxf.start, e.dxf.end) for e in across])
            if across:
                tops.append(min(across[0].dxf.start.x, across[0].dxf.end.x))
        check("multiple meter: meets the riser 70 apart", len(tops) == 2 and abs(tops[0] - tops[1] - 70) < 0.01, tops)
    # The groups' frames lie on a layer of their own (4 lines each); the row's outer bar (the one
    # the main shut-off device does not join) keeps no port at its outer end: it is closed.
    frames = [e for e in msp.query("LINE") if e.dxf.layer == "RAHMEN_GASZAEHLER"]
    check("multiple meter: frames on their own layer", len(frames) == 8, len(frames))
    if len(bars) == 2:
        check("multiple meter: the outer bar end closed", sorted(points(bars[0])) == ["P2", "P3"]
              and sorted(points(bars[1])) == ["P1", "P2", "P3"], (points(bars[0]), points(bars[1])))
    # The capture takes the bars "G_VB" as tees and no frame line as a pipe: no open end, the
    # network listed with both meters; the calculation finds every flow-monitor rule kept: exit 0.
    cap = run("gas", gas_dxf, os.path.join(out_root, "gas-multi-capture"), installation=data + "/")
    log = os.path.join(out_root, "gas-multi-capture", "errlog.txt")
    text = open(log, "rb").read().decode("utf-16") if os.path.exists(log) else ""
    check("multiple meter: captured and sized", cap.returncode == 0 and "Offenes Ende" not in text and
          "Gasströmungswächter nach der" not in text, (cap.returncode, cap.stderr[-600:], text[:800]))
    listed = os.path.join(out_root, "gas-multi-capture", "Netzliste_Gas.txt")
    listing = open(listed, "rb").read().decode("utf-16") if os.path.exists(listed) else ""
    check("multiple meter: both meters and heaters captured",
          listing.count("Gaszähler G4") == 2 and listing.count("Verbraucher 20.00 kW") == 2, listing[:1500])
    # By hand (TRGI 2018, operating calorific value 8.819 kWh/m3): the house section from the device
    # to the row carries both heaters, 40 kW, peak 20 + (40 - 20) x 0.5 = 30 kW, V = 30 / 8.819 =
    # 3.402 m3/h; its monitor (two consumers, 40 kW: 35 to 51 kW, 6 m3/h) loses between the load
    # points 38 kW (25 Pa) and 41 kW (30 Pa): 25 + 5 x 2 / 3 = 28.33 Pa. Each meter line 20 kW,
    # V = 20 / 8.819 = 2.268 m3/h; its group's monitor (one consumer, 20 kW: 18 to 27 kW, 4 m3/h) at
    # its load point 20 kW loses 15 Pa, the meter G4 100 (2.268 / 6)^2 + 30 = 44.29 Pa: 59.29 Pa.
    sized = os.path.join(out_root, "gas-multi-capture", "Bemessung_Gas.txt")
    sizing = open(sized, "rb").read().decode("utf-16") if os.path.exists(sized) else ""
    sections = [r for r in (line.strip().split(";") for line in sizing.splitlines()) if len(r) == 16 and r[0].isdigit()]
    house = 25 + 5 * 2 / 3
    meter = 100 * (20 / 8.819 / 6) ** 2 + 30 + 15
    check("multiple meter: house section by hand", sections and sections[0][0] == "1" and
          abs(float(sections[0][5]) - 40) < 1e-6 and abs(float(sections[0][6]) - 30) < 1e-6 and
          abs(float(sections[0][7]) - 30 / 8.819) < 0.006 and abs(float(sections[0][11]) - house) < 0.006, sections)
    check("multiple meter: meter lines by hand", len(sections) == 3 and
          all(abs(float(r[5]) - 20) < 1e-6 and abs(float(r[7]) - 20 / 8.819) < 0.006 and
              abs(float(r[11]) - meter) < 0.006 for r in sections[1:]), sections)

# A liquid-gas container beyond the main shut-off device the multiple meter is fed from: the
# container's side is drawn as a chain of its own. The device of the liquid-gas plant with its flow
# monitor ("X_FLUE_HAE_GS", drawn in its parts) stands in the pipe: the house entry box "G_HAE_TRF"
# in at its point towards the container, the monitor on its outlet, the row joined to the monitor's.
r, gas_dxf, doc = draw("Gas_Liquid")
if doc:
    msp = doc.modelspace()
    inserts = inserts_by_name(msp)
    tanks, mains, monitors = (inserts.get(n, []) for n in ("G_FLUEBEH1_TRF", "G_HAE_TRF", "G_GS"))
    check("liquid gas: container, device and monitor drawn once", len(tanks) == 1 and len(mains) == 1 and
          len(monitors) == 1 and "X_FLUE_HAE_GS" not in inserts, sorted(inserts))
    lines = [(e.dxf.start, e.dxf.end) for e in msp.query("LINE") if "G_ZEICHNEN_" in e.dxf.layer]
    if tanks and mains and monitors:
        tank, main, monitor = points(tanks[0]), points(mains[0]), points(monitors[0])
        bar_ends = [p["P2"] for p in map(points, inserts.get("G_VB", [])) if "P1" in p]

        def joined(a, b):
            return any(min(l[0].distance(a) + l[1].distance(b), l[0].distance(b) + l[1].distance(a)) < 0.01
                       for l in lines)

        check("liquid gas: the container's chain to the device's inlet", joined(tank["G_1"], main["G_1"]),
              (tank, main))
        check("liquid gas: the monitor on the device's outlet", main["G_2"].distance(monitor["G_1"]) < 0.01,
              (main, monitor))
        check("liquid gas: the row joined to the monitor's outlet",
              any(joined(b, monitor["G_2"]) for b in bar_ends), (bar_ends, monitor))
    # (the meter groups' own pipe pieces lie on the symbol layer)
    check("liquid gas lines closed", not open_line_ends(doc, "G_"), open_line_ends(doc, "G_"))
    # Sized as liquid gas (TRF 2012: 1.973 kg/m3, 25.3988 kWh/m3 at the standard state): exit 0.
    # By hand, the operating state at p Pa is (101325 + p) / 101325 x 273.15 / 288.15: 0.99472 at
    # 5000 Pa, 0.99379 at about 4900 Pa. The container's 50 mbar stage starts the house section
    # (5000 Pa), 40 kW, a distribution line: peak min(0.9 x 40, 0.4 x (40 - 40) + 40) = 36 kW,
    # V = 36 / (25.3988 x 0.99472) = 1.425 m3/h. Each meter line 20 kW, V = 20 / (25.3988 x 0.99379)
    # = 0.792 m3/h, a G2,5 (the least meter under TRF, Qmax 4 m3/h) losing 100 x (1.9607 / 0.784) x
    # (0.792 / (1.5 x 2.5))^2 + 30 = 41.17 Pa; the device's monitor for 40 / 25.3988 x sqrt(1.973 x
    # 0.99472 / 0.784) = 2.492 m3/h (two consumers): 2.5 m3/h, closing at 2.5 x 1.45 = 3.62 m3/h.
    # The gas heavier than air costs on a rise (rho_air 1.2929 x 273.15 / 288.15 = 1.2256 kg/m3;
    # propane at about 49 mbar 1.973 x 0.99379 = 1.9607 kg/m3): (1.9607 - 1.2256) x 9.81 = 7.212
    # Pa/m, the upper line 6.2 m from the row at 2200 to its heater at 8400 (44.7 Pa), the lower
    # 3.2 m (23.1 Pa), the house section 0.3 m down from the container (-2.2 Pa).
    cap = run("gas", "--set", "GAS_GASVERFAHREN=4", gas_dxf, os.path.join(out_root, "gas-liquid-capture"),
              installation=data + "/")
    log = os.path.join(out_root, "gas-liquid-capture", "errlog.txt")
    text = open(log, "rb").read().decode("utf-16") if os.path.exists(log) else ""
    check("liquid gas: captured and sized", cap.returncode == 0, (cap.returncode, cap.stderr[-600:], text[:800]))
    sized = os.path.join(out_root, "gas-liquid-capture", "Bemessung_Gas.txt")
    sizing = open(sized, "rb").read().decode("utf-16") if os.path.exists(sized) else ""
    sections = [r for r in (line.strip().split(";") for line in sizing.splitlines()) if len(r) == 16 and r[0].isdigit()]
    rise = (1.973 * (101325 + 4900) / 101325 * 273.15 / 288.15 - 1.2929 * 273.15 / 288.15) * 9.81
    state = lambda p: (101325 + p) / 101325 * 273.15 / 288.15
    check("liquid gas: the house section at 50 mbar", sections and sections[0][0] == "1" and
          abs(float(sections[0][15]) - 5000) < 1e-6 and abs(float(sections[0][5]) - 40) < 1e-6 and
          abs(float(sections[0][6]) - 36) < 1e-6 and abs(float(sections[0][7]) - 36 / (25.3988 * state(5000))) < 0.006 and
          float(sections[0][12]) > 0 and abs(float(sections[0][14]) + 0.3 * rise) < 0.01 * 0.3 * rise + 0.005,
          sections)
    check("liquid gas: meter lines by hand", len(sections) == 3 and
          all(abs(float(r[5]) - 20) < 1e-6 and abs(float(r[7]) - 20 / (25.3988 * state(4900))) < 0.006
              for r in sections[1:]) and
          any(abs(float(r[14]) - 6.2 * rise) < 0.01 * 6.2 * rise for r in sections[1:]) and
          any(abs(float(r[14]) - 3.2 * rise) < 0.01 * 3.2 * rise for r in sections[1:]), (sections, rise))
    monitor_rows = [line.strip().split(";") for line in sizing.splitlines() if line.strip().startswith("GS;")]
    check("liquid gas: the device's monitor 2.5 m3/h", monitor_rows and
          all(r[1] == "2.50" and r[2] == "1.45" and r[3] == "3.62" for r in monitor_rows), monitor_rows)
    meters = [line.split(";") for line in sizing.splitlines() if line.strip().startswith("Zähler;")]
    meter_loss = 100 * (1.973 * state(4900) / 0.784) * (20 / (25.3988 * state(4900)) / (1.5 * 2.5)) ** 2 + 30
    check("liquid gas: two meters G2,5 by hand", len(meters) == 2 and
          all(m[1].strip() == "Gaszähler G2,5" and abs(float(m[2]) - meter_loss) < 0.02 for m in meters),
          (meters, meter_loss))

# A liquid-gas plant: the container starts the network, its main shut-off device with flow monitor
# ("X_FLUE_HAE_GS", drawn as the house entry box "G_HAE_TRF" and the monitor "G_GS") stands in the
# pipe on to the riser; a thermal shut-off before each heater. The gas
# module captures and sizes it; by hand the house section carries 2 x 20 = 40 kW, each heater's
# section 20 kW, 20 / 8.819 = 2.268 m3/h.
r, gas_dxf, doc = draw("Gas_Tank")
if doc:
    msp = doc.modelspace()
    inserts = inserts_by_name(msp)
    check("liquid-gas plant drawn", len(inserts.get("G_FLUEBEH1_TRF", [])) == 1 and len(inserts.get("G_HAE_TRF", [])) == 1
          and len(inserts.get("G_GS", [])) == 1, sorted(inserts))
    check("liquid-gas plant lines closed", not open_line_ends(doc, "G_ZEICHNEN_"), open_line_ends(doc, "G_ZEICHNEN_"))
    cap = run("gas", gas_dxf, os.path.join(out_root, "gas-tank-capture"), installation=data + "/")
    log = os.path.join(out_root, "gas-tank-capture", "errlog.txt")
    text = open(log, "rb").read().decode("utf-16") if os.path.exists(log) else ""
    check("liquid-gas plant captured and calculated", cap.returncode == 0, (cap.returncode, cap.stderr[-400:], text[:800]))
    sized = os.path.join(out_root, "gas-tank-capture", "Bemessung_Gas.txt")
    sizing = open(sized, "rb").read().decode("utf-16") if os.path.exists(sized) else ""
    sections = [r for r in (line.strip().split(";") for line in sizing.splitlines()) if len(r) == 16 and r[0].isdigit()]
    check("liquid-gas house section 40 kW", sections and sections[0][0] == "1" and abs(float(sections[0][5]) - 40.0) < 1e-6,
          sections)
    check("liquid-gas heater sections by hand", len(sections) == 3 and
          all(abs(float(r[5]) - 20.0) < 1e-6 and abs(float(r[7]) - 20 / 8.819) < 0.006 for r in sections[1:]), sections)

# The same scheme whose group drawing lacks its bar: the row cannot be joined, the run is rolled
# back whole and nothing is written.
broken = tempfile.mkdtemp(prefix="brokenroot")
for name in os.listdir(root):
    if name != "Support":
        os.symlink(os.path.realpath(os.path.join(root, name)), os.path.join(broken, name))
os.makedirs(os.path.join(broken, "Support", "VexaroKDUI", "GasMeter"))
for name in os.listdir(os.path.join(root, "Support")):
    if name != "VexaroKDUI":
        os.symlink(os.path.realpath(os.path.join(root, "Support", name)), os.path.join(broken, "Support", name))
kdui = os.path.join(data, "Support", "VexaroKDUI")
for name in os.listdir(kdui):
    if name != "GasMeter":
        os.symlink(os.path.join(kdui, name), os.path.join(broken, "Support", "VexaroKDUI", name))
for name in os.listdir(os.path.join(kdui, "GasMeter")):
    target = os.path.join(broken, "Support", "VexaroKDUI", "GasMeter", name)
    if name != "EINROHR_ECK_GS_VERT.dxf":
        os.symlink(os.path.join(kdui, "GasMeter", name), target)
        continue
    group = ezdxf.readfile(os.path.join(kdui, "GasMeter", name))
    for e in list(group.modelspace().query("INSERT")):
        if e.dxf.name == "G_VB":
            group.modelspace().delete_entity(e)
    group.saveas(target)
bad_out = os.path.join(out_root, "bad-multi")
r = run("scheme", os.path.join(here, "Gas_Multi.scheme"), bad_out, installation=broken + "/")
check("multiple meter without its bar rolled back", r.returncode == 1 and "Das Schema konnte nicht gezeichnet werden" in r.stderr
      and not os.path.exists(bad_out), (r.returncode, r.stderr[-300:]))
# Without the group drawing at all the check refuses the scheme with the file's name, before drawing.
os.remove(os.path.join(broken, "Support", "VexaroKDUI", "GasMeter", "EINROHR_ECK_GS_VERT.dxf"))
r = run("scheme", os.path.join(here, "Gas_Multi.scheme"), bad_out, installation=broken + "/")
check("multiple meter without its group drawing refused", r.returncode == 3 and
      "Der Block der Gaszählergruppe fehlt: " in r.stderr and "EINROHR_ECK_GS_VERT.dwg" in r.stderr and
      not os.path.exists(os.path.join(bad_out, "Gas_Multi_Strangschema.dxf")), (r.returncode, r.stderr[-300:]))
shutil.rmtree(broken)

# A gas scheme without main shut-off device: refused, nothing written.
bad = os.path.join(out_root, "Gas_ohne_HAE.scheme")
with open(os.path.join(here, "Gas_Hand.scheme"), encoding="utf-8") as f:
    text = f.read()
with open(bad, "w", encoding="utf-8") as f:
    f.write(text.replace('"G_HAE"', '"G_AH"'))
r = run("scheme", bad, os.path.join(out_root, "bad-gas"))
check("gas without device refused", r.returncode == 3 and "Es fehlt eine Hauptabsperreinrichtung (HAE)." in r.stderr,
      (r.returncode, r.stderr))
check("gas without device nothing drawn", not os.path.exists(os.path.join(out_root, "bad-gas",
                                                                           "Gas_ohne_HAE_Strangschema.dxf")))

# Sewerage: the sewer connection left of stack 1, WCs on both stacks, a service opening on stack 1.
r, aw_dxf, doc = draw("Abwasser_Hand")
if doc:
    msp = doc.modelspace()
    inserts = {}
    for e in msp.query("INSERT"):
        inserts.setdefault(e.dxf.name, []).append(e)
    check("sewer connection", len(inserts.get("S_98", [])) == 1, sorted(inserts))
    if inserts.get("S_98"):
        check("sewer connection level", abs(inserts["S_98"][0].dxf.insert.y - 900) < 0.01, inserts["S_98"][0].dxf.insert)
    caps = inserts.get("S_RBL", [])
    check("vent caps", len(caps) == 2 and all(abs(c.dxf.insert.y - 10800) < 0.01 for c in caps),
          [c.dxf.insert for c in caps])
    openings = inserts.get("S_2", [])
    check("service opening", len(openings) == 1 and abs(openings[0].dxf.insert.y - 2340) < 0.01,
          [o.dxf.insert for o in openings])
    lines = [e for e in msp.query("LINE") if "_ZEICHNEN_" in e.dxf.layer]
    check("sewerage lines", lines and all(e.dxf.layer.startswith("S_") for e in lines),
          sorted({e.dxf.layer for e in lines}))
    for rec in records(doc, "VX_AW_TS"):
        check("VX_AW_TS items", len(rec) == 24, rec)
    check("drainage catalogue in the drawing",
          drawing_variables(doc).get("HERSTELLER_KATALOG1986") == "NORMAW", drawing_variables(doc))
    check("sewerage lines closed", not open_line_ends(doc, "S_ZEICHNEN_"), open_line_ends(doc, "S_ZEICHNEN_"))
    # The drainage module captures and sizes the drawn scheme. By hand (DIN 1986-100, K 0.5, WC DU 2.5
    # l/s): the collecting pipe to the sewer carries the five WCs, Qww = 0.5 x sqrt(12.5) = 1.768 l/s,
    # Qtot = 2.5 l/s (the largest single DU); stack 2 its three, Qww = 0.5 x sqrt(7.5) = 1.369 l/s.
    cap = run("drainage", aw_dxf, os.path.join(out_root, "drainage-capture"), installation=data + "/")
    check("drainage capture and sizing", cap.returncode == 0, cap.stdout + cap.stderr)
    log = os.path.join(out_root, "drainage-capture", "errlog.txt")
    text = open(log, "rb").read().decode("utf-16") if os.path.exists(log) else ""
    check("drainage without open ends", "Offenes Ende" not in text, text[:600])
    check("drainage stacks vented", "Hauptlüftung" not in text, text[:600])
    sized = os.path.join(out_root, "drainage-capture", "Bemessung_Abwasser.txt")
    sizing = open(sized, "rb").read().decode("utf-16") if os.path.exists(sized) else ""
    check("drainage sized", "Freispiegel, bemessen" in sizing, sizing[:400])
    flows = [(float(m.group(1)), float(m.group(2))) for m in re.finditer(r"Qww ([0-9.]+), Qtot ([0-9.]+) l/s", sizing)]
    check("drainage collecting pipe", any(abs(w - 0.5 * math.sqrt(12.5)) < 0.001 and abs(t - 2.5) < 1e-6
                                          for w, t in flows), flows)
    check("drainage stack 2", any(abs(w - 0.5 * math.sqrt(7.5)) < 0.001 for w, _ in flows), flows)
    check("drainage DN 100 throughout", sizing.count("DN 100") > 0 and "DN 0" not in sizing, sizing[:400])
    # The stacks are listed as vertical, not with the greatest number as their slope.
    check("drainage stacks vertical", "senkrecht" in sizing and "e+" not in sizing, sizing[:800])

# Sewerage without sewer connection: refused with the message.
with open(os.path.join(here, "Abwasser_Hand.scheme"), encoding="utf-8") as f:
    text = f.read()
bad = os.path.join(out_root, "Abwasser_ohne.scheme")
with open(bad, "w", encoding="utf-8") as f:
    f.write(text.replace('"S_98"', '"S_AW_WC"'))
r = run("scheme", bad, os.path.join(out_root, "bad-aw"))
check("sewerage without connection refused", r.returncode == 3 and "Es fehlt ein Kanalanschluss." in r.stderr,
      (r.returncode, r.stderr))

# The schemes of a project's workflow (`vxbatch scheme --workflow`): put into the project's
# elements by the extension module of the medium, drawn and checked; the project written back keeps
# them. Gas: the main shut-off device has no component data, so the check opens its dialog, which
# the batch run cancels (status 3). Sewerage, in an installation without the sewerage page: checked,
# its calculation run, not calculated (the drawn pipes end open at the symbols), status 3; with the
# shipped page the same project is calculated (status 0).
def project(kind):
    storeys = "".join('    Element { TYP = "3"; NR = "%d"; NAME = "%s"; EBENE_UNTEN = "%g"; EBENE_OBEN = "%g"; }\n' %
                      (n, name, 1.5 + 3 * n, 4.5 + 3 * n) for n, name in enumerate(["Keller", "Erdgeschoss", "Obergeschoss"]))
    return ('VexaroModulProjekt {\n VERSION = "1";\n Element {\n  TYP = "0";\n  NR = "0";\n  NAME = "Haus";\n'
            '  Element { TYP = "1"; NR = "1"; NAME = "Haus";\n   Element { TYP = "2"; NR = "1"; NAME = "BA 1";\n' +
            storeys + '   }\n  }\n  Element { TYP = "%d"; NR = "1"; NAME = "Strang A"; }\n'
            '  Element { TYP = "%d"; NR = "2"; NAME = "Strang B"; }\n }\n}\n' % (kind, kind))


# A copy of the installation without the sewerage page (the drainage module reads its material
# files from real folders, not links).
nopage = os.path.join(out_root, "aw-nopage")
shutil.copytree(data, nopage)
shutil.rmtree(os.path.join(nopage, "Support", "VexaroPlanungUI", "Symbol Toolbars", "Sanitaer", "Generator_Sewerage"))
for name, kind, module, blocks, message, installation in [
        ("Gas_Hand", 26, "NetGas", {"G_HAE", "X_UWH_V"}, "component dialog", data),
        ("Abwasser_Hand", 27, "NetAbwasser", {"S_98", "S_RBL"}, "the network was not calculated", nopage)]:
    tree = os.path.join(out_root, name + ".tree")
    with open(tree, "w", encoding="utf-8") as f:
        f.write(project(kind))
    target = os.path.join(out_root, name + "-workflow")
    r = run("scheme", "--workflow", tree, "--calculate", os.path.join(here, name + ".scheme"), target,
            installation=installation + "/")
    log = r.stdout + r.stderr
    check(name + " workflow status", r.returncode == 3 and message in r.stderr, log)
    check(name + " extension module", "Erweiterungsmodul geladen: " + module in log and "Schema gezeichnet" in log, log)
    dxf = os.path.join(target, name + "_Strangschema.dxf")
    drawn = {e.dxf.name for e in ezdxf.readfile(dxf).modelspace().query("INSERT")} if os.path.exists(dxf) else set()
    check(name + " workflow drawing", blocks <= drawn, sorted(drawn))
    written = os.path.join(target, name + ".tree")
    text = open(written, "rb").read().decode("utf-16") if os.path.exists(written) else ""
    check(name + " scheme in the project", re.search(module + r' \{\s*Version = "3";', text) is not None and
          text.count('NAME = "Strang A";') == 1 and text.count("StrangData {") == 2, text[:800])
    check(name + " project unchanged", open(tree, encoding="utf-8").read() == project(kind))
target = os.path.join(out_root, "Abwasser_Hand-shipped")
r = run("scheme", "--workflow", os.path.join(out_root, "Abwasser_Hand.tree"), "--calculate",
        os.path.join(here, "Abwasser_Hand.scheme"), target, installation=data + "/")
check("sewerage workflow with the shipped page", "Netz berechnet" in r.stdout and "not calculated" not in r.stderr,
      (r.returncode, r.stdout[-600:], r.stderr[-300:]))
# The gas scheme with its main shut-off device's component data and the catalogue's pipe systems:
# the workflow calculates the drawn network, and the gas module's reports reach errlog.txt with the
# position of the symbol each names (the missing flow monitor at the device in the basement, storey 0
# side 0; the missing thermal shut-offs at the heaters of storeys 1 and 2, side 1).
with open(os.path.join(here, "Gas_Hand.scheme"), encoding="utf-8") as f:
    text = f.read()
text = text.replace('BlockName = "G_HAE";\n\t\t\t\t\tHeight = "1000";',
                    'BlockName = "G_HAE";\n\t\t\t\t\tHeight = "1000";\n'
                    '\t\t\t\t\txData = "1001:VX_GAS_PRUEFUNG\\r\\n1000:HAE mit Bauteildaten";')
text = text.replace('CatManufacturer = "Normrohre Gas";',
                    'CatManufacturer = "Normrohre Gas";\n\t\tMaterialList = "Normrohre Gas#Gas#NORMGAS_ST#Gewinderohr M#NORMGAS|'
                    'Normrohre Gas#Gas#NORMGAS_WE#Wellrohr Edelstahl#NORMGAS";\n\t\tMatIndStarr = "0";\n\t\tMatIndFlex = "1";')
given = os.path.join(out_root, "Gas_Daten.scheme")
with open(given, "w", encoding="utf-8") as f:
    f.write(text)
target = os.path.join(out_root, "Gas_Daten-workflow")
r = run("scheme", "--workflow", os.path.join(out_root, "Gas_Hand.tree"), "--calculate", given, target,
        installation=data + "/")
log = os.path.join(target, "errlog.txt")
lines = open(log, "rb").read().decode("utf-16").splitlines() if os.path.exists(log) else []
check("gas workflow calculated", "xData" in text and "MaterialList" in text and r.returncode == 3 and
      "Fehler bei der Erfassung" not in r.stdout + r.stderr, (r.returncode, r.stderr[-300:]))
expected = [("Fehler", "Gasströmungswächter", "(Symbol: Geschoss 0, Strang 0, Seite 0, Symbol 0)"),
            ("Warnung", "Thermische Absperreinrichtung", "(Symbol: Geschoss 1, Strang 0, Seite 1, Symbol 0)"),
            ("Warnung", "Thermische Absperreinrichtung", "(Symbol: Geschoss 2, Strang 0, Seite 1, Symbol 0)")]
for kind, what, where in expected:
    check("gas report %s at %s" % (what, where),
          any(l.startswith(kind + ":") and what in l and l.endswith(where) for l in lines), lines)
# The scheme with its devices in the pipe, the same component data and pipe systems: calculated without
# an error, then labelled by the gas module, one label per section on the layer "TEXTE_GAS". By hand
# (TRGI 2018, the drawn pipe lines without the bends' 20 mm): section 1 from the main shut-off device
# to the tee 340 + 40 + 482 + 2260 = 3122 mm, peak 20 + (40 - 20) x 0.5 = 30 kW; section 2 to the upper
# heater 2960 + 690 + 580 + 482 = 4712 mm, 20 kW; section 3 to the lower one 690 + 580 + 482 = 1752 mm,
# 20 kW. The DN of each as the sizing listing of the same drawing (`vxbatch gas` above) gives it.
with open(os.path.join(here, "Gas_Inline.scheme"), encoding="utf-8") as f:
    text = f.read()
text = text.replace('BlockName = "G_HAE";\n\t\t\t\t\tHeight = "1000";',
                    'BlockName = "G_HAE";\n\t\t\t\t\tHeight = "1000";\n'
                    '\t\t\t\t\txData = "1001:VX_GAS_PRUEFUNG\\r\\n1000:HAE mit Bauteildaten";')
text = text.replace('CatManufacturer = "Normrohre Gas";',
                    'CatManufacturer = "Normrohre Gas";\n\t\tMaterialList = "Normrohre Gas#Gas#NORMGAS_ST#Gewinderohr M#NORMGAS|'
                    'Normrohre Gas#Gas#NORMGAS_WE#Wellrohr Edelstahl#NORMGAS";\n\t\tMatIndStarr = "0";\n\t\tMatIndFlex = "1";')
given = os.path.join(out_root, "Gas_Inline_Daten.scheme")
with open(given, "w", encoding="utf-8") as f:
    f.write(text)
target = os.path.join(out_root, "Gas_Inline_Daten-workflow")
r = run("scheme", "--workflow", os.path.join(out_root, "Gas_Hand.tree"), "--calculate", given, target,
        installation=data + "/")
check("gas workflow labelled", "xData" in text and "MaterialList" in text and r.returncode == 0 and
      "Netz berechnet" in r.stdout and "Netz beschriftet" in r.stdout, (r.returncode, r.stdout[-400:], r.stderr[-300:]))
dxf = os.path.join(target, "Gas_Hand_Strangschema.dxf")
labels = [e for e in ezdxf.readfile(dxf).modelspace().query("INSERT") if e.dxf.name.startswith("VX_GS_LEG_")] \
    if os.path.exists(dxf) else []
values = sorted(({a.dxf.tag: a.dxf.text for a in e.attribs} for e in labels), key=lambda v: v.get("VX_GS_LEG_NUMBER", ""))
check("gas section labels: one per section", len(labels) == 3 and all(e.dxf.layer == "TEXTE_GAS" for e in labels),
      [(e.dxf.name, e.dxf.layer) for e in labels])
listed = os.path.join(out_root, "gas-inline-capture", "Bemessung_Gas.txt")
listing = open(listed, "rb").read().decode("utf-16") if os.path.exists(listed) else ""
dns = {r[0]: r[3] for r in (line.strip().split(";") for line in listing.splitlines()) if len(r) == 16 and r[0].isdigit()}
for v, (number, metres, peak) in zip(values, [("1", 3.122, 30.0), ("2", 4.712, 20.0), ("3", 1.752, 20.0)]):
    check("gas label of section " + number, v.get("VX_GS_LEG_NUMBER") == "TS-Nr. " + number and
          abs(float(v.get("VX_GS_LEG_LENGTH", "nan")) - metres) < 0.006 and
          abs(float(v.get("VX_GS_DESIGN_LOAD_PEAK", "nan")) - peak) < 0.05 and
          dns.get(number) is not None and v.get("VX_GS_LEG_DN") == dns[number], (v, dns))
# The sewerage scheme with the catalogue's pipe system, drawn by the workflow with the shipped symbol
# page (its scheme engine reads its pages from the planning library's support folder). The workflow calculates the network, as the drainage
# module's batch road does: by hand (DIN 1986-100, K 0.5, WC DU 2.5 l/s) the collecting pipe to the
# sewer carries the five WCs, Qww = 0.5 x sqrt(12.5) = 1.768 l/s, Qtot 2.5 l/s, DN 100; stack 2
# its three, Qww = 0.5 x sqrt(7.5) = 1.369 l/s. Each stack's vent line with its cap over the roof
# is its main vent: no report, and the vent, a main vent on a single line joined to the stack's
# top, takes the larger of the stack's DN 100 and 40, DN 100.
with open(os.path.join(here, "Abwasser_Hand.scheme"), encoding="utf-8") as f:
    text = f.read()
text = text.replace('CatManufacturer = "Normrohre Abwasser";',
                    'CatManufacturer = "Normrohre Abwasser";\n\t\tMaterialList = "Normrohre Abwasser#DIN1986#NORMAW_PP#'
                    'PP-Rohr EN 1451#NORMAW";\n\t\tMatIndStarr = "0";\n\t\tMatIndFlex = "0";')
given = os.path.join(out_root, "Abwasser_Daten.scheme")
with open(given, "w", encoding="utf-8") as f:
    f.write(text)
target = os.path.join(out_root, "Abwasser_Daten-workflow")
r = run("scheme", "--workflow", os.path.join(out_root, "Abwasser_Hand.tree"), "--calculate", given, target,
        installation=data + "/")
check("sewerage workflow calculated", "MaterialList" in text and r.returncode == 0 and "Netz berechnet" in r.stdout,
      (r.returncode, r.stdout[-600:], r.stderr[-300:]))
sized = os.path.join(target, "Bemessung_Abwasser.txt")
sizing = open(sized, "rb").read().decode("utf-16") if os.path.exists(sized) else ""
flows = [(float(m.group(1)), float(m.group(2))) for m in re.finditer(r"Qww ([0-9.]+), Qtot ([0-9.]+) l/s", sizing)]
check("sewerage workflow collecting pipe", any(abs(w - 0.5 * math.sqrt(12.5)) < 0.001 and abs(t - 2.5) < 1e-6
                                               for w, t in flows) and "Freispiegel, bemessen" in sizing, sizing[:600])
check("sewerage workflow stack 2", any(abs(w - 0.5 * math.sqrt(7.5)) < 0.001 for w, _ in flows), flows)
check("sewerage workflow DN 100", sizing.count("DN 100") > 0 and "DN 0" not in sizing, sizing[:600])
log = os.path.join(target, "errlog.txt")
lines = open(log, "rb").read().decode("utf-16").splitlines() if os.path.exists(log) else []
check("sewerage workflow stacks vented", not any(l.strip() for l in lines) and "Hauptlüftung" not in sizing, lines)
vents = re.findall(r"Teilstrecke \d+: Leitungstyp (\d+), Medium 4, Lüftungsart (\d+), DN (\d+)", sizing)
check("sewerage workflow main vents", vents == [("1", "1", "100")] * 2, vents)
stacks = re.findall(r"Leitungstyp 3, Medium 17, Lüftungsart (\d+)", sizing)
check("sewerage workflow stacks on their main vent", len(stacks) == 5 and set(stacks) == {"1"}, stacks)
# The drainage module's section labels in the drawn scheme, filled with the sized values: the
# collecting pipe's Qww = 0.5 x sqrt(12.5) = 1.768 -> "Q(ww) 1.77 l/s", DN 100; stack 2's
# 0.5 x sqrt(7.5) = 1.369 -> "Q(ww) 1.37 l/s".
dxf = os.path.join(target, "Abwasser_Hand_Strangschema.dxf")
labels = [e for e in ezdxf.readfile(dxf).modelspace().query("INSERT") if e.dxf.name.startswith("VX_WW_LEG_DEFAULT_")]
values = [{a.dxf.tag: a.dxf.text for a in e.attribs} for e in labels]
check("sewerage section labels drawn", labels and all(e.dxf.layer == "TEXTE_AW" for e in labels) and
      all(v.get("VX_WW_LEG_NUMBER", "").startswith("TS-Nr. ") for v in values), values[:3])
check("sewerage label of the collecting pipe", any(v.get("VX_WW_FLOWRATE_WASTEWATER") == "Q(ww) 1.77 l/s" and
                                                   v.get("VX_WW_LEG_DN") == "DN 100" for v in values), values)
check("sewerage label of stack 2", any(v.get("VX_WW_FLOWRATE_WASTEWATER") == "Q(ww) 1.37 l/s" for v in values), values)
r = run("scheme", "--workflow", os.path.join(out_root, "Gas_Hand.tree"), "--net", "drainage",
        os.path.join(here, "Gas_Hand.scheme"), os.path.join(out_root, "bad-net"))
check("unknown --net", r.returncode == 2 and "heating, potable, gas or sewerage" in r.stderr, r.stderr)
r = run("scheme", "--workflow", os.path.join(out_root, "Gas_Hand.tree"), "--net", "sewerage",
        os.path.join(here, "Gas_Hand.scheme"), os.path.join(out_root, "other-net"))
check("gas scheme as sewerage refused", r.returncode == 1 and not os.path.exists(os.path.join(out_root, "other-net")),
      r.stderr)

shutil.rmtree(root)
sys.exit(1 if failed else 0)
