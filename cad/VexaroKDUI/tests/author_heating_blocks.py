#!/usr/bin/env python3
"""Authors the neutral blocks of the heating scheme: the heat generator and
the hydraulic components of the main manifold (symbol folder), the mixing
valve and its motor ("Hydraulics"), the floor-heating manifolds with 2 to 12
circuits ("PTManifolds"), and the radiator's valve, pump and backflow
preventer (the module's block folder). Plain line drawings in millimetres."""
import os
import sys

import ezdxf

DATA = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..", "..", "..", "data")
SUPPORT = os.path.join(DATA, "Support", "VexaroKDUI")


def box(msp, x0, y0, x1, y1):
    for a, b in [((x0, y0), (x1, y0)), ((x1, y0), (x1, y1)), ((x1, y1), (x0, y1)), ((x0, y1), (x0, y0))]:
        msp.add_line(a, b)


def save(doc, folder, name):
    os.makedirs(folder, exist_ok=True)
    doc.saveas(os.path.join(folder, name + ".dxf"))


symbols = os.path.join(SUPPORT, "Symbol Toolbars", "Heizung", "Symbols")

# The boiler: a box 400 wide and 600 high on its insertion point, supply
# "VL1" and return "RL1" on its top edge.
doc = ezdxf.new("R2000")
msp = doc.modelspace()
box(msp, -200, 0, 200, 600)
msp.add_line((-200, 0), (200, 600))
for tag, x in (("VL1", -100), ("RL1", 100)):
    msp.add_attdef(tag, (x, 600), dxfattribs={"height": 0})
save(doc, symbols, "X_KESSELKomponente_V")


# A component of a manifold pipe: a box along x with its ports "P1" and "P2"
# at its ends (any medium), inserted turned onto the vertical pipe.
def inline(folder, name, half_width, half_height=1.5, bypass=False):
    doc = ezdxf.new("R2000")
    msp = doc.modelspace()
    box(msp, -half_width, -half_height, half_width, half_height)
    msp.add_attdef("P1", (-half_width, 0), dxfattribs={"height": 0})
    msp.add_attdef("P2", (half_width, 0), dxfattribs={"height": 0})
    if bypass:
        msp.add_attdef("P3", (0, -half_height), dxfattribs={"height": 0})
    save(doc, folder, name)


for name in ("H_PUMP2", "H_731", "H_STRV", "H_SF", "H_701_Inline"):
    inline(symbols, name, 2)
hydraulics = os.path.join(SUPPORT, "Hydraulics")
inline(hydraulics, "H_MIXERVALVE_Armatur", 2, bypass=True)
doc = ezdxf.new("R2000")
# The motor beside the valve (inserted unturned, left of the pipe; the
# bypass P3 points right, to the return).
box(doc.modelspace(), -4, 1, -1.5, -1)
save(doc, hydraulics, "H_MIXER_Motor")

# Floor-heating manifolds: a bar 100 wide per circuit, 300 high, supply and
# return below its left end.
for n in range(2, 13):
    doc = ezdxf.new("R2000")
    msp = doc.modelspace()
    w = 100 * n
    box(msp, -w / 2, 0, w / 2, 300)
    for i in range(n):
        x = -w / 2 + 50 + 100 * i
        msp.add_line((x, 300), (x, 360))
    msp.add_attdef("VL1", (-w / 2 + 25, 0), dxfattribs={"height": 0})
    msp.add_attdef("RL1", (-w / 2 + 75, 0), dxfattribs={"height": 0})
    save(doc, os.path.join(SUPPORT, "PTManifolds"), "FBHVVL%02d" % n)

# The radiator's fittings, drawn along x from their left edge: the valve 40
# long, the pump 50, the backflow preventer 30.
blocks = os.path.join(DATA, "VexaroKDUI")
for name, length in (("HkVentil", 40), ("HkPump", 50), ("HkRfv", 30)):
    doc = ezdxf.new("R2000")
    msp = doc.modelspace()
    box(msp, 0, -8, length, 8)
    msp.add_line((0, -8), (length, 8))
    msp.add_line((0, 8), (length, -8))
    save(doc, blocks, name)
