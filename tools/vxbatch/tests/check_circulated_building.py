#!/usr/bin/env python3
"""The synthetic building of three risers whose circulation has a pump before the heater and a
balancing valve at the foot of every circulation riser, designed by `vxbatch network`, read back
by ezdxf and from its sizing listing:
 - the saved drawing holds the pump and the three valves;
 - the circulation has its pump: no "Fehlende Umwälzpumpe" in errlog.txt;
 - continuity: the three flow paths' mass flows add up to the flow of the section leaving the
   heater, the largest flow of the circulation;
 - each valve's set kv is at least its required kv, its loss is worked with the set kv, and each
   path's residual is its gap to the worst; a path more than 1 % below the worst is reported;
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
paths = table("Zirkulationsanlage\tFließweg\tṁ kg/s\tΔp Pa\tkv soll m3/h\tEinstellung\tkv m3/h\tΔp Ventil Pa\t"
              "Rest Pa\tT Ende °C")
pumps = table("Zirkulationsanlage\tPumpe\tFörderhöhe m")
assert len(paths) == 3, paths
assert len(pumps) == 1, pumps
largest = max(float(r[7]) for r in sections)
total = sum(float(r[2]) for r in paths)
assert abs(total - largest) <= 3e-6, (total, largest)
worst = max(float(r[3]) for r in paths)
# Each valve is set to the next more open catalogue step (its kv at least the required one), and
# each path's residual is its gap below the worst path.
# The valve's loss is worked with its setting's kv: dp = 1e5 (rho/1000) (V/kv)^2, V = m/rho 3600 m3/h,
# rho 984.5 kg/m3 (IAPWS-95 near the returns' 55-60 degC; the spread is below 0.2 %).
for r in paths:
    if r[4] != "-":
        assert float(r[6]) >= float(r[4]) - 5e-4, r
        volume = float(r[2]) / 984.5 * 3600.0
        dp = 1e5 * 0.9845 * (volume / float(r[6])) ** 2
        assert abs(float(r[7]) - dp) <= 0.005 * dp + 0.1, (r, dp)
    # Both losses are printed to 0.05 Pa.
    assert abs(float(r[8]) - (worst - float(r[3]))) <= 0.1 + 1e-9, r
# The paths left more than 1 % below the worst by the catalogue's steps are reported, once each,
# with the final losses; the others are not.
errors = "\n".join(utf16_lines("errlog.txt"))
for r in paths:
    said = f"Der Fließweg {r[1]} kann mit den Einstellungen der Armatur nicht abgeglichen werden"
    expected = 1 if worst - float(r[3]) > 0.01 * worst + 0.1 else 0
    assert errors.count(said) == expected, (r, errors.count(said))
    if expected:
        assert f"Druckverlust {r[3]} Pa, ungünstigster Fließweg {worst:.1f} Pa" in errors, r
head = worst / (983.20 * 9.81)
assert abs(float(pumps[0][2]) - head) <= 0.01, (pumps[0][2], head)
assert head > 0.0
print(f"pump head {pumps[0][2]} m against {head:.4f} m, flow paths {total:.6f} kg/s")
