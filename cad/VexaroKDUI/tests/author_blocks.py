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
