"""Reads a drawing of the sheet and isometric tests with ezdxf and prints
what the tests compare, coordinates with two decimals.

  iso FILE     model-space INSERTs (name, x, y), then every entity of every
               block: LINE with its ends, LWPOLYLINE with its vertex count
  sheet FILE   model-space INSERTs with their attributes (tag=text), LINEs with
               layer and linetype, TEXTs with height and width factor, IMAGEs;
               the TEXTs of inserted anonymous blocks as LEGEND lines
  title FILE   each text of the title block (its captions and attributes) in
               the sheet's units: "FIT" or "OUT" with tag or caption, paper
               height (at 1:50), its extent and the cell its insertion point
               stands in, formed by the block's lines; "OVERLAP" for two texts
               whose extents meet
  meshout FILE writes a drawing holding one polyface mesh: a quad of the
               vertices (1,0,0), (0,1,0), (0,0,2), (2,3,1) and a triangle
               of (1,0,0), (0,0,2), (4,0,0)
  mesh FILE    each polyface mesh of the model space: its vertices (x, y, z),
               then its faces as the vertex numbers of their records
"""
import sys

import ezdxf
from ezdxf import bbox

# The text model's advance: 0.8 of the height per character at width factor 1.
ADVANCE = 0.8


def title(doc):
    blocks = doc.modelspace().query('INSERT[name=="Schriftfeld_Handwerker"]')
    for ref in blocks:
        lines, texts = [], []
        for e in ref.virtual_entities():
            if e.dxftype() == "LINE":
                lines.append(((e.dxf.start.x, e.dxf.start.y), (e.dxf.end.x, e.dxf.end.y)))
            elif e.dxftype() == "TEXT":
                texts.append((e.dxf.text, e))
        texts += [(a.dxf.tag, a) for a in ref.attribs if a.dxf.text]
        extents = []
        for name, t in texts:
            x, y, h = t.dxf.insert.x, t.dxf.insert.y, t.dxf.height
            vertical = bbox.extents([t])  # ezdxf's own reach below and above the baseline
            x1 = x + ADVANCE * h * t.dxf.get("width", 1.0) * len(t.dxf.text)
            y0, y1 = vertical.extmin.y, vertical.extmax.y
            mid = (y0 + y1) / 2
            left = max([a[0] for a, b in lines if abs(a[0] - b[0]) < 1e-6 and a[0] <= x + 1e-6 and
                        min(a[1], b[1]) <= mid <= max(a[1], b[1])], default=None)
            right = min([a[0] for a, b in lines if abs(a[0] - b[0]) < 1e-6 and a[0] > x + 1e-6 and
                         min(a[1], b[1]) <= mid <= max(a[1], b[1])], default=None)
            bottom = max([a[1] for a, b in lines if abs(a[1] - b[1]) < 1e-6 and a[1] <= y + 1e-6 and
                          min(a[0], b[0]) <= x <= max(a[0], b[0])], default=None)
            top = min([a[1] for a, b in lines if abs(a[1] - b[1]) < 1e-6 and a[1] > y + 1e-6 and
                       min(a[0], b[0]) <= x <= max(a[0], b[0])], default=None)
            inside = None not in (left, right, bottom, top) and left <= x and x1 <= right and bottom <= y0 and \
                y1 <= top
            print("FIT" if inside else "OUT", name, f(h / 50), f(x), f(x1), f(y0), f(y1), "cell", left, right,
                  bottom, top, t.dxf.text)
            extents.append((name, x, x1, y0, y1))
        for i, (n1, a0, a1, b0, b1) in enumerate(extents):
            for n2, c0, c1, d0, d1 in extents[i + 1:]:
                if a0 < c1 and c0 < a1 and b0 < d1 and d0 < b1:
                    print("OVERLAP", n1, n2)


def f(v):
    return "%.2f" % (0.0 if abs(v) < 5e-3 else v)


def main():
    mode, path = sys.argv[1], sys.argv[2]
    if mode == "meshout":
        out = ezdxf.new("R2000")
        mesh = out.modelspace().add_polyface()
        mesh.append_face([(1, 0, 0), (0, 1, 0), (0, 0, 2), (2, 3, 1)])
        mesh.append_face([(1, 0, 0), (0, 0, 2), (4, 0, 0)])
        mesh.optimize()  # the shared vertices once
        out.saveas(path)
        return
    doc = ezdxf.readfile(path)
    msp = doc.modelspace()
    if mode == "iso":
        for e in msp.query("INSERT"):
            print("INSERT", e.dxf.name, f(e.dxf.insert.x), f(e.dxf.insert.y))
        for block in doc.blocks:
            if block.name.startswith("*"):
                continue
            for e in block:
                if e.dxftype() == "LINE":
                    print(block.name, "LINE", f(e.dxf.start.x), f(e.dxf.start.y), f(e.dxf.end.x), f(e.dxf.end.y))
                elif e.dxftype() == "LWPOLYLINE":
                    print(block.name, "LWPOLYLINE", len(e), "closed" if e.closed else "open")
    elif mode == "sheet":
        for e in msp:
            kind = e.dxftype()
            if kind == "INSERT":
                print("INSERT", e.dxf.name, f(e.dxf.insert.x), f(e.dxf.insert.y), e.dxf.layer)
                for a in e.attribs:
                    print("ATTRIB", a.dxf.tag + "=" + a.dxf.text)
                block = doc.blocks.get(e.dxf.name)
                if e.dxf.name.startswith("*U") and block is not None:
                    for t in block.query("TEXT"):
                        print("LEGEND", t.dxf.text)
                    for l in block.query("LINE"):
                        print("LEGENDLINE", l.dxf.layer, f(l.dxf.start.x), f(l.dxf.start.y), f(l.dxf.end.x),
                              f(l.dxf.end.y))
            elif kind == "LINE":
                print("LINE", f(e.dxf.start.x), f(e.dxf.start.y), f(e.dxf.end.x), f(e.dxf.end.y), e.dxf.layer,
                      e.dxf.linetype)
            elif kind == "TEXT":
                print("TEXT", e.dxf.text, f(e.dxf.insert.x), f(e.dxf.insert.y), f(e.dxf.height),
                      f(e.dxf.width), e.dxf.layer)
            elif kind == "IMAGE":
                print("IMAGE", f(e.dxf.insert.x), f(e.dxf.insert.y), f(e.dxf.u_pixel.x * e.dxf.image_size.x),
                      f(e.dxf.v_pixel.y * e.dxf.image_size.y), e.dxf.layer)
    elif mode == "mesh":
        for e in msp.query("POLYLINE"):
            if not e.is_poly_face_mesh:
                continue
            for v in e.vertices:
                if v.is_poly_face_mesh_vertex:
                    p = v.dxf.location
                    print("VERTEX", f(p.x), f(p.y), f(p.z))
                elif v.is_face_record:
                    print("FACE", " ".join(str(v.dxf.get(k, 0)) for k in ("vtx0", "vtx1", "vtx2", "vtx3")))
    elif mode == "title":
        title(doc)
    else:
        sys.exit("unknown mode " + mode)


if __name__ == "__main__":
    main()
