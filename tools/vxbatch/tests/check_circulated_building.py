#!/usr/bin/env python3
"""The synthetic building of three risers whose circulation has a pump before the heater and a
balancing valve at the foot of every circulation riser, designed by `vxbatch network`, read back
by ezdxf and from its sizing listing:
 - the saved drawing holds the pump and the three valves;
 - the circulation has its pump: no "Fehlende Umwälzpumpe" in errlog.txt;
 - continuity: the three flow paths' mass flows add up to the flow of the section leaving the
   heater, the largest flow of the circulation;
 - the pump's head is the largest flow-path loss, h = Δp / (ρ·g), ρ = 983.20 kg/m³ at 60 °C
   (IAPWS-95), g = 9.81 m/s², within 0.01 m (the listing's two decimals; it counts 10 kPa to the
   metre, 2 % below ρ·g).
Usage: check_circulated_building.py <folder> <drawing name>"""
import sys

import ezdxf

folder, name = sys.argv[1], sys.argv[2]
doc = ezdxf.readfile(f"{folder}/{name}")
assert not doc.audit().has_errors
inserts = [e.dxf.name for e in doc.modelspace().query("INSERT")]
assert inserts.count("TW_ZP") == 1, inserts
assert inserts.count("TW_STRV") == 3, inserts


def utf16_lines(file):
    with open(f"{folder}/{file}", "rb") as f:
        raw = f.read()
    assert raw[:2] == b"\xff\xfe", file
    return raw[2:].decode("utf-16-le").splitlines()


assert not any("Fehlende Umwälzpumpe" in line for line in utf16_lines("errlog.txt"))
lines = utf16_lines("Bemessung_Trinkwasser.txt")


def table(header):
    start = lines.index(header) + 1
    rows = []
    for line in lines[start:]:
        if not line or not line[0].isdigit():
            break
        rows.append(line.split("\t"))
    return rows


sections = table("Zirkulationsanlage\tTeilstrecke\tMedium\tLänge m\tDN\tdi mm\tQ W\tṁ kg/s\tT ein °C\tT aus °C\tΔp Pa")
paths = table("Zirkulationsanlage\tFließweg\tṁ kg/s\tΔp Pa\tkv m3/h\tT Ende °C")
pumps = table("Zirkulationsanlage\tPumpe\tFörderhöhe m")
assert len(paths) == 3, paths
assert len(pumps) == 1, pumps
largest = max(float(r[7]) for r in sections)
total = sum(float(r[2]) for r in paths)
assert abs(total - largest) <= 3e-6, (total, largest)
worst = max(float(r[3]) for r in paths)
head = worst / (983.20 * 9.81)
assert abs(float(pumps[0][2]) - head) <= 0.01, (pumps[0][2], head)
assert head > 0.0
print(f"pump head {pumps[0][2]} m against {head:.4f} m, flow paths {total:.6f} kg/s")
