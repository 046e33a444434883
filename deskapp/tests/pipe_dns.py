"""Every pipe's DN in a calculated drawing (read with ezdxf from the
connection record "VX_TW_ANS": version, then the DN, both 1071) against the
pipe lines of the batch runner's network listing of the same drawing."""
import sys

import ezdxf

drawing, runner = sys.argv[1], sys.argv[2]
doc = ezdxf.readfile(drawing)
dns = {}
for e in doc.modelspace():
    if not e.has_xdata("VX_TW_ANS"):
        continue
    longs = [v for code, v in e.get_xdata("VX_TW_ANS") if code == 1071]
    if len(longs) >= 2:
        dns[e.dxf.handle.upper()] = longs[1]

listed = {}
with open(runner + "/Netzliste_Trinkwasser.txt", encoding="utf-16") as f:
    lines = f.read().splitlines()
start = next(i for i, l in enumerate(lines) if l.startswith("Handle\tRohrsystem\tDN"))
for line in lines[start + 1:]:
    cells = line.split("\t")
    if len(cells) < 3 or not cells[2].lstrip("-").isdigit():
        break
    listed[cells[0].upper()] = int(cells[2])

bad = [(h, dn, dns.get(h)) for h, dn in listed.items() if dns.get(h) != dn]
if not listed or bad:
    print("listed %d, differing: %s" % (len(listed), bad[:10]))
    sys.exit(1)
print("pipes: %d, DN equal" % len(listed))
