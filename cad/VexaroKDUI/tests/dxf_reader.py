"""Reads a drawing written by the plug-in with ezdxf and prints what the tests compare.

  appids FILE               the registered application names, one a line
  vars FILE NAME...         NAME=<group>:<value> of the drawing variables (dictionary "Vexaro")
  xdata FILE HANDLE APP     the byte counts of the APP's 1004 items, then their bytes joined, as hex
  header FILE NAME...       NAME=<value> of the HEADER variables ("missing" when not set)
  inserts FILE              every INSERT: handle, block name, insertion x y, rotation in degrees, layer
  lines FILE                every LINE: handle, start x y, end x y, layer, colour
  pair FILE HANDLE          the entity's "VEXARO" items joined by "|", binary items as hex
  texts FILE HANDLE         the "VEXARO" block of the entity unpacked: its size, the first 1106 bytes
                            as hex, the six texts, the real and the four integers
"""
import struct
import sys

import ezdxf


def main():
    mode, path = sys.argv[1], sys.argv[2]
    doc = ezdxf.readfile(path)
    if mode == "appids":
        for appid in doc.appids:
            print(appid.dxf.name)
    elif mode == "vars":
        store = doc.rootdict.get("Vexaro")
        records = {key.upper(): store.get(key) for key in store.keys()} if store is not None else {}
        for name in sys.argv[3:]:
            record = records.get(name.upper())
            if record is None:
                print(f"{name}=missing")
                continue
            value = [f"{code}:{val}" for code, val in record.tags if code in (1, 40, 90)]
            print(f"{name}={'|'.join(value)}")
    elif mode == "xdata":
        entity = doc.entitydb[sys.argv[3]]
        chunks = [val for code, val in entity.get_xdata(sys.argv[4]) if code == 1004]
        print(" ".join(str(len(c)) for c in chunks))
        print(b"".join(chunks).hex())
    elif mode == "header":
        for name in sys.argv[3:]:
            print(f"{name}={doc.header.get(name, 'missing')}")
    elif mode == "inserts":
        for ref in doc.modelspace().query("INSERT"):
            p = ref.dxf.insert
            print(f"{ref.dxf.handle} {ref.dxf.name} {p.x:g} {p.y:g} {ref.dxf.rotation:g} {ref.dxf.layer}")
    elif mode == "lines":
        for line in doc.modelspace().query("LINE"):
            s, e = line.dxf.start, line.dxf.end
            print(f"{line.dxf.handle} {s.x:g} {s.y:g} {e.x:g} {e.y:g} {line.dxf.layer} {line.dxf.color}")
    elif mode == "marks":
        from ezdxf import bbox
        for ref in doc.modelspace().query('INSERT[name=="Error"]'):
            box = bbox.extents([ref])
            p = ref.ocs().to_wcs(ref.dxf.insert)
            print(f"{ref.dxf.layer} {p.x:g} {p.y:g} {box.extmin.x:g} {box.extmin.y:g} {box.extmax.x:g} {box.extmax.y:g}")
    elif mode == "labels":
        # Label blocks (name, insertion, x and y scale, attributes) and texts
        # (text, alignment point, height) off the symbol layers.
        for ref in doc.modelspace().query("INSERT"):
            if "SYMBOLE" in ref.dxf.layer:
                continue
            p = ref.dxf.insert
            attribs = " ".join(f"{a.dxf.tag}={a.dxf.text}" for a in ref.attribs)
            print(f"INSERT|{ref.dxf.name}|{p.x:g}|{p.y:g}|{ref.dxf.xscale:g}|{ref.dxf.yscale:g}|{attribs}")
        for text in doc.modelspace().query("TEXT"):
            p = text.dxf.align_point if text.dxf.halign else text.dxf.insert
            print(f"TEXT|{text.dxf.text}|{p.x:g}|{p.y:g}|{text.dxf.height:g}|{text.dxf.layer}")
    elif mode == "polylines":
        # handle, layer, then the vertices x y
        for pl in doc.modelspace().query("LWPOLYLINE"):
            points = " ".join(f"{x:g} {y:g}" for x, y, *rest in pl.get_points())
            print(f"{pl.dxf.handle} {pl.dxf.layer} {points}")
    elif mode == "circles":
        for circle in doc.modelspace().query("CIRCLE"):
            c = circle.dxf.center
            print(f"CIRCLE {c.x:g} {c.y:g} {circle.dxf.radius:g} {circle.dxf.layer}")
    elif mode == "pair":
        entity = doc.entitydb[sys.argv[3]]
        items = [val.hex() if code == 1004 else str(val) for code, val in entity.get_xdata("VEXARO")]
        print("|".join(items))
    elif mode == "texts":
        entity = doc.entitydb[sys.argv[3]]
        block = b"".join(val for code, val in entity.get_xdata("VEXARO") if code == 1004)
        print(f"size={len(block)}")
        print(f"prefix={block[:1106].hex()}")
        for name, offset, size in (("t1", 1106, 22), ("t2", 1128, 204), ("t3", 1332, 266),
                                   ("u1", 1598, 22), ("u2", 1620, 204), ("u3", 1824, 266)):
            field = block[offset:offset + size]
            text = field.decode("utf-16-le").split("\0", 1)[0]
            terminated = field[-2:] == b"\0\0"
            print(f"{name}={text}|{'terminated' if terminated else 'open'}")
        height, = struct.unpack_from("<d", block, 2090)
        ints = struct.unpack_from("<4i", block, 2098)
        print(f"height={height}")
        print(f"ints={' '.join(str(i) for i in ints)}")


main()
