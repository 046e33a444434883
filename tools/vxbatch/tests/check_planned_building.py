#!/usr/bin/env python3
"""The generated building as a planner designs it (`fixturegen --building`), designed by
`vxbatch network`: the run ends with exit 0 and without error reports, and its figures against
hand-worked values. Two buildings:
 - 2 risers x 3 storeys x 2 wash basins: the utility's 4 bar reach the top storey (no booster, no
   pressure reducer); circulation pump, a balancing valve per circulation riser, a backflow
   preventer behind the meter and one behind the pump;
 - 1 riser x 3 storeys x 1 wash basin: captured and sized (no open end before the riser);
 - 12 risers x 20 storeys x 1 wash basin: two houses (ten risers and two), each with its house
   connection, circulation pump and a booster set of 45 m; pressure reducers on the twelve lowest
   storeys (cold and hot branch).
Peak flows (residential building, Q = 1.48 (sum Q)^0.19 - 0.94 l/s for sum Q >= 0.2 l/s, else
sum Q; a wash basin 0.07 l/s cold and 0.07 l/s hot):
 - small building, one cold riser: 3 x 2 x 0.07 = 0.42 l/s, 1.48 * 0.42^0.19 - 0.94:
   0.42^0.19 = exp(0.19 ln 0.42) = exp(-0.164830) = 0.848040, 1.255099 - 0.94 = 0.3151 l/s;
   house connection: 12 basins cold and hot, 1.68 l/s, 1.68^0.19 = exp(0.098574) = 1.103596,
   1.633322 - 0.94 = 0.6933 l/s;
 - tall building, one cold riser: 20 x 0.07 = 1.40 l/s, 1.40^0.19 = exp(0.063930) = 1.066018,
   1.577707 - 0.94 = 0.6377 l/s.
Pressures of the tall building (rho g, rho of cold water at 10 degC 1000.649 kg/m3 and of hot
water at 60 degC 983.414 kg/m3 from rho = 1002.045 - 0.1029905 T - 0.003698162 T^2 +
0.000003991053 T^3, g = 9.81 m/s2):
 - a storey of 3 m: cold 1000.649 * 9.81 * 3 = 29449 Pa, hot 983.414 * 9.81 * 3 = 28942 Pa;
 - the top storey 60 m above the house connection: 20 x 29449 = 588,982 Pa; the booster's
   45 m 1000.649 * 9.81 * 45 = 441,737 Pa; the static pressure at the top storey
   400,000 + 441,737 - 588,982 = 252,755 Pa, above the basin's minimum flow pressure of 1 bar;
 - at the lowest storey without a reducer (13th, 39 m): 400,000 + 441,737 - 13 x 29449 =
   458,900 Pa, below the 5 bar of the static pressure limit.
Usage: check_planned_building.py <fixturegen> <vxbatch> <work folder>"""
import math
import os
import shutil
import subprocess
import sys

import ezdxf

fixturegen, vxbatch, work = sys.argv[1:4]
os.makedirs(work, exist_ok=True)

# Reports that a sized design of this building must not have (errors and the design warnings of
# pressure, circulation and backflow that the earlier layout had).
FORBIDDEN = (
    "Unterschreitung des Mindestfließdrucks",
    "Fehlender Druck zur Dimensionierung",
    "Fehlende Umwälzpumpe",
    "Fehlende Pumpe",
    "Fehlender Rückflussverhinderer",
    "Überschreitung des Ruhedrucks",
    "Ausgangsdruck über dem Eingangsdruck",
    "Unterschreitung des Dampfdrucks",
    "Nichteinhaltung der 3-Liter-Regelung",
    "Fehlerhafte Dimensionierung",
)


def utf16_lines(path):
    with open(path, "rb") as f:
        raw = f.read()
    assert raw[:2] == b"\xff\xfe", path
    return raw[2:].decode("utf-16-le").splitlines()


def titles(errlog):
    """The first line of each report (reports are separated by an empty line)."""
    out, first = [], True
    for line in utf16_lines(errlog):
        if not line.strip():
            first = True
        elif first:
            out.append(line.strip())
            first = False
    return out


def design(risers, storeys, basins):
    name = f"planned_{risers}_{storeys}_{basins}"
    drawing = os.path.join(work, name + ".dxf")
    out = os.path.join(work, name + "-out")
    shutil.rmtree(out, ignore_errors=True)
    subprocess.run([fixturegen, "--building", str(risers), str(storeys), str(basins), drawing], check=True,
                   stdout=subprocess.DEVNULL)
    run = subprocess.run([vxbatch, "network", drawing, out], capture_output=True, text=True)
    assert run.returncode == 0, (name, run.returncode, run.stderr[-2000:])
    assert "errors; see errlog.txt" not in run.stderr + run.stdout, name
    assert "DN der gespeicherten Zeichnung geprüft" in run.stdout, name
    found = titles(os.path.join(out, "errlog.txt"))
    for t in found:
        assert not any(f in t for f in FORBIDDEN), (name, t)
    return out, os.path.join(out, os.path.basename(drawing)), found


