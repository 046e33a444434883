#!/usr/bin/env python3
"""Authors the symbol blocks the scheme-drawing tests draw: plain line
drawings in millimetres around the insertion point, symmetric in x so that a
mirrored block keeps its extents."""
import os
import sys

import ezdxf

ROOT = sys.argv[1] if len(sys.argv) > 1 else os.path.join(
    os.path.dirname(__file__), "..", "..", "..", "data", "Support", "VexaroKDUI", "Symbol Toolbars")


def block(folder, name, half_width, half_height, cross, tags=()):
    doc = ezdxf.new("R2000")
    msp = doc.modelspace()
    w, h = half_width, half_height
    for a, b in [((-w, -h), (w, -h)), ((w, -h), (w, h)), ((w, h), (-w, h)), ((-w, h), (-w, -h))]:
        msp.add_line(a, b)
    if cross:
        msp.add_line((-w, -h), (w, h))
        msp.add_line((-w, h), (w, -h))
    # Connection points on the lower edge: heating supply "VL", return "RL".
    for tag, x in tags:
        msp.add_attdef(tag, (x, -h), dxfattribs={"height": 0})
    path = os.path.join(ROOT, folder, "Symbols")
    os.makedirs(path, exist_ok=True)
    doc.saveas(os.path.join(path, name + ".dxf"))


# A valve as a bow tie, 200 mm wide; a heating consumer as a box, 300 mm wide.
block("Heizung", "H_701", 100, 50, True, (("VL1", -50), ("RL1", 50)))
block("Heizung", "H_VERBRAUCHER", 150, 100, False, (("VL1", -100), ("RL1", 100)))


# Label drawings of the installation's label folder, in text-height units
# (inserted at 125 for data blocks, 50 for riser headers).
def label(name, width, height, texts=(), tags=()):
    doc = ezdxf.new("R2000")
    msp = doc.modelspace()
    for a, b in [((0, 0), (width, 0)), ((width, 0), (width, height)), ((width, height), (0, height)),
                 ((0, height), (0, 0))]:
        msp.add_line(a, b)
    for text, x, y, h in texts:
        msp.add_text(text, dxfattribs={"insert": (x, y), "height": h})
    for tag, x, y, h in tags:
        msp.add_attdef(tag, (x, y), dxfattribs={"height": h})
    path = os.path.join(ROOT, "..", "..", "..", "VexaroKDUI", "Labels")
    os.makedirs(path, exist_ok=True)
    doc.saveas(os.path.join(path, name + ".dxf"))


# The installer's block under a heating outlet: 4 x 1.2, a fixed caption.
label("Heizung_Ausgang_Handwerker", 4, 1.2, texts=(("Ausgang", 0.3, 0.3, 0.6),))
# The heating riser header: 20 x 6, number and name below, temperatures above.
label("Heizung_Strang", 20, 6, tags=(("NR", 1, 1, 2), ("NAME", 5, 1, 2), ("VLT", 1, 3.5, 2), ("RLT", 10, 3.5, 2)))


# Drinking water: outlets as boxes with cold "KW" and hot "WW" points on their
# lower edge; the house connection's components as small horizontal boxes
# with an inlet and an outlet at their ends; the water heater's component
# block around a nested tank with cold, hot and circulation points on short
# lines at its top; the vent cap.
def potable(name, half_width, half_height, tags):
    block("Sanitaer", name, half_width, half_height, False, tags)


potable("S_WT", 150, 100, (("KW1", -50), ("WW1", 50)))
potable("S_DU", 200, 100, (("KW1", -50), ("WW1", 50)))
potable("S_WC", 150, 150, (("KW1", 0),))


def inline(name, half_width):
    doc = ezdxf.new("R2000")
    msp = doc.modelspace()
    w, h = half_width, 1.5
    for a, b in [((-w, -h), (w, -h)), ((w, -h), (w, h)), ((w, h), (-w, h)), ((-w, h), (-w, -h))]:
        msp.add_line(a, b)
    msp.add_attdef("KW1", (-w, 0), dxfattribs={"height": 0})
    msp.add_attdef("KW2", (w, 0), dxfattribs={"height": 0})
    path = os.path.join(ROOT, "Sanitaer", "Symbols")
    doc.saveas(os.path.join(path, name + ".dxf"))


