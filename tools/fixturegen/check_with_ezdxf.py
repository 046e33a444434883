#!/usr/bin/python3
"""Opens the DXF drawings given (default: every file of tests/fixtures) with
ezdxf, a second DXF reader (Debian package python3-ezdxf), runs its audit and
reports errors. Exit status 1 when a drawing does not load cleanly.

Run by hand: /usr/bin/python3 tools/fixturegen/check_with_ezdxf.py [file.dxf ...]
"""
import glob
import os
import sys

import ezdxf

root = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
files = sys.argv[1:] or sorted(glob.glob(os.path.join(root, "tests", "fixtures", "*.dxf")))
bad = 0
for path in files:
    try:
        doc = ezdxf.readfile(path)
    except Exception as e:  # noqa: BLE001 - report any failure of the reader
        print(f"{path}: cannot be read: {e}")
        bad += 1
        continue
    auditor = doc.audit()
    kinds = {}
    for e in doc.modelspace():
        kinds[e.dxftype()] = kinds.get(e.dxftype(), 0) + 1
    print(f"{path}: version {doc.dxfversion}, {len(auditor.errors)} errors, {len(auditor.fixes)} fixes, "
          f"model space {dict(sorted(kinds.items()))}")
    for err in auditor.errors:
        print("  error:", err.message)
    for fix in auditor.fixes:
        print("  fix:", fix.message)
    if auditor.errors or auditor.fixes:
        bad += 1
sys.exit(1 if bad else 0)
