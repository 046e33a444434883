#!/usr/bin/env python3
"""`vxbatch scheme` on the hand-worked drinking-water scheme with one number
made bad at a time: each is refused with exit status 3 and one report in
errlog.txt that names the file, the record, the key and the value, and no
drawing is written; the good file and good edge values are drawn. Arguments:
the runner, an output folder, the installation data folder."""
import os
import shutil
import subprocess
import sys

runner, out_root, data = sys.argv[1], sys.argv[2], sys.argv[3]
here = os.path.dirname(os.path.abspath(__file__))
shutil.rmtree(out_root, ignore_errors=True)
os.makedirs(out_root)
env = dict(os.environ, VX_INSTALL_ROOT=os.path.abspath(data) + "/")
with open(os.path.join(here, "Trinkwasser_Hand.scheme"), encoding="utf-8") as f:
    good = f.read()

failed = 0


def check(name, ok, detail=""):
    global failed
    if not ok:
        failed += 1
        print("FAIL", name, detail)


def run(name, text):
    path = os.path.join(out_root, name + ".scheme")
    with open(path, "w", encoding="utf-8") as f:
        f.write(text)
    out = os.path.join(out_root, name)
    r = subprocess.run([runner, "scheme", "--quiet", path, out], env=env, capture_output=True, text=True)
    return r, path, out


# (case, text replaced, replacement, record named, key named, value named)
first_height = '\t\tName = "Kellergeschoss";\n\t\tHeight = "2600";'
cases = [
    ("storey height 0", first_height, first_height.replace("2600", "0"), "Storey 1", "Height", "0"),
    ("storey height nan", first_height, first_height.replace("2600", "nan"), "Storey 1", "Height", "nan"),
    ("storey height inf", first_height, first_height.replace("2600", "inf"), "Storey 1", "Height", "inf"),
    ("storey height 1e308", first_height, first_height.replace("2600", "1e308"), "Storey 1", "Height", "1e308"),
    ("storey height decimal comma", first_height, first_height.replace("2600", "2600,5"), "Storey 1", "Height",
     "2600,5"),
    # 2600 mm storey: floor build-up 2500 and the default slab of 200 end above its ceiling.
    ("levels out of order", '"2600";\n\t\tBodenaufbau = "150";', '"2600";\n\t\tBodenaufbau = "1900";\n\t\tAbhangdecke = "600";',
     "Storey 1", "Height", "2600"),
    ("symbol distance -1e300", 'SymbolDist = "0.300000"', 'SymbolDist = "-1e300"', "Settings", "SymbolDist", "-1e300"),
    ("symbol distance nan", 'SymbolDist = "0.300000"', 'SymbolDist = "nan"', "Settings", "SymbolDist", "nan"),
    ("symbol distance hex", 'SymbolDist = "0.300000"', 'SymbolDist = "0x1p-2"', "Settings", "SymbolDist", "0x1p-2"),
    ("riser pipe size negative", 'Dim = "28:22:15"', 'Dim = "28:-22:15"', "Settings / StrangMaterial", "Dim", "-22"),
    ("usage unit 1e9", '"S_DU";\n\t\t\t\t\tHeight = "1200";\n\t\t\t\t\tConsumUnitId = "2"',
     '"S_DU";\n\t\t\t\t\tHeight = "1200";\n\t\t\t\t\tConsumUnitId = "1e9"', "Storey 2 / Strang 2 / R / 0",
     "ConsumUnitId", "1e9"),
]
for name, old, new, record, key, value in cases:
    check(name + ": case applies", old in good, old)
    r, path, out = run(name.replace(" ", "_"), good.replace(old, new, 1))
    check(name + ": exit 3", r.returncode == 3, (r.returncode, r.stdout + r.stderr))
    log = os.path.join(out, "errlog.txt")
    text = open(log, encoding="utf-16").read() if os.path.exists(log) else ""
    lines = [line for line in text.splitlines() if line.strip()]
    check(name + ": one report", len(lines) == 1, lines)
    report = lines[0] if lines else ""
    for part in (os.path.basename(path), record + ":", '%s = "%s" refused' % (key, value)):
        check("%s: report names %s" % (name, part), part in report, report)
    check(name + ": nothing drawn", not any(f.endswith(".dxf") for f in os.listdir(out)) if os.path.isdir(out) else True)

# The good file and the edges of the ranges are drawn: 0.05 m and 5.0 m between symbols.
for name, text in (("good", good), ("symbol distance 0.05", good.replace('"0.300000"', '"0.05"')),
                   ("symbol distance 5.0", good.replace('"0.300000"', '"5.0"'))):
    r, path, out = run(name.replace(" ", "_"), text)
    check(name + ": drawn", r.returncode == 0 and os.path.exists(os.path.join(out, name.replace(" ", "_") +
                                                                             "_Strangschema.dxf")),
          (r.returncode, r.stdout + r.stderr))

print("failed:", failed)
sys.exit(1 if failed else 0)
