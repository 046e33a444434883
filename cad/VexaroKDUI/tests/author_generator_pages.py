#!/usr/bin/env python3
"""Authors the generator pages of the four net types that the riser-scheme
drawing reads: per symbol its height above the storey's floor in millimetres
(where a scheme stores none of its own), whether it is drawn at the symbol
factor, and the media of its connection points ("TWK1" cold, "TWW1" hot,
"TWZ1" circulation, "GAS1" a gas point, "SW1" a waste-water point); heating
symbols carry no media (flow and return are always drawn as pairs). They go into the symbol
folders of the batch runner and of the planning library (which the workflow's
scheme drawing reads). Argument: the installation data folder."""
import os
import sys

DATA = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..", "..", "..", "data")

GAS = [
    ("G_HAE", 1000), ("G_GS", 1000), ("G_DRG", 1000), ("G_DRG_GS", 1000),
    ("G_AH", 300), ("G_AH_TAE", 300), ("G_AH_GS", 300),
    ("G_AEH", 300), ("G_AEH_TAE", 300), ("G_AEH_GS", 300),
    ("X_UWH_V", 1200), ("X_FLUE_HAE_GS", 1000), ("G_FLUEBEH1_TRF", 1000), ("G_HAE_TRF", 1000),
    ("X_HAE_GS_H", 1000),
    ("GasMeter", 1500), ("MultiGasMeter", 1000), ("G_GZE", 1500), ("G_GZZ", 1500),
]
# Symbols drawn exploded into their parts (the main shut-off devices with their flow monitor).
EXPLODED = {"X_HAE_GS_H", "X_FLUE_HAE_GS"}
# Heating symbols drawn in their parts: the heat pump and the fresh-water station.
EXPLODED |= {"X_WP_V", "X_TEZ_FWS_HS_V"}
# The sewer connection and the fixtures, each at a height that puts its waste
# point 250 mm or more above the storey's floor (the WC's), above the storey's
# collecting line and the bend that joins it.
SEWERAGE = [("S_98", 0), ("S_AW_WC", 400), ("S_AW_WC6", 400), ("S_AW_WT", 600), ("S_AW_SP", 600),
            ("S_AW_DU", 450), ("S_AW_BA", 360), ("S_AW_BW", 400), ("S_AW_UR", 650), ("S_AW_WM", 450),
            ("S_AW_GSP", 450)]
# Drinking water: outlets with their cold and hot points, the heater with
# its circulation return, the house connection's row and manifolds.
COLD, HOT, CIRC = "TWK1", "TWK1:TWW1", "TWK1:TWW1:TWZ1"
POTABLE = [
    ("S_WT", 850, 0, HOT), ("S_DU", 1200, 0, HOT), ("S_WC", 400, 0, COLD),
    ("WWB_Direkt", 300, 1, CIRC), ("WWB_Indirekt", 300, 1, CIRC), ("X_TEZKomponenteN_V2", 300, 1, CIRC),
    ("HouseConnection", 300, 0, COLD), ("TW_HAUSANSCHLUSS", 300, 0, COLD), ("WZ", 75, 0, COLD),
    ("S_WWZ", 75, 0, COLD), ("S_VALVE", 300, 0, COLD), ("S_VALVE_W_DRAIN", 300, 0, COLD),
    ("S_FILTER", 300, 0, COLD), ("S_NONRETURN_VALVE_COMB", 300, 0, COLD), ("S_HWZ_L", 300, 0, COLD),
    ("S_HWZ_R", 300, 0, COLD), ("S_MainManifold", 300, 0, COLD), ("S_PipeRunManifold", 300, 0, COLD),
    ("SVGW_EH", 300, 0, COLD), ("EN806_HouseConnection", 300, 0, COLD), ("X_TEZ_FWS_HS_V", 300, 1, HOT),
] + [(name, 300, 0, COLD) for name in ("EN806_6_3_1", "EN806_6_7_10", "EN806_6_6_5", "EN806_6_3_12", "SIA410_DRV",
                                       "EN806_FILTER_DRV", "SIA410_FILTER_DRV", "SVGW_DEA", "EN806_HWZ", "EN806_HWZ_R",
                                       "SIA410_HWZ_L", "SIA410_HWZ_R")]
# Heating: the generator and the radiators on the floor, the floor-heating
# manifold at 400 mm, valves, pumps and consumers at 300 mm.
HEATING = [
    ("X_KESSELKomponente_V", 0), ("Radiator", 0), ("FHManifold", 400), ("H_MainManifold", 300),
    ("H_701", 300), ("H_701_Inline", 300), ("H_731", 300), ("H_STRV", 300), ("H_SF", 300),
    ("H_PUMP2", 300), ("H_VERBRAUCHER", 300),
    ("X_WP_V", 0), ("X_TEZ_FWS_HS_V", 300), ("H_PUFFERSPEICHER", 300), ("WoSt", 300),
]

PAGES = [("Sanitaer", "Generator_Sanitary", "Trinkwasser", POTABLE, None),
         ("Heizung", "Generator_Heating", "Heizung", [(b, h, 0, "") for b, h in HEATING], None),
         ("Gas", "Generator_Gas", "Gas", GAS, "GAS1"),
         ("Sanitaer", "Generator_Sewerage", "Abwasser", SEWERAGE, "SW1")]


def symbol_text(block, height, factor, tags):
    text = '  Symbol { BlockName = "%s"; Height = "%d";' % (block, height)
    if factor:
        text += ' UseSymbolFactor = "%d";' % factor
    if tags:
        text += ' AttrTags = "%s";' % tags
    if block in EXPLODED:
        text += ' Explode = "1";'
    return text + " }"


def page_text(title, symbols, tags):
    lines = ["Root { Pages {", ' Page { DisplayName = "%s";' % title]
    lines += [symbol_text(*s) if tags is None else symbol_text(s[0], s[1], 0, tags) for s in symbols]
    lines.append(" } } }")
    return "\n".join(lines) + "\n"


for support in ("vxbatch", "VexaroPlanungUI"):
    for folder, page, title, symbols, tags in PAGES:
        path = os.path.join(DATA, "Support", support, "Symbol Toolbars", folder, page)
        os.makedirs(path, exist_ok=True)
        with open(os.path.join(path, page + ".inf"), "w", encoding="utf-8", newline="\n") as f:
            f.write(page_text(title, symbols, tags))
