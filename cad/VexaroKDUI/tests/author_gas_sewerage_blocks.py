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


def draw_box(layout, w, h, cross=False, tags=()):
    """A box of half width w and half height h around the insertion point
    (with its diagonals when cross is set), its points as attribute definitions."""
    for a, b in [((-w, -h), (w, -h)), ((w, -h), (w, h)), ((w, h), (-w, h)), ((-w, h), (-w, -h))]:
        layout.add_line(a, b)
    if cross:
        layout.add_line((-w, -h), (w, h))
        layout.add_line((-w, h), (w, -h))
    for tag, x, y in tags:
        layout.add_attdef(tag, (x, y), dxfattribs={"height": 0})


# A device in the pipe: in at "G_1" on the left, out at "G_2" on the right.
IN_OUT = (("G_1", -60, 0), ("G_2", 60, 0))


def box(path, name, w, h, cross=False, tags=()):
    doc = ezdxf.new("R2000")
    draw_box(doc.modelspace(), w, h, cross, tags)
    os.makedirs(path, exist_ok=True)
    doc.saveas(os.path.join(path, name + ".dxf"))


gas = os.path.join(ROOT, "Symbol Toolbars", "Gas", "Symbols")
# The gas pipe meets a symbol at its "G_" points, which the gas module takes
# as connection points too, so no "P" point lies on one (two points at one
# place would leave one of them open).
# The main shut-off device starts the network: its one point.
box(gas, "G_HAE", 60, 60, True, (("G_1", 0, -60),))
# The liquid-gas plant's main shut-off device (its house entry box) is a
# valve in the pipe from the container, which starts the network: in and out.
box(gas, "G_HAE_TRF", 60, 60, True, IN_OUT)
# Devices in the pipe: the run passes through them, in on one side, out on
# the other.
for name in ("G_AH", "G_GS", "G_DRG", "G_DRG_GS", "G_AH_TAE", "G_AH_GS"):
    box(gas, name, 60, 60, True, IN_OUT)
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


def main_with_monitor(name):
    """The main shut-off device with its flow monitor, drawn exploded: the
    device "G_HAE" and the monitor "G_GS" (the symbols' own blocks), a pipe
    from the device's point down to the monitor's inlet, the monitor lying
    beside the device; the block's own point "G_1" is the monitor's outlet,
    where the pipe on begins (right of a riser the block is mirrored, the
    monitor then looks towards the riser)."""
    doc = ezdxf.new("R2000")
    for block, tags in (("G_HAE", (("G_1", 0, -60),)), ("G_GS", IN_OUT)):
        draw_box(doc.blocks.new(block), 60, 60, True, tags)
    msp = doc.modelspace()
    msp.add_blockref("G_HAE", (0, 0)).add_auto_attribs({"G_1": ""})
    msp.add_line((0, -60), (0, -120))
    msp.add_blockref("G_GS", (60, -120)).add_auto_attribs({"G_1": "", "G_2": ""})
    msp.add_attdef("G_1", (120, -120), dxfattribs={"height": 0})
    doc.saveas(os.path.join(gas, name + ".dxf"))


main_with_monitor("X_HAE_GS_H")


def liquid_main_with_monitor(name):
    """The liquid-gas plant's main shut-off device with its flow monitor, drawn
    exploded: the device "G_HAE_TRF" in the pipe from the container and the
    monitor "G_GS" behind it, in at "G_1" (from the container), out at "G_2"."""
    doc = ezdxf.new("R2000")
    for block in ("G_HAE_TRF", "G_GS"):
        draw_box(doc.blocks.new(block), 60, 60, True, IN_OUT)
    msp = doc.modelspace()
    msp.add_blockref("G_HAE_TRF", (0, 0)).add_auto_attribs({"G_1": "", "G_2": ""})
    msp.add_blockref("G_GS", (120, 0)).add_auto_attribs({"G_1": "", "G_2": ""})
    for tag, x in (("G_1", -60), ("G_2", 180)):
        msp.add_attdef(tag, (x, 0), dxfattribs={"height": 0})
    doc.saveas(os.path.join(gas, name + ".dxf"))


liquid_main_with_monitor("X_FLUE_HAE_GS")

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


def fixture(name, w, h, marks=()):
    """A fixture of the sewerage scheme: its outline around the insertion
    point, a few lines or circles that tell it from the others, and its waste
    point "SW_1" in the middle of the lower edge."""
    doc = ezdxf.new("R2000")
    msp = doc.modelspace()
    draw_box(msp, w, h, False, (("SW_1", 0, -h),))
    for mark in marks:
        if len(mark) == 3:
            msp.add_circle(mark[:2], mark[2])
        else:
            msp.add_line(mark[:2], mark[2:])
    doc.saveas(os.path.join(sewer, name + ".dxf"))


