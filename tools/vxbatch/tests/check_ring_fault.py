#!/usr/bin/env python3
"""A drawing with one faulty ring closure after `vxbatch network`: the saved drawing reads back by
ezdxf with its closure on the ring-closure layer, errlog.txt holds the ring construction error
with the given text once, and no sizing listing was written for the faulty network.
Usage: check_ring_fault.py <output folder> <drawing name> <expected text>"""
import sys

import ezdxf

folder, name, expected = sys.argv[1:4]
doc = ezdxf.readfile(f"{folder}/{name}")
auditor = doc.audit()
assert not auditor.has_errors, [str(e) for e in auditor.errors]
closures = [e for e in doc.modelspace() if e.dxf.layer.endswith("__S__ROHRE_TWR")]
assert closures, "no closure on the ring-closure layer"

with open(f"{folder}/errlog.txt", "rb") as f:
    raw = f.read()
assert raw[:2] == b"\xff\xfe", "not UTF-16LE with a byte-order mark"
log = raw[2:].decode("utf-16-le")
assert log.count("Fehlerhafte Ringleitungskonstruktion:") == 1, log
assert log.count(expected) == 1, log
try:
    open(f"{folder}/Bemessung_Trinkwasser.txt", "rb").close()
    raise AssertionError("a faulty network was sized")
except FileNotFoundError:
    pass
print(name, "reports:", expected)
