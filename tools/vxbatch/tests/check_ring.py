#!/usr/bin/env python3
"""The house with a ring line before the shower, sized by `vxbatch network`, read back by ezdxf and
from its sizing listing. The closure (1.2 m on the ring-closure layer) and the ring's other way
(0.6 m) share one DN of 12 or more in the saved drawing; the two ways carry the shower's cold
flow between them (continuity at the ring's node) and lose the same pressure (the loop equation);
every figure is finite; each hot flow path has an ejection and a permitted time."""
import math
import sys

import ezdxf

folder = sys.argv[1]

doc = ezdxf.readfile(f"{folder}/house_ring.dxf")
auditor = doc.audit()
assert not auditor.has_errors, [str(e) for e in auditor.errors]


def dn_of(entity):
    """The DN of the pipe's connection record: the second 32-bit integer of "VX_TW_ANS"."""
    longs = [value for code, value in entity.get_xdata("VX_TW_ANS") if code == 1071]
    return longs[1]


msp = doc.modelspace()
closures = [e for e in msp if e.dxf.layer == "OG__S__ROHRE_TWR"]
assert len(closures) == 1, closures
direct = [e for e in msp.query("LINE") if e.dxf.layer == "OG__S__ROHRE_TWK"
          and abs(e.dxf.start.x - 7000) < 1e-6 and abs(e.dxf.start.y - 3050) < 1e-6]
assert len(direct) == 1, direct
ring_dn = dn_of(closures[0])
assert ring_dn >= 12 and dn_of(direct[0]) == ring_dn, (ring_dn, dn_of(direct[0]))

with open(f"{folder}/Bemessung_Trinkwasser.txt", "rb") as f:
    raw = f.read()
assert raw[:2] == b"\xff\xfe", "not UTF-16LE with a byte-order mark"
lines = raw[2:].decode("utf-16-le").splitlines()
head = lines.index("Anlage\tTeilstrecke\tMedium\tRohrsystem\tLänge m\tDN\tdi mm\tQ l/s\tv m/s\tR Pa/m\tΣζ\tΔp Pa\tRohre")
rows = []
for line in lines[head + 1:]:
    if not line:
        break
    fields = line.split("\t")
    rows.append(fields)
    for value in fields[4:12]:
        assert math.isfinite(float(value)), line
by_pipe = {row[12]: row for row in rows}
ring = [row for row in rows if row[2] == "PWC-R"]
assert len(ring) == 2, ring
q_direct, q_closure = float(by_pipe[direct[0].dxf.handle][7]), float(by_pipe[closures[0].dxf.handle][7])
shower = float(by_pipe["D0"][7])  # the line from the ring's node to the shower
assert abs(q_direct - q_closure - shower) < 2e-4, (q_direct, q_closure, shower)
assert q_direct > 0 > q_closure, (q_direct, q_closure)
dp_direct, dp_closure = float(by_pipe[direct[0].dxf.handle][11]), float(by_pipe[closures[0].dxf.handle][11])
assert abs(abs(dp_direct) - abs(dp_closure)) <= 0.01 * abs(dp_direct) + 1, (dp_direct, dp_closure)

rings = lines.index("Ringleitungen")
assert lines[rings + 1] == "Anlage\tRing\tTeilstrecken\tErgebnis\tIterationen\tNorm\tZufluss l/s\tZuleitung l/s"
ring_row = lines[rings + 2].split("\t")
assert ring_row[3] == "0" and 0 < int(ring_row[4]) <= 400 and float(ring_row[5]) < 1e-4, ring_row
# The ring's only node feeds the shower: the ring takes the shower's cold flow, and so does its feed.
assert abs(float(ring_row[6]) - shower) < 1e-4 and abs(float(ring_row[7]) - shower) < 1e-4, (ring_row, shower)

ejection = lines.index("Ausstoßzeiten")
assert lines[ejection + 1] == "Anlage\tFließweg\tVerbraucher\tPrüftemperatur °C\tAusstoßzeit s\tzulässig s"
# The block ends at the first empty line (the circulation's block follows).
block = lines[ejection + 2:]
times = [line.split("\t") for line in block[:block.index("")] if line] if "" in block else [line.split("\t") for line in block if line]
assert len(times) == 3, times  # shower, wash basin, kitchen sink
for row in times:
    assert math.isfinite(float(row[4])) and float(row[4]) >= 0 and float(row[5]) > 0, row
print("ring DN", ring_dn, "split", q_direct, q_closure, "loss", dp_direct, dp_closure)

# The same house with a water meter in the ring: the ring check names the meter and the ring is
# not split (its result stays "not solved", code 2).
if len(sys.argv) > 2:
    fault = sys.argv[2]
    with open(f"{fault}/errlog.txt", "rb") as f:
        log = f.read()[2:].decode("utf-16-le")
    assert "Wasserzähler Q3 = 4 m³/h: Unzulässiges Bauteil in Ringleitung:" in log, log
    assert "Dieses Bauteil ist für den Einsatz innerhalb einer Ringleitung nicht vorgesehen." in log, log
    with open(f"{fault}/Bemessung_Trinkwasser.txt", "rb") as f:
        listing = f.read()[2:].decode("utf-16-le").splitlines()
    row = listing[listing.index("Ringleitungen") + 2].split("\t")
    assert row[3] == "2" and row[4] == "0", row
    print("meter in the ring reported; ring not split")
