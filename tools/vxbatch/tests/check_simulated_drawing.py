#!/usr/bin/env python3
"""A user's drawing whose settings ask for the circulation simulation, through `vxbatch network`:
the example's saved house with TW_ZIRKSIMULATION set to 1 (its variable record, read and written by
ezdxf). The sizing listing then holds the simulated circulation (steps, norm, one simulated mass
flow per circulation flow path; the house's neutral pump has no head of its own, so the path is
reported as not supplied) and the flow path's temperature chart is a picture PIL opens; the saved
drawing still asks for the simulation.
Usage: check_simulated_drawing.py <vxbatch> <example output folder> <work folder>"""
import os
import shutil
import subprocess
import sys

import ezdxf
from PIL import Image

vxbatch, example, work = sys.argv[1], sys.argv[2], sys.argv[3]
shutil.rmtree(work, ignore_errors=True)
os.makedirs(work)


def simulation_record(doc):
    """The value record of TW_ZIRKSIMULATION: the object its name points to."""
    for d in doc.objects.query("DICTIONARY"):
        if "TW_ZIRKSIMULATION" in d:
            return d["TW_ZIRKSIMULATION"]
    raise AssertionError("no TW_ZIRKSIMULATION in the drawing")


def flag(doc):
    return [t.value for t in simulation_record(doc).tags if t.code == 90]


doc = ezdxf.readfile(f"{example}/Haus_Trinkwasser.dxf")
record = simulation_record(doc)
assert flag(doc) == [0], flag(doc)
record.reset([(70, 0), (90, 1)])
drawing = f"{work}/Haus_Simulation.dxf"
doc.saveas(drawing)

out = f"{work}/out"
run = subprocess.run([vxbatch, "network", drawing, out], capture_output=True, text=True)
# The house's reports (materials, the pump without a head of its own) give the warning status.
assert run.returncode in (0, 3), (run.returncode, run.stdout[-2000:], run.stderr[-2000:])


def utf16_lines(file):
    with open(f"{out}/{file}", "rb") as f:
        raw = f.read()
    assert raw[:2] == b"\xff\xfe", file
    return raw[2:].decode("utf-16-le").splitlines()


lines = utf16_lines("Bemessung_Trinkwasser.txt")
start = lines.index("Zirkulationssimulation")
assert lines[start + 1] == "Zirkulationsanlage\tSchritte\tNorm Pa\tausgeglichen", lines[start + 1]
steps = int(lines[start + 2].split("\t")[1])
assert steps >= 1, lines[start + 2]
assert lines[start + 3] == "Zirkulationsanlage\tFließweg\tṁ simuliert kg/s", lines[start + 3]
installation, path, flow = lines[start + 4].split("\t")
# The design leaves the neutral pump without a head of its own: the simulation reports the flow
# path as not supplied and its flow stays at the floor.
assert float(flow) < 1e-6, lines[start + 4]
assert any("Fehlende Versorgung mit Pumpendruck" in line for line in utf16_lines("errlog.txt"))
picture = f"{out}/Zirkulation_{installation}_Fliessweg_{path}.png"
with Image.open(picture) as im:
    assert im.size == (800, 500), im.size
assert flag(ezdxf.readfile(f"{out}/Haus_Simulation.dxf")) == [1]
print(f"simulated in {steps} steps, flow path {path}: {flow} kg/s")
