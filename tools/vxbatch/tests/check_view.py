#!/usr/bin/env python3
"""What `vxbatch view` wrote, read by PIL and pdfinfo: the two pictures of
1600 x 1200 with ink on a white ground, and an A4 poster of one page or more."""
import subprocess
import sys

from PIL import Image

folder = sys.argv[1]
for name in ("Draufsicht.png", "Iso_SW.png"):
    im = Image.open(f"{folder}/{name}").convert("RGB")
    assert im.size == (1600, 1200), (name, im.size)
    colours = im.getcolors(1 << 24)
    white = sum(n for n, c in colours if c == (255, 255, 255))
    assert white > 1600 * 1200 // 4, (name, "little background")
    assert white < 1600 * 1200, (name, "nothing drawn")
info = subprocess.run(["pdfinfo", f"{folder}/Plan_1-50.pdf"], capture_output=True, text=True, check=True).stdout
fields = dict(line.split(":", 1) for line in info.splitlines() if ":" in line)
assert int(fields["Pages"]) >= 1, info
assert "A4" in fields["Page size"], info
print("1 passed, 0 failed")