# The fixtures by their waste-water kind, drawn to 1 mm (a scheme at 1:50):
# wash basin and kitchen sink with their outlet, the sink's drainer beside it;
# shower tray and floor drain with their grate; the bath with its rim; the
# urinal's bowl; washing machine and dishwasher with their door; the WC with
# a 6-litre cistern as the WC with its cistern on top.
fixture("S_AW_WT", 150, 75, ((0, -30, 20),))
fixture("S_AW_SP", 200, 75, ((-80, -30, 20), (0, -75, 0, 75)))
fixture("S_AW_DU", 150, 150, ((-150, -150, 150, 150), (-150, 150, 150, -150), (0, 0, 20)))
fixture("S_AW_BA", 60, 60, ((0, 0, 30),))
fixture("S_AW_BW", 300, 100, ((-270, -70, 270, -70), (270, -70, 270, 70), (270, 70, -270, 70), (-270, 70, -270, -70)))
fixture("S_AW_UR", 75, 150, ((0, -100, 30),))
fixture("S_AW_WM", 150, 150, ((0, 0, 100),))
fixture("S_AW_GSP", 150, 150, ((-150, 100, 150, 100),))
fixture("S_AW_WC6", 150, 150, ((-100, 150, -100, 250), (-100, 250, 100, 250), (100, 250, 100, 150)))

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


def part_block(doc, name):
    """A device of the group's pipe, drawn as the symbol of that name: its box,
    in at "G_1" on the left, out at "G_2" on the right."""
    if name not in doc.blocks:
        draw_box(doc.blocks.new(name), 60, 60, True, IN_OUT)


# The devices stand upright in the group's pipe at 0.3 of their symbol size (36 high).
PART = 0.3
PART_HALF = 60 * PART


def group(name, w, h, inlet, outlet, shut, reg, second):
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

    def place(nested, at, tags, rotation=0.0, scale=1.0):
        ref = msp.add_blockref(nested, at, dxfattribs={"rotation": rotation, "xscale": scale, "yscale": scale})
        ref.add_auto_attribs({tag: "" for tag in tags})
        for attrib in ref.attribs:
            attrib.dxf.height = TINY

    place("G_VB", (0, -h), ("P1", "P2", "P3"))
    place("G_GZE", (0, 0), ("P1", "P2"))
    # The group's devices as its name gives them: below the meter the shut-off device (thermal "_TAE"
    # or with flow monitor "_GS") and the regulator ("_DRG", with flow monitor "_DRG_GS"), above it
    # the second shut-off device ("_2V"); the pipe runs through each from "G_1" below to "G_2" above.
    below = ["G_AH" + shut] + (["G_DRG" + reg[4:]] if reg else [])
    gap = (h - 150 - 2 * PART_HALF * len(below)) / (len(below) + 1)
    y = -h
    for part in below:
        part_block(doc, part)
        centre = y + gap + PART_HALF
        msp.add_line((0, y), (0, centre - PART_HALF))
        place(part, (0, centre), ("G_1", "G_2"), 90.0, PART)
        y = centre + PART_HALF
    # On to the meter's inlet, from its outlet to the group's.
    msp.add_line((0, y), (0, 150))
    msp.add_line((0, 150), (-100, 150))
    out = (100, 150)
    if second:
        part_block(doc, "G_AH")
        centre = 150 + 10 + PART_HALF
        msp.add_line(out, (100, centre - PART_HALF))
        place("G_AH", (100, centre), ("G_1", "G_2"), 90.0, PART)
        out = (100, centre + PART_HALF)
    msp.add_line(out, outlet)
    for tag, (x, y) in (("P1", inlet), ("P2", outlet)):
        msp.add_attdef(tag, (x, y)).dxf.height = TINY
    os.makedirs(meters, exist_ok=True)
    doc.saveas(os.path.join(meters, name + ".dxf"))


for pipe, conn, shut, reg, second in itertools.product(("EINROHR", "ZWEIROHR"), ("_ECK", "_DG"),
                                                         ("", "_TAE", "_GS"), ("", "_DRG", "_DRG_GS"), ("", "_2V")):
    group(pipe + conn + shut + reg + second, 200, 250, (-150, -250), (150, 250), shut, reg, second)
    if conn == "_ECK":
        group(pipe + conn + shut + reg + second + "_VERT", 150, 300, (0, -300), (0, 300), shut, reg, second)
