"""Reads a drawing of the sheet and isometric tests with ezdxf and prints
what the tests compare, coordinates with two decimals.

  iso FILE     model-space INSERTs (name, x, y), then every entity of every
               block: LINE with its ends, LWPOLYLINE with its vertex count
  sheet FILE   model-space INSERTs with their attributes (tag=text), LINEs with
               layer and linetype, TEXTs with height and width factor, IMAGEs;
               the TEXTs of inserted anonymous blocks as LEGEND lines
"""
import sys

import ezdxf


def f(v):
    return "%.2f" % (0.0 if abs(v) < 5e-3 else v)


def main():
    mode, path = sys.argv[1], sys.argv[2]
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
    else:
        sys.exit("unknown mode " + mode)


if __name__ == "__main__":
    main()
