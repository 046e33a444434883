#!/usr/bin/env python3
"""The drawings of the fitting tests, written and read with ezdxf.

  net FILE     writes the test net: a cold-water line net on EG__S__ROHRE_TWK
               (a main line with a T branch, a 45 degree branch, a crossing
               line and a bend at either end) and one hot-water line on
               EG__S__ROHRE_TWW crossing the main line, one ending on it
  read FILE    prints every INSERT (name, insertion x y z, x scale, world
               direction of the block's x and y axes, layer), every LINE (start,
               end, layer) and every CIRCLE (centre, radius, colour, layer),
               every LWPOLYLINE (layer, then x y bulge per vertex, with the arc's
               radius after a bulged vertex), one a line, sorted
"""
import math
import sys

import ezdxf
from ezdxf.math import bulge_to_arc


def net(path):
    doc = ezdxf.new("R2000")
    for name in ("EG__S__ROHRE_TWK", "EG__S__ROHRE_TWW"):
        doc.layers.add(name)
    msp = doc.modelspace()
    cold = {"layer": "EG__S__ROHRE_TWK"}
    msp.add_line((0, 0), (1000, 0), dxfattribs=cold)  # main line
    msp.add_line((300, 0), (300, 300), dxfattribs=cold)  # T branch
    c = 200 * math.cos(math.radians(45))
    msp.add_line((550, 0), (550 + c, c), dxfattribs=cold)  # 45 degree branch
    msp.add_line((800, -300), (800, 300), dxfattribs=cold)  # crosses the main line
    msp.add_line((0, 0), (0, -300), dxfattribs=cold)  # bend of 90 degrees
    msp.add_line((1000, 0), (1300, 300), dxfattribs=cold)  # bend of 135 degrees
    hot = {"layer": "EG__S__ROHRE_TWW"}
    msp.add_line((200, -200), (200, 200), dxfattribs=hot)  # crosses the main line
    msp.add_line((680, 0), (680, -200), dxfattribs=hot)  # ends on it
    doc.saveas(path)


def f(v):
    v = 0.0 if abs(v) < 5e-7 else v
    return f"{v:.6f}"


def read(path):
    doc = ezdxf.readfile(path)
    out = []
    for ref in doc.modelspace().query("INSERT"):
        m = ref.matrix44()
        o = m.transform((0, 0, 0))
        x = m.transform((1, 0, 0)) - o
        y = m.transform((0, 1, 0)) - o
        x = x.normalize() if x.magnitude > 0 else x
        y = y.normalize() if y.magnitude > 0 else y
        out.append(" ".join(["INSERT", ref.dxf.name, f(o.x), f(o.y), f(o.z), f(ref.dxf.xscale),
                             f(x.x), f(x.y), f(x.z), f(y.x), f(y.y), f(y.z), ref.dxf.layer]))
    for line in doc.modelspace().query("LINE"):
        s, e = line.dxf.start, line.dxf.end
        out.append(" ".join(["LINE", f(s.x), f(s.y), f(e.x), f(e.y), line.dxf.layer]))
    for circle in doc.modelspace().query("CIRCLE"):
        c = circle.ocs().to_wcs(circle.dxf.center)
        out.append(" ".join(["CIRCLE", f(c.x), f(c.y), f(circle.dxf.radius), str(circle.dxf.color),
                             circle.dxf.layer]))
    for pl in doc.modelspace().query("LWPOLYLINE"):
        pts = list(pl.get_points("xyb"))
        parts = ["LWPOLYLINE", pl.dxf.layer]
        for i, (x, y, b) in enumerate(pts):
            parts += [f(x), f(y), f(b)]
            if b and i + 1 < len(pts):
                _, _, _, radius = bulge_to_arc((x, y), pts[i + 1][:2], b)
                parts.append("r=" + f(radius))
        out.append(" ".join(parts))
    for row in sorted(out):
        print(row)


if __name__ == "__main__":
    {"net": net, "read": read}[sys.argv[1]](sys.argv[2])
