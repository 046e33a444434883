#!/usr/bin/python3
"""Writes the default section label blocks of the drinking-water module.

One drawing per calculation standard and side, holding one attribute
definition per value shown by default, tagged with the value's key. The
left label ends at its insertion point, the right label starts there.
Run: /usr/bin/python3 tools/labelblocks/make_label_blocks.py data/potablenet/Labels
With --drainage the drainage module's blocks (VX_WW_LEG_DEFAULT_*):
     /usr/bin/python3 tools/labelblocks/make_label_blocks.py --drainage data/drainnet/Labels
With --heating the heating module's blocks (VX_HT_LEG_DEFAULT_*):
     /usr/bin/python3 tools/labelblocks/make_label_blocks.py --heating data/heatnet/Labels
With --gas the gas module's blocks (VX_GS_LEG_DEFAULT_*):
     /usr/bin/python3 tools/labelblocks/make_label_blocks.py --gas data/gaspipe/Labels
"""
import sys

import ezdxf
from ezdxf.enums import TextEntityAlignment

COMMON = ["VX_PW_LEG_NUMBER", "VX_PW_LEG_DN", "VX_PW_LEG_LENGTH"]
FLOW = ["VX_PW_FLOWRATE_PEAK_CONTINUOUS"]
STANDARDS = {
    "": COMMON + FLOW,
    "300_": COMMON + FLOW,
    "VEWIN_": COMMON + ["VX_PW_LEG_TAPPING_UNIT", "VX_PW_LEG_FLUSHING_UNIT"] + FLOW,
    "SP30_": COMMON + ["VX_PW_NMBR_WATER_CONSUMERS", "VX_PW_NMBR_TAPPING_POINTS"] + FLOW,
    "W3_": COMMON + ["VX_PW_LOADING_UNIT"] + FLOW,
}
DRAINAGE_COMMON = ["VX_WW_LEG_NUMBER", "VX_WW_LEG_DN", "VX_WW_SLOPE"]
DRAINAGE_FLOW = ["VX_WW_FLOWRATE_WASTEWATER", "VX_WW_FLOWRATE_TOTAL", "VX_WW_FILLING_DEGREE"]
DRAINAGE = {
    "": DRAINAGE_COMMON + ["VX_WW_DISCHARGE_UNIT"] + DRAINAGE_FLOW,
    "SP30_": DRAINAGE_COMMON + ["VX_WW_NMBR_WATER_CONSUMERS", "VX_WW_NMBR_TAPPING_POINTS"] + DRAINAGE_FLOW,
}
# The heating module's section values shown by default.
HEATING = {"": ["VX_HT_LEG_NUMBER", "VX_HT_LEG_DN", "VX_HT_LEG_LENGTH", "VX_HT_MASSFLOWRATE_PEAK"]}
# The gas module's section values shown by default: the load in kW, with "2" the flow in m³/h; under
# TRGI 2018 also R and the loss of pipe and fittings the procedure sums.
GAS_COMMON = ["VX_GS_LEG_NUMBER", "VX_GS_LEG_DN", "VX_GS_LEG_LENGTH"]
GAS_TRGI2018 = ["VX_GS_PRESSURE_GRADIENT", "VX_GS_PRESSURE_DIFFERENCE_PIPE_FITTINGS"]
GAS = {
    "": GAS_COMMON + ["VX_GS_DESIGN_LOAD_PEAK"],
    "TRGI2018_": GAS_COMMON + ["VX_GS_DESIGN_LOAD_PEAK"] + GAS_TRGI2018,
}
GAS_FLOW = {
    "": GAS_COMMON + ["VX_GS_FLOWRATE_PEAK"],
    "TRGI2018_": GAS_COMMON + ["VX_GS_FLOWRATE_PEAK"] + GAS_TRGI2018,
}
HEIGHT = 1.0
STEP = 1.3


def write(folder, infix, side, keys, prefix="VX_PW", kind=""):
    doc = ezdxf.new("R2000")
    msp = doc.modelspace()
    align = TextEntityAlignment.BOTTOM_RIGHT if side == "L" else TextEntityAlignment.BOTTOM_LEFT
    x = -0.5 * HEIGHT if side == "L" else 0.5 * HEIGHT
    top = (len(keys) - 1) * STEP * HEIGHT / 2.0
    for i, key in enumerate(keys):
        y = top - i * STEP * HEIGHT
        attdef = msp.add_attdef(key, (x, y), dxfattribs={"height": HEIGHT, "layer": "0"})
        attdef.dxf.text = key
        attdef.set_placement((x, y), align=align)
    name = "%s_LEG_DEFAULT%s_%s%s" % (prefix, kind, infix, side)
    doc.saveas("%s/%s.dxf" % (folder, name))


def main():
    args = sys.argv[1:]
    drainage = "--drainage" in args
    heating = "--heating" in args
    gas = "--gas" in args
    args = [a for a in args if a not in ("--drainage", "--heating", "--gas")]
    folder = args[0] if args else "."
    if gas:
        for kind, standards in (("", GAS), ("2", GAS_FLOW)):
            for infix, keys in standards.items():
                for side in ("L", "R"):
                    write(folder, infix, side, keys, "VX_GS", kind)
        return
    standards, prefix = (DRAINAGE, "VX_WW") if drainage else (HEATING, "VX_HT") if heating else (STANDARDS, "VX_PW")
    for infix, keys in standards.items():
        for side in ("L", "R"):
            write(folder, infix, side, keys, prefix)


if __name__ == "__main__":
    main()
