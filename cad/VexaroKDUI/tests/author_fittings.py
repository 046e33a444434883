#!/usr/bin/env python3
"""Authors the fitting blocks of the fitting insertion and the connecting
tools, and the problem mark: plain line drawings around the insertion point
(the junction). A fitting's legs are one unit long, so that the block
inserted at the fitting size ends where the cut-back lines begin; each leg
ends in a short socket tick and carries its connection point, an invisible
attribute definition "P1", "P2" ... in leg order."""
import math
import os
import sys

import ezdxf

DATA = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..", "..", "..", "data")
FITTINGS = os.path.join(DATA, "Support", "VexaroKDUI", "Fittings")
RESOURCES = os.path.join(DATA, "VexaroKDUI", "Resources")
TICK = 0.15


def save(doc, folder, name):
    os.makedirs(folder, exist_ok=True)
    doc.saveas(os.path.join(folder, name + ".dxf"))


def fitting(name, directions, tags=None, extra=None):
    """One line per leg from the junction to the unit point of the direction
    (degrees in the block's xy plane), a tick across its end, and the
    connection point there."""
    doc = ezdxf.new("R2000")
    msp = doc.modelspace()
    for i, deg in enumerate(directions):
        a = math.radians(deg)
        ux, uy = math.cos(a), math.sin(a)
        end = (round(ux, 12), round(uy, 12))
        msp.add_line((0, 0), end)
        nx, ny = -uy * TICK, ux * TICK
        msp.add_line((end[0] - nx, end[1] - ny), (end[0] + nx, end[1] + ny))
        tag = tags[i] if tags else "P%d" % (i + 1)
        msp.add_attdef(tag, end, dxfattribs={"height": 0.1, "flags": 1})
    if extra:
        extra(msp)
    save(doc, FITTINGS, name)


# Tees: the run along x, the first run leg towards -x, the branch on the +y
# side at the tee's angle from the first run leg.
fitting("FIT_T", [180, 0, 90])
fitting("FIT_T45", [180, 0, 135])
fitting("FIT_T60", [180, 0, 120])
# Cross tee and double branch (both branches at 45 degrees from the first
# run leg, which lies towards -x).
fitting("FIT_KT", [180, 0, 90, 270])
fitting("FIT_DA45", [180, 0, 135, 225])
# Elbows: the first leg along +x, the second at the elbow's angle.
for v in list(range(15, 166, 15)) + [158, 169]:
    fitting("FIT_R%d" % v, [0, v])
# Connection elbow: the leg along +x onto the riser, drawn as the unit circle.
fitting("FIT_R90K", [0], extra=lambda msp: msp.add_circle((0, 0), 1.0))
# Branch tees of the connecting tools: the main pipe along x, the branch
# towards +y ("P2"); the isometric one with the branch at 45 degrees.
fitting("FIT_TF", [180, 90, 0])
fitting("FIT_TF_ISO45", [180, 45, 0])


# The socket set before a pipe at a socket point: a small box; its
# connection point for any water medium ("XW") on the lower edge.
def socket():
    doc = ezdxf.new("R2000")
    msp = doc.modelspace()
    w, h = 0.5, 0.5
    for a, b in [((-w, 0), (w, 0)), ((w, 0), (w, h)), ((w, h), (-w, h)), ((-w, h), (-w, 0))]:
        msp.add_line(a, b)
    msp.add_attdef("XW1", (0, 0), dxfattribs={"height": 0.1, "flags": 1})
    save(doc, FITTINGS, "Dose")


socket()


# The problem mark: a warning triangle over the point, one unit high, with
# an exclamation mark.
def error_mark():
    doc = ezdxf.new("R2000")
    msp = doc.modelspace()
    s = 1.0
    pts = [(-0.577 * s, 0), (0.577 * s, 0), (0, s), (-0.577 * s, 0)]
    for a, b in zip(pts, pts[1:]):
        msp.add_line(a, b)
    msp.add_line((0, 0.35 * s), (0, 0.75 * s))
    msp.add_circle((0, 0.2 * s), 0.04 * s)
    save(doc, RESOURCES, "Error")


error_mark()