# (The riser's circulation valves, thermostatic and static, are inline as the shut-off valve.)
for name in ("S_VALVE", "S_FILTER", "S_NONRETURN_VALVE_COMB", "S_HWZ_L", "S_HWZ_R", "S_VALVE_W_DRAIN", "S_WWZ", "WZ",
             "S_CONTROLVALVE_THST", "S_CONTROLVALVE_STAT"):
    inline(name, 2)


# The house connection's row of the other standards and of the smart edition, inline between
# "KW1" and "KW2" like the valves above, each as long as the row's spacing takes it (the
# distances of the row count from the insertion point, the next line from the outlet): the
# shut-off valve, filter and non-return valve, the pressure reducers alone or with their
# filter, the meters, and the pressure booster. A mark in the box tells each kind: a cross
# for a valve, a circle for a filter, a bar for a reducer, a triangle for a booster.
def row_part(name, half_width, mark):
    doc = ezdxf.new("R2000")
    msp = doc.modelspace()
    w, h = half_width, 2
    for a, b in [((-w, -h), (w, -h)), ((w, -h), (w, h)), ((w, h), (-w, h)), ((-w, h), (-w, -h))]:
        msp.add_line(a, b)
    r = min(w, h) * 0.8
    if mark == "valve":
        msp.add_line((-r, -r), (r, r))
        msp.add_line((-r, r), (r, -r))
    elif mark == "filter":
        msp.add_circle((0, 0), r)
    elif mark == "reducer":
        msp.add_line((0, -h), (0, h))
    elif mark == "booster":
        for a, b in [((-r, -r), (r, 0)), ((r, 0), (-r, r)), ((-r, r), (-r, -r))]:
            msp.add_line(a, b)
    msp.add_attdef("KW1", (-w, 0), dxfattribs={"height": 0})
    msp.add_attdef("KW2", (w, 0), dxfattribs={"height": 0})
    doc.saveas(os.path.join(ROOT, "Sanitaer", "Symbols", name + ".dxf"))


for name, half_width, mark in (("EN806_6_3_1", 4, "valve"), ("EN806_6_7_10", 7.5, "filter"),
                               ("EN806_6_6_5", 4, "valve"), ("EN806_6_3_12", 4, "reducer"),
                               ("SIA410_DRV", 5, "reducer"), ("EN806_FILTER_DRV", 4, "filter"),
                               ("SIA410_FILTER_DRV", 5, "filter"), ("SVGW_DEA", 16.01175, "booster"),
                               ("EN806_HWZ", 2, ""), ("EN806_HWZ_R", 2, ""), ("SIA410_HWZ_L", 2, ""),
                               ("SIA410_HWZ_R", 2, "")):
    row_part(name, half_width, mark)


# The water softener of the house connection's row: two vessels side by side (the resin column
# and the brine tank) between its inlet and outlet, 29.3333 long so that its inlet stands
# 14.66665 before its insertion point.
def softener(name):
    doc = ezdxf.new("R2000")
    msp = doc.modelspace()
    w, h = 14.66665, 6
    for a, b in [((-w, -h), (w, -h)), ((w, -h), (w, h)), ((w, h), (-w, h)), ((-w, h), (-w, -h)),
                 ((0, -h), (0, h)), ((-w, 0), (-w + 3, 0)), ((w - 3, 0), (w, 0))]:
        msp.add_line(a, b)
    msp.add_circle((w / 2, 0), 3)
    msp.add_attdef("KW1", (-w, 0), dxfattribs={"height": 0})
    msp.add_attdef("KW2", (w, 0), dxfattribs={"height": 0})
    doc.saveas(os.path.join(ROOT, "Sanitaer", "Symbols", name + ".dxf"))


softener("SVGW_EH")


# The house connection's supply start: a box around its one cold point, where
# the row's first line begins.
def supply_start(name):
    doc = ezdxf.new("R2000")
    msp = doc.modelspace()
    w, h = 2, 2
    for a, b in [((-w, -h), (w, -h)), ((w, -h), (w, h)), ((w, h), (-w, h)), ((-w, h), (-w, -h))]:
        msp.add_line(a, b)
    msp.add_line((-w, -h), (w, h))
    msp.add_attdef("KW1", (0, 0), dxfattribs={"height": 0})
    doc.saveas(os.path.join(ROOT, "Sanitaer", "Symbols", name + ".dxf"))


