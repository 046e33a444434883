#!/usr/bin/env python3
"""Authors the gas and sewerage generator pages that the riser-scheme drawing
reads: per symbol its height above the storey's floor in millimetres (where a
scheme stores none of its own) and the media of its connection points
("GAS1" a gas point, "SW1" a waste-water point). They go into the symbol
folders of the batch runner and of the planning library (which the workflow's
scheme drawing reads). Argument: the installation data folder."""
import os
import sys

DATA = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..", "..", "..", "data")

GAS = [
    ("G_HAE", 1000), ("G_GS", 1000), ("G_DRG", 1000), ("G_DRG_GS", 1000),
    ("G_AH", 300), ("G_AH_TAE", 300), ("G_AH_GS", 300),
    ("G_AEH", 300), ("G_AEH_TAE", 300), ("G_AEH_GS", 300),
    ("X_UWH_V", 1200), ("X_FLUE_HAE_GS", 1000), ("G_FLUEBEH1_TRF", 1000),
    ("GasMeter", 1500), ("MultiGasMeter", 1000), ("G_GZE", 1500), ("G_GZZ", 1500),
]
SEWERAGE = [("S_98", 0), ("S_AW_WC", 400)]

PAGES = [("Gas", "Generator_Gas", "Gas", GAS, "GAS1"),
         ("Sanitaer", "Generator_Sewerage", "Abwasser", SEWERAGE, "SW1")]


def page_text(title, symbols, tags):
    lines = ["Root { Pages {", ' Page { DisplayName = "%s";' % title]
    lines += ['  Symbol { BlockName = "%s"; Height = "%d"; AttrTags = "%s"; }' % (block, height, tags)
              for block, height in symbols]
    lines.append(" } } }")
    return "\n".join(lines) + "\n"


for support in ("vxbatch", "VexaroPlanungUI"):
    for folder, page, title, symbols, tags in PAGES:
        path = os.path.join(DATA, "Support", support, "Symbol Toolbars", folder, page)
        os.makedirs(path, exist_ok=True)
        with open(os.path.join(path, page + ".inf"), "w", encoding="utf-8", newline="\n") as f:
            f.write(page_text(title, symbols, tags))
