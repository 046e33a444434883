#!/usr/bin/env python3
"""`vxbatch scheme` on the heating fixture (boiler, main manifold, two risers
over three storeys, four radiators of 1800, 1200, 850 and 600 W, a
floor-heating manifold with 6 circuits), read by ezdxf and PIL: flow and
return as pairs on the heating layers, every radiator a block of its size
with its connection points and the "VEXARO" record (bytes built here from the
scheme's values), the floor-heating manifold's record in chunks, the heating
label records with their item counts, the main manifold's hydraulics, the
picture; the generator-less scheme refused. Arguments: the runner, an output
folder, the installation data folder."""
import os
import re
import shutil
import struct
import subprocess
import sys
import tempfile

import ezdxf
from PIL import Image

runner, out_root, data = sys.argv[1], sys.argv[2], sys.argv[3]
here = os.path.dirname(os.path.abspath(__file__))
shutil.rmtree(out_root, ignore_errors=True)
os.makedirs(out_root)

# An installation root: the data folder.
root = tempfile.mkdtemp(prefix="heatingroot")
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
# The shipped heating generator page: the boiler and the radiators stand on the
# floor, the manifold of floor heating at 400 mm.
assert os.path.exists(os.path.join(root, "Support", "vxbatch", "Symbol Toolbars", "Heizung", "Generator_Heating",
                                   "Generator_Heating.inf"))
env = dict(os.environ, VX_INSTALL_ROOT=root + "/")
failed = 0


def check(name, ok, detail=""):
    global failed
    if not ok:
        failed += 1
        print("FAIL", name, detail)


def run(*args):
    return subprocess.run([runner, "scheme", *args], env=env, capture_output=True, text=True)


def text(s, units):
    b = s.encode("utf-16-le")[:2 * (units - 1)]
    return b + b"\0" * (2 * units - len(b))


# The radiator record as the scheme states it (1106 bytes, little-endian).
def record(room, q, h, l, t=100, code="HGU"):
    b = text(room, 16) + text("Raum " + room, 64) + struct.pack("<ii", 20, q)
    b += text("Hersteller", 64) + text("22", 64) + text("Flach", 64)
    b += struct.pack("<iiiidd", h, t, l, 0, 0.0, 0.0) + text(code, 5) + text("", 16)
    b += text("", 16) + text("", 64) + text("", 16) + text("", 64) + text("", 16) + text("", 64)
    assert len(b) == 1106
    return b


RADIATORS = {"V_HK_0600_1200_100_HGU": record("0.01", 1800, 600, 1200), "V_HK_0600_0800_100_HGU": record("0.02", 1200, 600, 800),
             "V_HK_0500_0600_100_HGU": record("1.01", 850, 500, 600), "V_HK_0500_0400_100_HGU": record("1.02", 600, 500, 400)}

scheme = os.path.join(here, "data", "Heizung_Kessel.scheme")
out = os.path.join(out_root, "drawn")
r = run(scheme, out)
check("run", r.returncode == 0, r.stdout + r.stderr)
dxf = os.path.join(out, "Heizung_Kessel_Strangschema.dxf")
doc = ezdxf.readfile(dxf)
msp = list(doc.modelspace())

# Flow and return as pairs: every flow line has its return line beside it.
lines = {layer: [e for e in msp if e.dxftype() == "LINE" and e.dxf.layer == layer]
         for layer in ("H_ZEICHNEN_VL", "H_ZEICHNEN_RL")}
check("pipes drawn", len(lines["H_ZEICHNEN_VL"]) > 10 and len(lines["H_ZEICHNEN_RL"]) > 10,
      {k: len(v) for k, v in lines.items()})
check("no open ends", not doc.modelspace().query('INSERT[name=="Error"]'),
      [e.dxf.insert for e in doc.modelspace().query('INSERT[name=="Error"]')])
# The risers: vertical flow lines at the riser's first pipe x and return lines 100 to the right.
risers = {}
for layer, ls in lines.items():
    for e in ls:
        if abs(e.dxf.start.x - e.dxf.end.x) < 1e-6 and abs(e.dxf.start.y - e.dxf.end.y) > 1000:
            risers.setdefault(layer, set()).add(round(e.dxf.start.x, 3))
