#!/usr/bin/env python3
"""The house whose shower line holds a flow divider with a balancing valve (kvs 3.0 m³/h at DN 12,
technical data 118) driving a ring to a second WC, sized by `vxbatch network`, read back by ezdxf
and from its sizing listing. Worked by hand from the listing's figures:
 - continuity at the ring's node: ring A's way minus the closure carries the WC's flow;
 - the loop: the losses of both ways (hPa, signed by flow) plus the valve's loss at the closure's
   flow, -a q|q|, equal the divider's through loss at its inlet flow, a Q_D², with
   a = 1000 hPa/bar * (3.6 s·m³/(h·l) / kvs)² * rho / 1000, rho = 999.70 kg/m³ at 10 °C;
 - the ring is solved (result 0), the divider and the management controller are listed as what
   they are, no frame class, and the divider's ring and through zetas stand in their sections;
 - the divider's reports stand in errlog.txt.
Usage: check_divider_ring.py <folder> [<drawing name> <folder of a reference run>]: the divider
drawn against the flow, and the saved drawing run once more, give the reference's listing."""
import math
import sys

import ezdxf

folder = sys.argv[1]
name = sys.argv[2] if len(sys.argv) > 2 else "house_divider_ring.dxf"
doc = ezdxf.readfile(f"{folder}/{name}")
auditor = doc.audit()
assert not auditor.has_errors, [str(e) for e in auditor.errors]
msp = doc.modelspace()
dividers = [e for e in msp.query("INSERT") if e.dxf.name.startswith("TW_STROEMUNGSTEILER")]
assert len(dividers) == 1, dividers
assert [a.dxf.tag for a in dividers[0].attribs] == ["P1", "P2", "P3", "P4"], dividers[0].attribs
# The divider's own record in the saved drawing: after its reserved value the ring and the through
# zeta of technical data 118.
own = [value for code, value in dividers[0].get_xdata("VX_TW_BT") if code == 1040]
assert own[1:3] == [1.5, 4.0], own


def dn_of(entity):
    """The DN of the pipe's connection record: the second 32-bit integer of "VX_TW_ANS"."""
    return [value for code, value in entity.get_xdata("VX_TW_ANS") if code == 1071][1]


closures = [e for e in msp if e.dxf.layer == "OG__S__ROHRE_TWR"]
assert len(closures) == 1, closures
ring_a = [e for e in msp.query("LINE") if e.dxf.layer == "OG__S__ROHRE_TWK"
          and abs(e.dxf.start.x - 6950) < 1e-6 and abs(e.dxf.start.y - 3050) < 1e-6]
assert len(ring_a) == 1, ring_a
assert dn_of(closures[0]) >= 12 and dn_of(ring_a[0]) == dn_of(closures[0])


def utf16_lines(file, where=folder):
    with open(f"{where}/{file}", "rb") as f:
        raw = f.read()
    assert raw[:2] == b"\xff\xfe", file
    return raw[2:].decode("utf-16-le").splitlines()


lines = utf16_lines("Bemessung_Trinkwasser.txt")
head = lines.index("Anlage\tTeilstrecke\tMedium\tRohrsystem\tLänge m\tDN\tdi mm\tQ l/s\tv m/s\tR Pa/m\tΣζ\tΔp Pa\tRohre")
rows = {}
for line in lines[head + 1:]:
    if not line:
        break
    fields = line.split("\t")
    for value in fields[4:12]:
        assert math.isfinite(float(value)), line
    for handle in fields[12].split():
        rows[handle] = fields


def flow(handle):
    return float(rows[handle][7])


def loss_hpa(handle):
    return float(rows[handle][11]) / 100.0


q_a, q_c = flow(ring_a[0].dxf.handle), flow(closures[0].dxf.handle)
wc = [e for e in msp.query("LINE") if e.dxf.layer == "OG__S__ROHRE_TWK"
      and abs(e.dxf.start.x - 6500) < 1e-6 and abs(e.dxf.start.y - 3100) < 1e-6]
inlet = [e for e in msp.query("LINE") if e.dxf.layer == "OG__S__ROHRE_TWK"
         and abs(e.dxf.start.x - 7000) < 1e-6 and abs(e.dxf.end.y - 2900) < 1e-6]
assert len(wc) == 1 and len(inlet) == 1, (wc, inlet)
assert abs(q_a - q_c - flow(wc[0].dxf.handle)) < 2e-4, (q_a, q_c, flow(wc[0].dxf.handle))

a = 1000.0 * (3.6 / 3.0) ** 2 * 999.70 / 1000.0  # hPa per (l/s)²
q_d = flow(inlet[0].dxf.handle)
target = a * q_d * q_d
loop = loss_hpa(ring_a[0].dxf.handle) + loss_hpa(closures[0].dxf.handle) - a * q_c * abs(q_c)
assert abs(loop - target) <= 0.01 * target + 0.5, (loop, target)

ring_row = lines[lines.index("Ringleitungen") + 2].split("\t")
assert ring_row[3] == "0" and 0 < int(ring_row[4]) <= 400 and float(ring_row[5]) < 1e-4, ring_row

listing = utf16_lines("Netzliste_Trinkwasser.txt")
assert not [line for line in listing if "Rahmen" in line], "a frame class is listed"
assert [line for line in listing if "TwVenturiDuese" in line], "the divider is not listed"
# The management controller: the shipped record 119 (its type "Artikel" makes class 127), drawn
# without connections, kept by the capture and listed as its own class.
controllers = [line.split("\t") for line in listing if "\tTwTWMSController\t" in line]
assert len(controllers) == 1, controllers
assert controllers[0][1:8] == ["INSERT", "127", "1988:119", "Trinkwasser-Management-Steuerung", "16", "0",
                               "TwTWMSController"], controllers[0]
# The divider's zetas into its sections (technical data 118): ring A's way 1.5 (the ring branch),
# its outlet's way to the shower 4.0 (the through path at DN 12).
outlet = [e for e in msp.query("LWPOLYLINE") if e.dxf.layer == "OG__S__ROHRE_TWK"
          and abs(e.get_points()[0][0] - 7000) < 1e-6 and abs(e.get_points()[0][1] - 3100) < 1e-6]
assert len(outlet) == 1, outlet
assert abs(float(rows[ring_a[0].dxf.handle][10]) - 1.5) < 1e-9, rows[ring_a[0].dxf.handle]
assert abs(float(rows[outlet[0].dxf.handle][10]) - 4.0) < 1e-9, rows[outlet[0].dxf.handle]
log = "\n".join(utf16_lines("errlog.txt"))
assert "Strömungsteiler: Hinweis neutrale Strömungsteiler:" in log, log
assert "nicht in Fließrichtung" not in log, log
if len(sys.argv) > 3:
    along = utf16_lines("Bemessung_Trinkwasser.txt", sys.argv[3])
    start = along.index(lines[head])
    mine = lines[head + 1:lines.index("", head)]
    theirs = along[start + 1:along.index("", start)]
    assert mine == theirs, (mine, theirs)
print("divider ring: split", q_a, q_c, "loop", loop, "hPa against", target, "hPa")
