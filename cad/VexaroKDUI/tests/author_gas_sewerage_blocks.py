#!/usr/bin/env python3
"""Authors the gas and sewerage symbol blocks and the gas meter group blocks
that the scheme drawings insert: plain line drawings in millimetres around the
insertion point, gas connection points ("G_1" or "P1" the inlet, "P2" the
outlet) as attribute definitions. Argument: the support folder of the plug-in."""
import itertools
import os
import sys

import ezdxf

ROOT = sys.argv[1] if len(sys.argv) > 1 else os.path.join(
    os.path.dirname(__file__), "..", "..", "..", "data", "Support", "VexaroKDUI")


def box(path, name, w, h, cross=False, tags=()):
    doc = ezdxf.new("R2000")
    msp = doc.modelspace()
    for a, b in [((-w, -h), (w, -h)), ((w, -h), (w, h)), ((w, h), (-w, h)), ((-w, h), (-w, -h))]:
        msp.add_line(a, b)
    if cross:
        msp.add_line((-w, -h), (w, h))
        msp.add_line((-w, h), (w, -h))
    for tag, x, y in tags:
        msp.add_attdef(tag, (x, y), dxfattribs={"height": 0})
    os.makedirs(path, exist_ok=True)
    doc.saveas(os.path.join(path, name + ".dxf"))


gas = os.path.join(ROOT, "Symbol Toolbars", "Gas", "Symbols")
# The gas pipe meets a symbol at its "G_" points, which the gas module takes
# as connection points too, so no "P" point lies on one (two points at one
# place would leave one of them open).
# The main shut-off device starts the network: its one point.
box(gas, "G_HAE", 60, 60, True, (("G_1", 0, -60),))
# The main shut-off device of a liquid-gas plant stands in the pipe from the
# container (which starts the network): in and out.
box(gas, "X_FLUE_HAE_GS", 60, 60, True, (("G_1", -60, 0), ("G_2", 60, 0)))
# Devices in the pipe: the run passes through them, in on one side, out on
# the other.
for name in ("G_AH", "G_GS", "G_DRG", "G_DRG_GS", "G_AH_TAE", "G_AH_GS"):
    box(gas, name, 60, 60, True, (("G_1", -60, 0), ("G_2", 60, 0)))
# The corner valves: in from the side, out downwards.
for name in ("G_AEH", "G_AEH_TAE", "G_AEH_GS"):
    box(gas, name, 60, 60, True, (("G_1", -60, 0), ("G_2", 0, -60)))
# The meters: both sockets on top, "P1" left, "P2" right.
box(gas, "G_GZE", 150, 150, False, (("P1", -100, 150), ("P2", 100, 150)))
box(gas, "G_GZZ", 150, 150, False, (("P1", -100, 150), ("P2", 100, 150)))
box(gas, "X_UWH_V", 200, 300, False, (("G_1", 0, -300),))
# The liquid-gas container starts the network: its one point, on the side
# towards the riser (the block is mirrored on the right of a riser).
box(gas, "G_FLUEBEH1_TRF", 400, 250, False, (("G_1", 400, 0),))

sewer = os.path.join(ROOT, "Symbol Toolbars", "Sanitaer", "Symbols")
# The sewer connection and the vent cap end their pipe at the insertion point;
# the service opening sits in the stack, its ports below and above.
box(sewer, "S_98", 150, 150, True, (("P1", 0, 0),))
box(sewer, "S_RBL", 60, 40, False, (("P1", 0, 0),))
# (inserted at the half symbol scale, 25 in millimetre drawings).
box(sewer, "S_2", 2, 3.2, True, (("P1", 0, -3.2), ("P2", 0, 3.2)))
box(sewer, "S_28", 80, 80)
# A WC of the sewerage scheme: its waste point "SW_1" on the lower edge (the
# drainage module takes waste points named "SW_").
box(sewer, "S_AW_WC", 150, 150, False, (("SW_1", 0, -150),))

# The meter groups: pipe form, corner or ceiling connection, shut-off kind,
# regulator, second valve; the vertical forms are corner ones.
# A group of a multiple meter also holds its piece of the row's inlet bar
# "G_VB" (ports "P1" left, "P2" right, "P3" up to the meter) and the meter
# "G_GZE" with its points; the group's "P1" is its inlet, "P2" its outlet.
meters = os.path.join(ROOT, "GasMeter")
# The points' texts so small that the groups' extents are their boxes: the
# row's bars then meet end to end.
TINY = 1e-6
FRAME = "RAHMEN_GASZAEHLER"


def group(name, w, h, inlet, outlet):
    doc = ezdxf.new("R2000")
    bar = doc.blocks.new("G_VB")
    bar.add_line((-w, 0), (w, 0))
    for tag, x, y in (("P1", -w, 0), ("P2", w, 0), ("P3", 0, 0)):
        bar.add_attdef(tag, (x, y)).dxf.height = TINY
    meter = doc.blocks.new("G_GZE")
    for a, b in [((-100, -150), (100, -150)), ((100, -150), (100, 150)), ((100, 150), (-100, 150)),
                 ((-100, 150), (-100, -150))]:
        meter.add_line(a, b)
    for tag, x, y in (("P1", -100, 150), ("P2", 100, 150)):
        meter.add_attdef(tag, (x, y)).dxf.height = TINY
    msp = doc.modelspace()
    # The group's frame on a layer of its own: drawn, not a pipe of the network.
    doc.layers.add(FRAME)
    for a, b in [((-w, -h), (w, -h)), ((w, -h), (w, h)), ((w, h), (-w, h)), ((-w, h), (-w, -h))]:
        msp.add_line(a, b, dxfattribs={"layer": FRAME})
    for nested, at, tags in (("G_VB", (0, -h), ("P1", "P2", "P3")), ("G_GZE", (0, 0), ("P1", "P2"))):
        ref = msp.add_blockref(nested, at).add_auto_attribs({tag: "" for tag in tags})
        for attrib in ref.attribs:
            attrib.dxf.height = TINY
    # The pipe inside the group: from the bar up to the meter's inlet, from its outlet to the group's.
    msp.add_line((0, -h), (0, 150))
    msp.add_line((0, 150), (-100, 150))
    msp.add_line((100, 150), outlet)
    for tag, (x, y) in (("P1", inlet), ("P2", outlet)):
        msp.add_attdef(tag, (x, y)).dxf.height = TINY
    os.makedirs(meters, exist_ok=True)
    doc.saveas(os.path.join(meters, name + ".dxf"))


for pipe, conn, shut, reg, second in itertools.product(("EINROHR", "ZWEIROHR"), ("_ECK", "_DG"),
                                                         ("", "_TAE", "_GS"), ("", "_DRG", "_DRG_GS"), ("", "_2V")):
    group(pipe + conn + shut + reg + second, 200, 250, (-150, -250), (150, 250))
    if conn == "_ECK":
        group(pipe + conn + shut + reg + second + "_VERT", 150, 300, (0, -300), (0, 300))