def table(lines, header):
    start = next(i for i, line in enumerate(lines) if line.startswith(header)) + 1
    rows = []
    for line in lines[start:]:
        if not line or not line[0].isdigit():
            break
        rows.append(line.split("\t"))
    return rows


def peak(total):
    return total if total < 0.2 else 1.48 * total**0.19 - 0.94


def inserts(saved):
    doc = ezdxf.readfile(saved)
    assert not doc.audit().has_errors
    return list(doc.modelspace().query("INSERT"))


# The hand-worked values above, from the formula.
assert abs(peak(0.42) - 0.3151) < 5e-5 and abs(peak(1.68) - 0.6933) < 5e-5 and abs(peak(1.40) - 0.6377) < 5e-5

# The small building: only the material notes of the basins drawn without connection boxes.
out, saved, found = design(2, 3, 2)
assert set(found) == {"Waschtisch: Fehlerhafte Materialermittlung:"}, set(found)
names = [e.dxf.name for e in inserts(saved)]
assert names.count("TW_ZP") == 1 and names.count("TW_STRV") == 2, names
assert names.count("TW_RUECKFLUSSVERHINDERER") == 2, names
assert "TW_DEA" not in names and "TW_DRUCKMINDERER" not in names, names
peaks = table(utf16_lines(os.path.join(out, "Spitzendurchfluesse_Trinkwasser.txt")), "Anlage\tTeilstrecke")
flows = {(r[2], r[3]): float(r[5]) for r in peaks}
assert abs(flows[("1", "0.4200")] - 0.3151) <= 5e-5, flows
assert abs(float(peaks[0][5]) - 0.6933) <= 5e-5, peaks[0]

# A single riser: the heater's hot line reaches the riser's foot (it ended 50 mm short of it, two
# open ends, and the network was not captured).
design(1, 3, 1)

# The tall building: booster, reducers, the storeys' geodetic pressures.
out, saved, found = design(12, 20, 1)
refs = inserts(saved)
names = [e.dxf.name for e in refs]
assert names.count("TW_DRUCKMINDERER") == 12 * 2 * 12, names.count("TW_DRUCKMINDERER")
assert names.count("TW_HAUSANSCHLUSS") == 2 and names.count("TW_ZP") == 2 and names.count("TW_STRV") == 12, names
boosters = [e for e in refs if e.dxf.name == "TW_DEA"]
assert len(boosters) == 2
for booster in boosters:
    head = {a.dxf.tag: a.dxf.text for a in booster.attribs}
    assert float(head["FOERDERHOEHE"]) == 45.0, head
# Every reducer sits on one of the twelve lowest storeys (z = 300 + 3000 s mm).
assert all(3300 <= e.dxf.insert.z <= 36300 for e in refs if e.dxf.name == "TW_DRUCKMINDERER")
lines = utf16_lines(os.path.join(out, "results.txt"))
sections = table(lines, "Nr\tMedium\tLänge m")
storey = {"1": [], "2": []}
for r in sections:
    if r[1] in storey and r[6] == "3.000":
        storey[r[1]].append(int(r[7]))
assert "Anlagen: 2" in lines, "two installations"
assert len(storey["1"]) == 12 * 20 and len(storey["2"]) == 12 * 20, {k: len(v) for k, v in storey.items()}
assert set(storey["1"]) == {29449} and set(storey["2"]) == {28942}, storey
rho, g = 1002.045 - 0.1029905 * 10 - 0.003698162 * 100 + 0.000003991053 * 1000, 9.81
assert abs(rho - 1000.649) < 5e-4
top = 400000 + rho * g * 45 - 20 * 29449
assert abs(top - 252755) < 2 and top > 100000
assert 400000 + rho * g * 45 - 13 * 29449 < 500000
assert sum(line.strip() == "Maximale Höhe über Stranganfang:  60.00 m" for line in lines) == 2
peaks = table(utf16_lines(os.path.join(out, "Spitzendurchfluesse_Trinkwasser.txt")), "Anlage\tTeilstrecke")
risers = [float(r[5]) for r in peaks if r[2] == "1" and r[3] == "1.4000"]
# The 12 risers' feet and, per house, the main's piece to its last riser carry one riser's flow.
assert len(risers) == 12 + 2 and all(math.isclose(q, 0.6377, abs_tol=5e-5) for q in risers), risers
print("planned building: designed without errors")
