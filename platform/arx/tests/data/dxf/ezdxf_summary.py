#!/usr/bin/python3
"""Prints what ezdxf finds in a DXF file, one fact a line, for the tests to
compare a file written by the drawing database with the file it read.

Usage: ezdxf_summary.py FILE...
Each file's facts follow a line "==== FILE". A file is opened with recover and audited; problems the audit finds are
listed first ("audit: ..."), so a written file that another reader has to
repair does not compare equal.
"""
import sys
from collections import Counter

import ezdxf
from ezdxf import recover


def tags_text(tags):
    out = []
    for code, value in tags:
        if isinstance(value, float):
            value = "%.10g" % value
        elif isinstance(value, (tuple, list)) or hasattr(value, "x"):
            value = ",".join("%.10g" % v for v in value)
        elif isinstance(value, bytes):
            value = value.hex().upper()
        out.append("%d=%s" % (code, value))
    return " ".join(out)


def xdata_text(entity):
    if not entity.xdata:
        return ""
    parts = []
    for app in sorted(entity.xdata.data):
        parts.append(app + ": " + tags_text(entity.xdata.get(app)))
    return " | ".join(parts)


def main(path):
    with open(path, "rb") as f:
        binary = f.read(22) == b"AutoCAD Binary DXF\r\n\x1a\x00"
    if binary:  # recover reads text files only
        doc = ezdxf.readfile(path)
        repaired = []
    else:
        doc, auditor = recover.readfile(path)
        repaired = list(auditor.errors)
    audit = doc.audit()
    lines = []
    for e in repaired + list(audit.errors):
        lines.append("audit: %s" % e.message)
    msp = doc.modelspace()
    lines.append("modelspace: " + ", ".join("%s=%d" % kv for kv in sorted(Counter(e.dxftype() for e in msp).items())))
    for e in msp:
        t = e.dxftype()
        if t == "POLYLINE":
            lines.append("POLYLINE %s mode=%s vertices=%d" % (e.dxf.layer, e.get_mode(), len(e.vertices)))
            for v in e.vertices:
                lines.append("  VERTEX flags=%d at=%s" % (v.dxf.flags, tags_text([(10, v.dxf.location)])))
        elif t in ("TEXT", "MTEXT"):
            lines.append("%s %s: %s" % (t, e.dxf.layer, e.dxf.text if t == "TEXT" else e.text))
        x = xdata_text(e)
        if x:
            lines.append("xdata %s %s: %s" % (t, e.dxf.handle, x))
    for table in (doc.layers, doc.linetypes, doc.styles, doc.appids):
        for r in table:
            x = xdata_text(r)
            name = r.dxf.name
            lines.append("%s '%s'%s" % (r.dxftype(), name, " xdata: " + x if x else ""))
    for o in doc.objects:
        if o.dxftype() == "XRECORD":
            lines.append("XRECORD %s: %s" % (o.dxf.handle, tags_text(o.tags)))
    acds = getattr(doc, "acdsdata", None)
    if acds is not None and getattr(acds, "entities", None):
        lines.append("ACDSDATA: %d records" % len(acds.entities))
    print("==== " + path)
    print("\n".join(lines))


if __name__ == "__main__":
    for arg in sys.argv[1:]:
        main(arg)
