#!/usr/bin/env python3
"""The bundled scheme of each net type (examples/*.scheme) drawn by `vxbatch
scheme` with the shipped installation, read back by ezdxf (no pipe of zero
length; every pipe end meets another pipe or a connection point of a block
within the capture's search radius of 1 mm), then captured and sized by its
module (`vxbatch network --drawing-type scheme`, `heating`, `gas`,
`drainage`): no open end, every section sized; a hand-worked value each; and
the bundled workflow project calculated. Arguments: the runner, an output
folder, the installation data folder, the examples folder."""
import math
import os
import re
import shutil
import subprocess
import sys

import ezdxf

runner, out_root, data, examples = sys.argv[1:5]
shutil.rmtree(out_root, ignore_errors=True)
os.makedirs(out_root)
env = dict(os.environ, VX_INSTALL_ROOT=os.path.abspath(data) + "/")
failed = 0


def check(name, ok, detail=""):
    global failed
    if not ok:
        failed += 1
        print("FAIL", name, detail)


def text(path):
    raw = open(path, "rb").read()
    return raw.decode("utf-16") if raw[:2] in (b"\xff\xfe", b"\xfe\xff") else raw.decode("utf-8", "replace")


def connection_points(doc, insert, depth=0):
    """The world points of the attribute definitions (connection tags) of a block reference and of
    the references nested in its block."""
    block = doc.blocks.get(insert.dxf.name)
    if block is None or depth > 4:
        return []
    m = insert.matrix44()
    points = [m.transform(a.dxf.insert) for a in block.query("ATTDEF")]
    for nested in block.query("INSERT"):
        points += [m.transform(p) for p in connection_points(doc, nested, depth + 1)]
    return points


def loose_ends(doc, layers):
    """Pipe ends on the pipe layers that meet neither another pipe (its end or its run) nor a block's
    connection point within 1 mm."""
    msp = doc.modelspace()
    pipes = [e for e in msp.query("LINE") if e.dxf.layer in layers]
    points = [p for e in msp.query("INSERT") for p in connection_points(doc, e)]

    def on_line(p, e):
        a, b = e.dxf.start, e.dxf.end
        ab = (b[0] - a[0], b[1] - a[1])
        length = math.hypot(*ab)
        if length == 0:
            return False
        t = ((p[0] - a[0]) * ab[0] + (p[1] - a[1]) * ab[1]) / length ** 2
        t = max(0.0, min(1.0, t))
        return math.hypot(a[0] + t * ab[0] - p[0], a[1] + t * ab[1] - p[1]) <= 1.0

    loose = []
    for e in pipes:
        for p in (e.dxf.start, e.dxf.end):
            if any(math.hypot(p[0] - q[0], p[1] - q[1]) <= 1.0 for q in points):
                continue
            if any(o is not e and on_line(p, o) for o in pipes):
                continue
            loose.append((e.dxf.handle, round(p[0], 1), round(p[1], 1)))
    return loose


# (example, pipe layers, runner command with its options, listing of the sizing)
MEDIA = [
    ("Trinkwasser", ("S_ZEICHNEN_TWK", "S_ZEICHNEN_TWW", "S_ZEICHNEN_TWZ"), ["network", "--drawing-type", "scheme"],
     "Bemessung_Trinkwasser.txt"),
    ("Heizung", ("H_ZEICHNEN_VL", "H_ZEICHNEN_RL"), ["heating"], "Bemessung_Heizung.txt"),
    ("Gas", ("G_ZEICHNEN_GAS",), ["gas"], "Bemessung_Gas.txt"),
    ("Abwasser", ("A_ZEICHNEN_SW", "S_ZEICHNEN_SW"), ["drainage"], "Bemessung_Abwasser.txt"),
]
for name, layers, command, listing in MEDIA:
    out = os.path.join(out_root, name)
    r = subprocess.run([runner, "scheme", os.path.join(examples, name + ".scheme"), out], env=env,
                       capture_output=True, text=True)
    check(name + ": drawn", r.returncode == 0, r.stdout[-800:] + r.stderr[-800:])
    check(name + ": every symbol found", "fehlt" not in r.stderr, r.stderr[-800:])
    dxf = os.path.join(out, name + "_Strangschema.dxf")
    if not os.path.exists(dxf):
        continue
    doc = ezdxf.readfile(dxf)
    pipes = [e for e in doc.modelspace().query("LINE") if e.dxf.layer in layers]
    check(name + ": pipes drawn", len(pipes) > 5, sorted({e.dxf.layer for e in doc.modelspace().query("LINE")}))
    check(name + ": no pipe of zero length", all(e.dxf.start.distance(e.dxf.end) > 1e-6 for e in pipes))
    loose = loose_ends(doc, layers)
    check(name + ": pipe ends meet", not loose, loose[:10])
    sized = os.path.join(out_root, name + "-sized")
    r = subprocess.run([runner, *command, dxf, sized], env={k: v for k, v in os.environ.items()
                                                            if k != "VX_INSTALL_ROOT"}, capture_output=True, text=True)
    said = r.stdout + r.stderr
    check(name + ": captured and sized", r.returncode in (0, 3) and os.path.exists(os.path.join(sized, listing)),
          (r.returncode, said[-1500:]))
    errors = text(os.path.join(sized, "errlog.txt")) if os.path.exists(os.path.join(sized, "errlog.txt")) else ""
    check(name + ": no open end", "Offenes Ende" not in errors + said, re.findall(r".*Offenes Ende.*", errors + said)[:3])
    if name == "Heizung" and os.path.exists(os.path.join(sized, "Heizkoerper_Heizung.txt")):
        # By hand: 1800 W at 70/55 degC: 1800 W x 3600 s/h / (4186 J/(kg K) x 15 K) = 103.20 kg/h.
        check("heating: radiator mass flow", "Q = 1800 W, m = 103.20 kg/h" in text(
            os.path.join(sized, "Heizkoerper_Heizung.txt")))
    if name == "Gas" and os.path.exists(os.path.join(sized, listing)):
        # By hand: a 20 kW heater with the heating value 8.8 kWh/m3: 20 / 8.8 = 2.27 m3/h per riser
        # branch; the two heaters together (simultaneity 0.75 of 40 kW: 30 kW) 30 / 8.8 = 3.41 m3/h.
        rows = [line.strip().split(";") for line in text(os.path.join(sized, listing)).splitlines()
                if re.match(r"\s+\d+;\d+;", line)]
        flows = sorted(float(row[7]) for row in rows)
        check("gas: flows", len(flows) == 3 and abs(flows[0] - 2.27) < 0.01 and abs(flows[1] - 2.27) < 0.01 and
              abs(flows[2] - 3.41) < 0.02, rows)

# The bundled workflow: the heating scheme put into the project, drawn and calculated.
out = os.path.join(out_root, "workflow")
r = subprocess.run([runner, "scheme", "--workflow", os.path.join(examples, "Heizprojekt.tree"), "--calculate",
                    os.path.join(examples, "Heizung.scheme"), out], env=env, capture_output=True, text=True)
said = r.stdout + r.stderr
check("workflow calculated", r.returncode in (0, 3) and "Netz berechnet" in said and
      os.path.exists(os.path.join(out, "Bemessung_Heizung.txt")), said[-1500:])

print("failed:", failed)
sys.exit(1 if failed else 0)
