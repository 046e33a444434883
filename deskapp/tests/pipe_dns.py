"""Every pipe's DN in two calculated drawings, read with ezdxf from the
connection record "VX_TW_ANS" (version, then the DN, both 1071): the desktop's
drawing against the batch runner's of the same input."""
import sys

import ezdxf


def dns(path):
    found = {}
    for e in ezdxf.readfile(path).modelspace():
        if e.dxftype() not in ("LINE", "LWPOLYLINE", "POLYLINE") or not e.has_xdata("VX_TW_ANS"):
            continue
        longs = [v for code, v in e.get_xdata("VX_TW_ANS") if code == 1071]
        if len(longs) >= 2:
            found[e.dxf.handle.upper()] = longs[1]
    return found


desk, runner = dns(sys.argv[1]), dns(sys.argv[2])
bad = sorted((h, desk.get(h), dn) for h, dn in runner.items() if desk.get(h) != dn)
if not runner or bad or set(desk) != set(runner):
    print("runner %d pipes, desktop %d, differing: %s" % (len(runner), len(desk), bad[:10]))
    sys.exit(1)
print("pipes: %d, DN equal: %s" % (len(runner), sorted(set(runner.values()))))
