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


def attdefs(layout, tags):
    for tag, x, y in tags:
        layout.add_attdef(tag, (x, y), dxfattribs={"height": 0})


def nested(doc, name, x0, y0, x1, y1, tags, cross=False):
    """A part drawn inside a symbol's drawing: its box and its connection points."""
    block = doc.blocks.new(name)
    box(block, x0, y0, x1, y1)
    if cross:
        block.add_line((x0, y0), (x1, y1))
        block.add_line((x0, y1), (x1, y0))
    attdefs(block, tags)


def place(msp, name, at, tags, rotation=0.0, scale=1.0):
    ref = msp.add_blockref(name, at, dxfattribs={"rotation": rotation, "xscale": scale, "yscale": scale})
    ref.add_auto_attribs({tag: "" for tag in tags})
    return ref


# The heat pump, drawn in its parts (a symbol page entry with `Explode = "1"`): the unit "X_WP"
# (400 x 600 on the insertion point, flow "VL1" and return "RL1" on its top), its flow rising
# through the circulating pump "H_PUMP2" (the symbol's own block, turned upright, 100 long at 25)
# and its return beside it, both up to 900, where the symbol's own points "VL1" and "RL1" end
# them. Where the main manifold brings its pump, the scheme takes the generator's out.
doc = ezdxf.new("R2000")
nested(doc, "X_WP", -200, 0, 200, 600, (("VL1", -100, 600), ("RL1", 100, 600)))
doc.blocks.get("X_WP").add_circle((0, 300), 120)
nested(doc, "H_PUMP2", -2, -1.5, 2, 1.5, (("P1", -2, 0), ("P2", 2, 0)))
msp = doc.modelspace()
place(msp, "X_WP", (0, 0), ("VL1", "RL1"))
msp.add_line((-100, 600), (-100, 700))
place(msp, "H_PUMP2", (-100, 750), ("P1", "P2"), 90.0, 25.0)
msp.add_line((-100, 800), (-100, 900))
msp.add_line((100, 600), (100, 900))
attdefs(msp, (("VL1", -100, 900), ("RL1", 100, 900)))
save(doc, symbols, "X_WP_V")

# The fresh-water station of a heating scheme, drawn in its parts: the station "X_FWS" (300 x
# 400, its heating flow "VL1" and return "RL1" on its lower edge) with a line from each down to
# the symbol's own points 100 below, where the riser side's lines meet them.
doc = ezdxf.new("R2000")
nested(doc, "X_FWS", -150, 0, 150, 400, (("VL1", -50, 0), ("RL1", 50, 0)), cross=True)
msp = doc.modelspace()
place(msp, "X_FWS", (0, 100), ("VL1", "RL1"))
msp.add_line((-50, 100), (-50, 0))
msp.add_line((50, 100), (50, 0))
attdefs(msp, (("VL1", -50, 0), ("RL1", 50, 0)))
save(doc, symbols, "X_TEZ_FWS_HS_V")

# The buffer tank between the main manifold's bars: drawn one unit high (the scheme inserts it
# at 1569.8587 times its unit, then fits it between the flow and the return bar), 0.2 wide, the
# insertion point in the middle of its foot; its flow ports "P1", "P2" on its top corners, its
# return ports "P3", "P4" on its foot's, where the bars are cut.
doc = ezdxf.new("R2000")
msp = doc.modelspace()
box(msp, -0.1, 0, 0.1, 1)
for y in (0.25, 0.5, 0.75):
    msp.add_line((-0.1, y), (0.1, y))
attdefs(msp, (("P1", -0.1, 1), ("P2", 0.1, 1), ("P3", -0.1, 0), ("P4", 0.1, 0)))
save(doc, symbols, "H_PUFFERSPEICHER")

# The apartment station with a floor-heating manifold, a catalogue drawing of the installation
# (a scheme names it by its path): 300 x 500 on its insertion point, three flow and three return
# points: first those towards its floor-heating manifold ("VL3", "RL3", their texts "HSW_FM" and
# "HRW_FM") on its upper edge, then those from the riser ("VL1", "RL1") on its lower edge and
# those towards the apartment's radiators ("VL2", "RL2") on its upper edge.
doc = ezdxf.new("R2000")
msp = doc.modelspace()
box(msp, -150, 0, 150, 500)
msp.add_line((-150, 250), (150, 250))
for tag, x, y, text in (("VL3", 50, 500, "HSW_FM"), ("RL3", 100, 500, "HRW_FM"), ("VL1", -100, 0, ""),
                        ("RL1", -50, 0, ""), ("VL2", -100, 500, ""), ("RL2", -50, 500, "")):
    msp.add_attdef(tag, (x, y), text=text, dxfattribs={"height": 0})
save(doc, os.path.join(SUPPORT, "Stations"), "WoSt_FBH")