supply_start("TW_HAUSANSCHLUSS")


def heater(name):
    doc = ezdxf.new("R2000")
    tank = doc.blocks.new("X_SPEICHER")
    for a, b in [((-6, 0), (6, 0)), ((6, 0), (6, 16)), ((6, 16), (-6, 16)), ((-6, 16), (-6, 0))]:
        tank.add_line(a, b)
    # The tank carries the component's connection points where the
    # connection lines start, so the drawn tank is the captured heater.
    points = (("KW1", -4), ("WW1", 0), ("ZK1", 4))
    for tag, x in points:
        tank.add_attdef(tag, (x, 16), dxfattribs={"height": 0})
    msp = doc.modelspace()
    msp.add_blockref("X_SPEICHER", (0, 0)).add_auto_attribs({})
    # The tank's top as a line of its own: the connection lines start on it.
    msp.add_line((-6, 16), (6, 16))
    for tag, x in points:
        msp.add_line((x, 16), (x, 18))
        msp.add_attdef(tag, (x, 18), dxfattribs={"height": 0})
    doc.saveas(os.path.join(ROOT, "Sanitaer", "Symbols", name + ".dxf"))


heater("X_TEZKomponenteN_V2")


# The fresh-water station of a drinking-water scheme, drawn in its parts like the heater: the
# station "X_FWS_TW" (its heat exchanger as a zigzag) with its cold inlet "KW1" and hot outlet
# "WW1" on its top, short lines up to the symbol's own points.
def fresh_water_station(name):
    doc = ezdxf.new("R2000")
    station = doc.blocks.new("X_FWS_TW")
    for a, b in [((-6, 0), (6, 0)), ((6, 0), (6, 16)), ((6, 16), (-6, 16)), ((-6, 16), (-6, 0)),
                 ((-4, 3), (0, 13)), ((0, 13), (4, 3))]:
        station.add_line(a, b)
    points = (("KW1", -4), ("WW1", 4))
    for tag, x in points:
        station.add_attdef(tag, (x, 16), dxfattribs={"height": 0})
    msp = doc.modelspace()
    msp.add_blockref("X_FWS_TW", (0, 0)).add_auto_attribs({})
    for tag, x in points:
        msp.add_line((x, 16), (x, 18))
        msp.add_attdef(tag, (x, 18), dxfattribs={"height": 0})
    doc.saveas(os.path.join(ROOT, "Sanitaer", "Symbols", name + ".dxf"))


fresh_water_station("X_TEZ_FWS_HS_V")
# The vent cap above the riser's end, where its cold and hot points are.
def vent(name):
    doc = ezdxf.new("R2000")
    msp = doc.modelspace()
    for a, b in [((-2, 0), (2, 0)), ((2, 0), (0, 3)), ((0, 3), (-2, 0))]:
        msp.add_line(a, b)
    for tag in ("KW1", "WW1"):
        msp.add_attdef(tag, (0, 0), dxfattribs={"height": 0})
    doc.saveas(os.path.join(ROOT, "Sanitaer", "Symbols", name + ".dxf"))


vent("S_ENTL")


# The reducer between two pipes of another size or material: a trapezoid 4
# long, narrowing from 3 to 1.5, its ports "P1" and "P2" on the axis at the
# two ends (any medium), so the pipe it sits on is cut between them. The
# drinking-water, sewerage and heating schemes each load it from their own
# symbol folder.
def reducer(name, folder):
    doc = ezdxf.new("R2000")
    msp = doc.modelspace()
    w, wide, narrow = 2, 1.5, 0.75
    for a, b in [((-w, -wide), (-w, wide)), ((-w, wide), (w, narrow)), ((w, narrow), (w, -narrow)),
                 ((w, -narrow), (-w, -wide))]:
        msp.add_line(a, b)
    msp.add_attdef("P1", (-w, 0), dxfattribs={"height": 0})
    msp.add_attdef("P2", (w, 0), dxfattribs={"height": 0})
    doc.saveas(os.path.join(ROOT, folder, "Symbols", name + ".dxf"))


reducer("H_426", "Sanitaer")
reducer("H_426", "Heizung")