flow, ret = sorted(risers.get("H_ZEICHNEN_VL", ())), sorted(risers.get("H_ZEICHNEN_RL", ()))
pairs = [x for x in flow if any(abs(x + 100 - y) < 1e-6 for y in ret)]
check("riser pairs", len(pairs) == 2, (flow, ret))

# The radiators: blocks of their size with the record read back equal.
found = {}
for e in msp:
    if e.dxftype() == "INSERT" and e.dxf.name.startswith("V_HK_"):
        found[e.dxf.name] = e
check("radiator blocks", sorted(found) == sorted(RADIATORS), sorted(found))
# Each radiator 100 above its storey's floor ("HK_BODENABSTAND" not in the drawing: the tool's
# default): floors at 1500 + 2000 = 3500 and 3500 + 2800 = 6300.
heights = sorted(round(e.dxf.insert.y, 6) for e in found.values())
check("radiator heights", heights == [3600.0, 3600.0, 6400.0, 6400.0], heights)
for name, e in found.items():
    xd = e.get_xdata("VEXARO")
    chunks = [t.value for t in xd if t.code == 1004]
    check(name + " chunks", all(len(c) <= 127 for c in chunks) and len(chunks) == 9, [len(c) for c in chunks])
    check(name + " record", b"".join(chunks) == RADIATORS[name])
    check(name + " head", [t.value for t in xd][:5] == ["{", "Heizkörper", "Standard Bauteile", "HER", "}"],
          [t.value for t in xd][:6])
    tags = sorted(a.dxf.tag for a in e.attribs)
    check(name + " connection points", tags == ["RL_____K", "VL_____K"], tags)
    block = doc.blocks[name]
    outline = [p for p in block if p.dxftype() == "LWPOLYLINE"]
    h, l = int(name[5:9]), int(name[10:14])
    pts = outline[0].get_points("xy") if outline else []
    check(name + " size", outline and (min(p[0] for p in pts), max(p[0] for p in pts), max(p[1] for p in pts)) ==
          (-l // 2, l - l // 2, h), pts)
    # Supply at H (right, 40 below the top), return at G (right, 40 above the bottom).
    attdefs = {a.dxf.tag: a.dxf.insert for a in block if a.dxftype() == "ATTDEF"}
    check(name + " supply", abs(attdefs["VL_____K"].y - (h - 40)) < 1e-9, attdefs)
    check(name + " return", abs(attdefs["RL_____K"].y - 40) < 1e-9 and attdefs["RL_____K"].x == l - l // 2 + 70, attdefs)

# The floor-heating manifold of 6 circuits with its 224-byte record, no group -3 item.
fbh = [e for e in msp if e.dxftype() == "INSERT" and e.dxf.name == "FBHVVL06"]
check("floor heating manifold", len(fbh) == 1, len(fbh))
if fbh:
    xd = fbh[0].get_xdata("VEXARO")
    chunks = [t.value for t in xd if t.code == 1004]
    check("manifold chunks", [len(c) for c in chunks] == [127, 97], [len(c) for c in chunks])
    rec = b"".join(chunks)
    check("manifold circuits", struct.unpack_from("<i", rec, 208)[0] == 6)
    check("manifold no -3", all(t.code != -3 for t in xd))

# Label records with the item counts of the heating drawing (group 1001 included).
counts = {}
for e in msp:
    if e.xdata:
        for app in ("VX_HZ_BT", "VX_HZ_ANS", "VX_HZ_MAT", "VX_HZ_TS"):
            if app in e.xdata.data:
                counts.setdefault(app, set()).add(len(e.xdata.data[app]))
check("label records", counts == {"VX_HZ_BT": {12}, "VX_HZ_ANS": {4}, "VX_HZ_MAT": {8}, "VX_HZ_TS": {5}}, counts)
for e in msp:
    if e.xdata and "VX_HZ_TS" in e.xdata.data:
        code = e.xdata.data["VX_HZ_TS"][4].value
        # The first radiator's two connection sections of 2 bends each on one pipe: 4 in the second byte.
        check("bend code", struct.unpack("<I", struct.pack("<f", code))[0] == 0x55AA0400, code)
        break

# The main manifold: the group's flow pipe with its mixing valve and pump, the bypass tee on the return.
names = [e.dxf.name for e in msp if e.dxftype() == "INSERT" and e.dxf.layer == "H_SYMBOLE_"]
for n in ("H_MIXERVALVE_Armatur", "H_MIXER_Motor", "H_PUMP2", "H_731", "FIT_T", "X_KESSELKomponente_V"):
    check("manifold " + n, n in names, names)
mixer = [e for e in msp if e.dxftype() == "INSERT" and e.dxf.name == "H_MIXERVALVE_Armatur"]
if mixer:
    rec = b"".join(t.value for t in mixer[0].get_xdata("VEXARO") if t.code == 1004)
    check("mixing valve record", len(rec) == 40 and struct.unpack("<ddddi4s", rec) ==
          (343.15, 328.15, 0.3, 0.0, -1, b"\0\0\0\0"), rec)

im = Image.open(os.path.join(out, "Strangschema.png")).convert("RGB")
white = sum(n for n, c in im.getcolors(1 << 24) if c == (255, 255, 255))
check("picture", im.size == (1600, 1200) and white < im.size[0] * im.size[1], im.size)

# `vxbatch heating` on the drawn scheme: the catalogue classifies the drawn blocks (valves and the
# mixing valve named by their catalogue entries) and every radiator, the boiler and the
# floor-heating manifold meet their lines at their connection points: the capture's open-end
# markers (layer "Report" of the saved drawing) lie at none of them.
import math
hz = os.path.join(out_root, "heating")
# (the runner's own installation: the heating module needs the built material catalogues)
plain = {k: v for k, v in os.environ.items() if k != "VX_INSTALL_ROOT"}
h = subprocess.run([runner, "heating", dxf, hz], env=plain, capture_output=True, text=True)
said = h.stdout + h.stderr


def listing(name):
    path = os.path.join(hz, name)
    if not os.path.exists(path):
        return ""
    raw = open(path, "rb").read()
    return raw.decode("utf-16") if raw[:2] in (b"\xff\xfe", b"\xfe\xff") else raw.decode("utf-8", "replace")


# The capture joins the whole scheme: its net list names the manifold's valves among the sections,
# the generator list the boiler, the radiator list the four radiators, the sub-network list the
# floor-heating manifold with the values of its record (2500 W, 143.3 kg/h).
net = listing("Netzliste_Heizung.txt")
for name in ("Kugelhahn DN 25", "Dreiwege-Mischventil DN 20", "Heizungsumwälzpumpe", "Rückschlagventil DN 25"):
    check("heating classifies " + name, name in net, said)
check("heating generator listed", "Gas-Brennwertkessel" in listing("Erzeuger_Heizung.txt"), said)
consumers = [l for l in listing("Heizkoerper_Heizung.txt").splitlines() if l.startswith("HK ")]
check("heating radiators listed", sum("Heizkörper" in l for l in consumers) == 4 and
      not any("Fußbodenheizungsverteiler" in l for l in consumers), consumers)
check("heating manifold listed", re.search(r"Fußbodenheizungs-Verteiler, Anbindung -, Phi 2500 W, m 143\.30 kg/h",
                                           listing("Teilnetze_Heizung.txt")) is not None, listing("Teilnetze_Heizung.txt"))
# Each radiator keeps the heat rate of its scheme data (the records' empty handle items read as such).
rates = {}
for block in listing("Heizkoerper_Heizung.txt").split("\nHK ")[1:]:
    room = re.search(r'Raum "Raum Nr\. ([0-9.]+) ', block)
    rate = re.search(r"Q = ([0-9]+) W", block)
    if room and rate:
        rates[room.group(1)] = int(rate.group(1))
check("heating radiator heat rates", rates == {"0.01": 1800, "0.02": 1200, "1.01": 850, "1.02": 600}, rates)
check("heating has components", "Keine Netzbauteile" not in said, said)

# The scheme's catalogue ("CatId" NORMROHR, taken with its display text "Normrohre"), and its riser's
# 70/55 °C at the boiler, handed to the module before the capture: the pipes find their material,
# the network is designed and calculated, and the saved drawing keeps the catalogue.
check("scheme handed over", 'Strangschema übergeben: Katalog "NORMROHR", Erzeuger 70.0/55.0 °C' in said, said)
check("pipe material found", "Rohrmaterial nicht gefunden" not in said, said)
check("designed and calculated", "Auslegung: Auslegung_Heizung.txt" in said and
      "Bemessung: Bemessung_Heizung.txt" in said, said)
saved = ezdxf.readfile(os.path.join(hz, "Heizung_Kessel_Strangschema.dxf"))
records = {}
for o in saved.objects:
    if o.dxftype() == "DICTIONARY":
        for k, v in o.items():
            if k in ("HERSTELLER_HEIZUNG", "HERSTELLER_KATALOGNAME"):
                x = saved.entitydb[v] if isinstance(v, str) else v
                records[k] = [t.value for t in x.tags if t.code == 1]
check("catalogue kept", records == {"HERSTELLER_HEIZUNG": ["NORMROHR"], "HERSTELLER_KATALOGNAME": ["Normrohre"]}, records)
# Mass flows by hand: m = Q / (cp × (70 − 55 K)), cp of water at the mean 62.5 °C = 4186 J/(kg K)
# (reference tables give 4185 at 60 °C and 4187 at 65 °C; the module takes cp from its fluid
# table at the mean temperature): 1800 W → 1800 × 3600 / (4186 × 15) = 103.20 kg/h.
CP = 4186.0


def hand(q):
    return q * 3600.0 / (CP * 15.0)


check("hand value 1800 W", abs(hand(1800) - 103.20) < 0.005, hand(1800))
flows = {}
for block in listing("Heizkoerper_Heizung.txt").split("\nHK ")[1:]:
    room = re.search(r'Raum "Raum Nr\. ([0-9.]+) ', block)
    flow = re.search(r"Q = ([0-9]+) W, m = ([0-9.]+) kg/h", block)
    if room and flow:
        flows[room.group(1)] = (int(flow.group(1)), float(flow.group(2)))
for room, q in {"0.01": 1800, "0.02": 1200, "1.01": 850, "1.02": 600}.items():
    got = flows.get(room, (0, 0.0))
    check("radiator flow " + room, got[0] == q and abs(got[1] - hand(q)) < 0.03, (got, hand(q)))
# The risers' summed flows in the design: riser 1 carries 0.01 and 1.01 (2650 W), riser 2 carries
# 0.02, 1.02 and the floor-heating manifold (1200 + 600 + 2500 = 4300 W), the boiler's line all
# (6950 W); the manifold's record gives its 143.3 kg/h (by hand 143.33).
design = {}
for m in re.finditer(r"Vor-/Rücklauf, Vorlauf, Ebene \d+, [^,]+, [^,]+, m100 ([0-9.]+) kg/h, Q100 ([0-9.]+) W",
                     listing("Auslegung_Heizung.txt")):
    design.setdefault(float(m.group(2)), set()).add(round(float(m.group(1)), 3))
for q in (2650.0, 4300.0, 6950.0):
    got = design.get(q, set())
    check("summed flow %g W" % q, got and all(abs(m - hand(q)) < 0.05 for m in got), (got, hand(q)))
generator = listing("Erzeuger_Heizung.txt")
check("generator temperatures", "VL 70.0 °C, RL 55.0 °C" in generator and "Wärmestrom 6950 W" in generator, generator)
ends = [(a.dxf.insert.x, a.dxf.insert.y, e.dxf.name) for e in msp if e.dxftype() == "INSERT" and
        e.dxf.name.startswith(("V_HK_", "X_KESSEL", "FBHVVL")) for a in e.attribs]
check("heating connection points", len(ends) == 2 * 6, ends)
marked = ezdxf.readfile(os.path.join(hz, "Heizung_Kessel_Strangschema.dxf"))
marks = [e.dxf.insert for e in marked.modelspace() if e.dxftype() == "INSERT" and e.dxf.layer == "Report"]
for x, y, name in ends:
    check("heating " + name + " joined", all(math.hypot(m.x - x, m.y - y) > 1 for m in marks), (x, y))
# The main manifold's inline parts (shut-off valves, mixing valve, pump, check valve, tee): a pipe
# line ends at each of their ports in the drawn scheme, and the capture marks none of them open.
INLINE = ("H_701_Inline", "H_MIXERVALVE_Armatur", "H_PUMP2", "H_731", "FIT_T")
mixers = [e.dxf.insert for e in msp if e.dxftype() == "INSERT" and e.dxf.name == "H_MIXERVALVE_Armatur"]
check("manifold mixing valve", len(mixers) == 1, mixers)
mx = mixers[0].x if mixers else 0.0
near = [e for e in msp if e.dxftype() == "INSERT" and abs(e.ocs().to_wcs(e.dxf.insert).x - mx) < 300]
ports = [(e.dxf.name, a.dxf.tag, a.ocs().to_wcs(a.dxf.insert)) for e in near if e.dxf.name in INLINE
         for a in e.attribs if a.dxf.tag in ("P1", "P2", "P3")]
check("manifold parts drawn", {n for n, _, _ in ports} == set(INLINE), sorted({n for n, _, _ in ports}))
check("no palette valve at the manifold", not [e for e in near if e.dxf.name == "H_701"])
pipe_ends = [p for layer in lines.values() for e in layer for p in (e.dxf.start, e.dxf.end)]
for name, tag, at in ports:
    check("manifold %s %s on a pipe" % (name, tag), any(math.hypot(p.x - at.x, p.y - at.y) < 1e-6 for p in pipe_ends),
          (at.x, at.y))
    check("manifold %s %s joined" % (name, tag), all(math.hypot(m.x - at.x, m.y - at.y) > 1 for m in marks),
          (at.x, at.y))
# The floor-heating manifold's connection valves (shut-off in the flow, balancing valve in the
# return) sit in their lines: inline blocks along the line, both ports on a pipe end, no pipe
# bent aside to a port of a two-pipe palette block.
check("no palette shut-off valve", not [e for e in msp if e.dxftype() == "INSERT" and e.dxf.name == "H_701"])
fx = fbh[0].dxf.insert if fbh else None
valves = [e for e in msp if e.dxftype() == "INSERT" and e.dxf.name in ("H_701_Inline", "H_STRV") and fx and
          math.hypot(e.dxf.insert.x - fx.x, e.dxf.insert.y - fx.y) < 600]
check("manifold connection valves", sorted(e.dxf.name for e in valves) == ["H_701_Inline", "H_STRV"],
      [e.dxf.name for e in valves])
for e in valves:
    for a in e.attribs:
        at = a.dxf.insert
        check("connection valve %s %s on a pipe" % (e.dxf.name, a.dxf.tag),
              any(math.hypot(p.x - at.x, p.y - at.y) < 1e-6 for p in pipe_ends), (at.x, at.y))
near_fbh = [e for layer in lines.values() for e in layer if fx and
            min(math.hypot(p.x - fx.x, p.y - fx.y) for p in (e.dxf.start, e.dxf.end)) < 600]
slanted = [(e.dxf.start, e.dxf.end) for e in near_fbh if abs(e.dxf.start.x - e.dxf.end.x) > 1e-6 and
           abs(e.dxf.start.y - e.dxf.end.y) > 1e-6]
check("no slanted pipe at the floor-heating manifold", near_fbh and not slanted, slanted)
print("heating capture:", "open ends %d" % len(marks))

# A heating scheme without heat generator is refused by the check, nothing written.
with open(scheme, "rb") as f:
    body = f.read().decode("utf-16")
none = os.path.join(out_root, "none.scheme")
with open(none, "wb") as f:
    f.write(body.replace('BlockName = "X_KESSELKomponente_V";', 'BlockName = "H_701";').encode("utf-16"))
r = run(none, os.path.join(out_root, "none"))
check("no generator", r.returncode == 3 and "Es fehlt eine Kesselanlage oder eine Gastherme." in r.stderr,
      (r.returncode, r.stderr))
check("no generator no drawing", not os.path.exists(os.path.join(out_root, "none", "none_Strangschema.dxf")))

# The sheet in the edition with remarks and legend: the title block with the project's texts, the
# legend, the radiator labels with heat rate and mass flow (12.25 kg/h rounded half up to 12.3).
sheet_scheme = os.path.join(out_root, "sheet.scheme")
with open(sheet_scheme, "wb") as f:
    f.write(body.replace("1800:Hersteller:22:Flach:600:100:1200:0:0.000000", "1800:Hersteller:22:Flach:600:100:1200:0:12.250000")
            .encode("utf-16"))
project = os.path.join(here, "..", "..", "..", "examples", "Projektdaten.tree")
sheet_out = os.path.join(out_root, "sheet")
r = subprocess.run([runner, "scheme", "--project", project, sheet_scheme, sheet_out],
                   env=dict(env, VX_EDITION="TessaplanSmart"), capture_output=True, text=True)
check("sheet run", r.returncode == 0, r.stdout + r.stderr)
sheet = ezdxf.readfile(os.path.join(sheet_out, "sheet_Strangschema.dxf"))
inserts = [e for e in sheet.modelspace() if e.dxftype() == "INSERT"]
title = [e for e in inserts if e.dxf.name == "Schriftfeld_Handwerker"]
check("title block", len(title) == 1, [e.dxf.name for e in inserts])
attribs = {a.dxf.tag: a.dxf.text for a in title[0].attribs} if title else {}
check("title block texts", attribs.get("PROJEKT") == "Einfamilienhaus Lindenweg 7" and
      attribs.get("GEWERK") == "Trinkwasserinstallation kalt, warm und Zirkulation" and
      attribs.get("GEZ_DAT") == "16.12.2026" and attribs.get("GEZ_NAME") == "A. Beispiel", attribs)
legends = [e for e in inserts if e.dxf.name.startswith("*U")]
legend_texts = [t.dxf.text for e in legends for t in sheet.blocks[e.dxf.name].query("TEXT")]
check("legend", len(legends) == 1 and legend_texts.count("Legende") == 1, legend_texts)
# Each text of the legend once: the scheme names no catalogue list, so the rows hold no pipe systems.
check("legend texts once", len(legend_texts) == len(set(legend_texts)), legend_texts)
labels = [e for e in inserts if e.dxf.name == "Heizung_Heizkoerper_Handwerker"]
values = sorted((a.dxf.tag, a.dxf.text) for e in labels for a in e.attribs if a.dxf.tag in ("QHK+", "MS+"))
check("radiator labels", len(labels) == 4 and ("MS+", "12.3 kg/h") in values and
      [t for k, t in values if k == "QHK+"] == ["1200 W", "1800 W", "600 W", "850 W"], values)
# The bundled example names its pipe systems ("MaterialList"): the legend lists them without the
# heating module, the rigid default (0, "Cu-Rohr") once for supply and once for return.
example_out = os.path.join(out_root, "example")
r = subprocess.run([runner, "scheme", os.path.join(here, "..", "..", "..", "examples", "Heizung.scheme"), example_out],
                   env=dict(env, VX_EDITION="TessaplanSmart"), capture_output=True, text=True)
check("example sheet run", r.returncode == 0, r.stdout + r.stderr)
if r.returncode == 0:
    ex = ezdxf.readfile(os.path.join(example_out, "Heizung_Strangschema.dxf"))
    ex_texts = [t.dxf.text for e in ex.modelspace().query("INSERT") if e.dxf.name.startswith("*U")
                for t in ex.blocks[e.dxf.name].query("TEXT")]
    check("example legend names its pipe systems", ex_texts.count("Cu-Rohr") == 2, ex_texts)
pdf = subprocess.run(["pdftotext", os.path.join(sheet_out, "Strangschema.pdf"), "-"], capture_output=True, text=True)
check("sheet pdf", "Einfamilienhaus Lindenweg 7" in pdf.stdout and "Legende" in pdf.stdout, pdf.stdout[-400:])
# Quiet: no sheet.
quiet_out = os.path.join(out_root, "quiet")
r = run("--quiet", sheet_scheme, quiet_out)
check("quiet run", r.returncode == 0, r.stdout + r.stderr)
quiet = ezdxf.readfile(os.path.join(quiet_out, "sheet_Strangschema.dxf"))
check("quiet: no title block", not quiet.modelspace().query('INSERT[name=="Schriftfeld_Handwerker"]'))

shutil.rmtree(root)
print("passed" if not failed else f"{failed} failed")
sys.exit(1 if failed else 0)
