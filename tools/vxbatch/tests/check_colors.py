#!/usr/bin/env python3
"""The example coloured by nominal size, read by ezdxf and PIL: every pipe of a
class carries the colour index nearest to its class's palette colour (worked
out here from the standard palette), the saved main drawing has its colours
back, and the legend shows one box of each class colour. The saved drawing keeps
no element data that holds no attribute (an empty tree with its dictionaries)."""
import sys

import ezdxf
from ezdxf.colors import DXF_DEFAULT_COLORS, int2rgb
from PIL import Image

folder = sys.argv[1]


def nearest_aci(rgb):
    best, best_d = None, None
    for aci in range(1, 256):
        r, g, b = int2rgb(DXF_DEFAULT_COLORS[aci])
        d = (r - rgb[0]) ** 2 + (g - rgb[1]) ** 2 + (b - rgb[2]) ** 2
        if best_d is None or d < best_d:
            best, best_d = aci, d
    return best


with open(f"{folder}/Farben_Trinkwasser.txt", "rb") as f:
    raw = f.read()
assert raw[:2] == b"\xff\xfe", "not UTF-16LE with a byte-order mark"
lines = raw[2:].decode("utf-16-le").splitlines()
assert lines[0].split("\t") == ["Klasse", "R G B", "Farbindex", "Objekte"], lines[0]
classes = []
for line in lines[1:]:
    text, rgb, aci, handles = line.split("\t")
    assert text.startswith("DN "), line
    classes.append((int(text[3:]), tuple(int(v) for v in rgb.split()), int(aci), handles.split()))
assert len(classes) >= 2, "the sized house has more than one nominal size"
sizes = [c[0] for c in classes]
assert sizes == sorted(sizes, reverse=True) and len(set(sizes)) == len(sizes), sizes
assert len({c[1] for c in classes}) == len(classes), "two classes share a colour"

coloured = ezdxf.readfile(f"{folder}/Haus_Trinkwasser_Farben.dxf")
main = ezdxf.readfile(f"{folder}/Haus_Trinkwasser.dxf")
for dn, rgb, aci, handles in classes:
    assert aci == nearest_aci(rgb), (dn, rgb, aci, nearest_aci(rgb))
    assert handles, dn
    for h in handles:
        e = coloured.entitydb.get(h)
        assert e is not None and e.dxf.layer.startswith(("EG__S__ROHRE_", "OG__S__ROHRE_")), (dn, h)
        assert e.dxf.color == aci, (dn, h, e.dxf.color, aci)
        back = main.entitydb.get(h)
        assert back is not None and back.dxf.color != aci, (dn, h, "the main drawing kept the colour")

for o in main.objects:
    if o.dxftype() != "DICTIONARY":
        continue
    for key, value in o.items():
        if key != "VX_ATTR_DATA":
            continue
        record = main.entitydb.get(value) if isinstance(value, str) else value
        texts = [t.value for t in record.tags if t.code == 1]
        assert texts and texts[0].strip() != '"" { }', (o.dxf.handle, texts)

legend = Image.open(f"{folder}/Farblegende.png").convert("RGB")
counts = {c: n for n, c in legend.getcolors(1 << 24)}
for dn, rgb, _, _ in classes:
    assert counts.get(rgb, 0) > 500, (dn, rgb, counts.get(rgb, 0), "no legend box")
print("1 passed, 0 failed")