# The manifold fittings "VV_R01" ... "VV_R16" and "VV_L01" ... "VV_L16" (one
# to sixteen outlets; R and L for the two sides, drawn alike): a bar 30 above
# the insertion point with its two ends as ports "P1" (left) and "P2" (right),
# the inlet being the end the supply comes from, and the outlets 50 apart on
# stubs 40 long below it, tagged "XW" (any water medium: one block serves
# cold and hot water). Drawn turned by a half turn below the ceiling, the bar
# lies between the cold and the hot line and the outlets point up.
def manifold(letter, outlets):
    doc = ezdxf.new("R2000")
    msp = doc.modelspace()
    step, bar, drop = 50, 30, 40
    w = (outlets - 1) * step / 2 + step / 2
    msp.add_line((-w, bar), (w, bar))
    msp.add_attdef("P1", (-w, bar), dxfattribs={"height": 0})
    msp.add_attdef("P2", (w, bar), dxfattribs={"height": 0})
    for i in range(outlets):
        x = (i - (outlets - 1) / 2) * step
        msp.add_line((x, bar), (x, bar - drop))
        msp.add_attdef("XW%d" % (i + 1), (x, bar - drop), dxfattribs={"height": 0})
    path = os.path.join(ROOT, "..", "Fittings")
    os.makedirs(path, exist_ok=True)
    doc.saveas(os.path.join(path, "VV_%s%02d.dxf" % (letter, outlets)))


for letter in "RL":
    for n in range(1, 17):
        manifold(letter, n)


# The title block of a drawn scheme, in paper millimetres (inserted at the
# symbol scale): 180 x 50, its insertion point at the lower right corner;
# one cell per drawing text with its caption (2.5) left of or above the
# attribute (3.5), and two points spanning the box of the logo. A value
# runs to its cell's right edge; the sheet fits or shortens it there.
def title_block():
    doc = ezdxf.new("R2000")
    msp = doc.modelspace()
    w, h = 180, 50
    for a, b in [((-w, 0), (0, 0)), ((0, 0), (0, h)), ((0, h), (-w, h)), ((-w, h), (-w, 0)),
                 ((-w, 35), (0, 35)), ((-w, 27.5), (0, 27.5)), ((-w, 20), (0, 20)), ((-w, 10), (0, 10)),
                 ((-90, 10), (-90, 20)), ((-130, 35), (-130, h))]:
        msp.add_line(a, b)
    # caption, tag, caption position, attribute position
    rows = (("Firma", "FIRMA", (-128, 45.5), (-128, 38.5)), ("Projekt", "PROJEKT", (-178, 29.5), (-148, 29.5)),
            ("Gewerk", "GEWERK", (-178, 22), (-148, 22)), ("Gezeichnet", "GEZ_NAME", (-178, 13.5), (-148, 13.5)),
            ("Datum", "GEZ_DAT", (-88, 13.5), (-58, 13.5)), ("Bemerkungen", "BEMERKUNGEN", (-178, 3.5), (-148, 3.5)))
    for caption, tag, at, value in rows:
        msp.add_text(caption, dxfattribs={"insert": at, "height": 2.5})
        msp.add_attdef(tag, value, dxfattribs={"height": 3.5})
    msp.add_point((-178, 37))
    msp.add_point((-132, 48))
    path = os.path.join(ROOT, "..", "..", "..", "VexaroKDUI", "Labels")
    os.makedirs(path, exist_ok=True)
    doc.saveas(os.path.join(path, "Schriftfeld_Handwerker.dxf"))


# The installer's label of a radiator: room, heat output, mass flow and size.
def radiator_label():
    label("Heizung_Heizkoerper_Handwerker", 12, 4.4,
          tags=(("HERSTELLER_1", 0.3, 3.2, 0.8), ("QHK+", 0.3, 2.1, 0.8), ("MS+", 0.3, 1.0, 0.8),
                ("TYPMOD", 6.5, 2.1, 0.8), ("ABMESSUNGEN+", 6.5, 1.0, 0.8)))


# The installer's label of a floor-heating manifold: a caption and its room.
def manifold_label():
    label("Heizung_FBH-Verteiler_Handwerker", 8, 2.4, texts=(("FBH-Verteiler", 0.3, 1.3, 0.8),),
          tags=(("RAUM", 0.3, 0.3, 0.8),))


title_block()
radiator_label()
manifold_label()
