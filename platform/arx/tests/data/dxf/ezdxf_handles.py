#!/usr/bin/python3
"""Opens DXF files with ezdxf and checks that every handle they refer to is
there, for the tests of drawings written back by the drawing database.

Usage: ezdxf_handles.py FILE...
Each file's lines follow "==== FILE":
  "readfile: ERROR"             ezdxf.readfile failed
  "audit: MESSAGE"              an error the audit found or repaired
  "unresolved CODE HANDLE in TYPE"  a reference (owners, pointers, 1005) to no object
  "ref TYPE -> TYPE"            an extended-data handle (1005) and what it names
  "layout NAME -> BLOCK: N"     a layout, its block record and its entity count
  "DIMENSION BLOCK kind K: P13 P14 P10"  a dimension, its picture block and points
"""
import sys
from collections import Counter

import ezdxf
from ezdxf.lldxf.tagger import ascii_tags_loader

REFS = set(range(320, 370)) | {390, 1005}


def raw_references(path):
    with open(path, encoding="cp1252", errors="replace") as f:
        tags = list(ascii_tags_loader(f))
    defined, refs, kind = set(), [], ""
    for code, value in tags:
        if code == 0:
            kind = value
        elif code in (5, 105):
            defined.add(value.strip().upper())
        elif code in REFS:
            refs.append((code, value.strip().upper(), kind))
    return [r for r in refs if r[1] not in defined and r[1] != "0"]


def main(path):
    lines = []
    for code, handle, kind in raw_references(path):
        lines.append("unresolved %d %s in %s" % (code, handle, kind))
    try:
        doc = ezdxf.readfile(path)
    except Exception as e:  # the reader's own words
        lines.append("readfile: %s %s" % (type(e).__name__, e))
        return lines
    auditor = doc.audit()
    for e in list(auditor.errors) + list(auditor.fixes):
        lines.append("audit: %s" % e.message)
    for e in doc.entitydb.values():
        if not e.is_alive or not e.xdata:
            continue
        for app in e.xdata.data:
            for code, value in e.xdata.get(app):
                if code == 1005:
                    target = doc.entitydb.get(value)
                    lines.append("ref %s -> %s" % (e.dxftype(), target.dxftype() if target else "nothing"))
    for e in doc.modelspace().query("DIMENSION"):
        points = " ".join("%g,%g" % (p.x, p.y) for p in (e.dxf.defpoint2, e.dxf.defpoint3, e.dxf.defpoint))
        lines.append("DIMENSION %s kind %d: %s" % (e.dxf.geometry, e.dimtype, points))
    for layout in doc.layouts:
        counts = Counter(e.dxftype() for e in layout)
        lines.append("layout %s -> %s: %s" % (layout.name, layout.block_record.dxf.name,
                                              ", ".join("%s=%d" % kv for kv in sorted(counts.items()))))
    return lines


if __name__ == "__main__":
    for arg in sys.argv[1:]:
        print("==== " + arg)
        print("\n".join(main(arg)))
