#!/usr/bin/env python3
"""Draws a first small network of one medium as a user draws it in any CAD program (here with
ezdxf, Debian's python3-ezdxf): lines on the medium's pipe layers, block references on its symbol
layers, a nested block P1, P2, ... at every connection point, a tee at every branch. Millimetres,
a floor plan at z = 300 (heights are z).

    first_networks.py water    first_water.dxf      cold water: house connection, 2 WCs
    first_networks.py gas      first_gas.dxf        main shut-off, flow monitor, meter, boiler
    first_networks.py drainage first_drainage.dxf   house connection, bend, WC and wash basin
    first_networks.py heating  first_heating.dxf    boiler at 70/50 °C, pump, a radiator of 1200 W

docs/first-network.md walks through each: what is drawn, how it is run and what to check.
"""
import sys

import ezdxf

Z = 300.0


def new_drawing(pipes, symbols):
    doc = ezdxf.new("R2010")
    doc.header["$INSUNITS"] = 4  # millimetres
    for layer in (pipes, symbols):
        doc.layers.add(layer)
    for name in ("P1", "P2", "P3"):
        doc.blocks.new(name).add_circle((0, 0), 15)
    return doc


def component(doc, name, radius, connections):
    """A block drawn as a circle with its connection points P1, P2, ... at the given offsets."""
    block = doc.blocks.new(name)
    block.add_circle((0, 0), radius)
    for i, (x, y) in enumerate(connections):
        block.add_blockref("P%d" % (i + 1), (x, y, 0))


def water(doc):
    """House connection, 0.85 m, a tee, 1.90 m on to a WC, 1.45 m in the branch to a second WC."""
    pipes, symbols = "EG__S__ROHRE_TWK", "EG__S__SYMBOLE_TWK"
    doc = new_drawing(pipes, symbols)
    component(doc, "TW_HAUSANSCHLUSS", 100, [(150, 0)])
    component(doc, "FIT_T90", 50, [(-50, 0), (0, 50), (50, 0)])  # run P1, branch P2, run P3
    component(doc, "TW_WC", 200, [(0, -350)])
    msp = doc.modelspace()
    msp.add_blockref("TW_HAUSANSCHLUSS", (0, 0, Z), dxfattribs={"layer": symbols})
    msp.add_line((150, 0, Z), (1000, 0, Z), dxfattribs={"layer": pipes})
    msp.add_blockref("FIT_T90", (1050, 0, Z), dxfattribs={"layer": symbols})
    msp.add_line((1100, 0, Z), (3000, 0, Z), dxfattribs={"layer": pipes})
    msp.add_blockref("TW_WC", (3000, 350, Z), dxfattribs={"layer": symbols})
    msp.add_line((1050, 50, Z), (1050, 1500, Z), dxfattribs={"layer": pipes})
    msp.add_blockref("TW_WC", (1050, 1850, Z), dxfattribs={"layer": symbols})
    return doc


def gas(doc):
    """Main shut-off device, 0.5 m, flow monitor, 1.0 m, meter, a 3.0 m riser, 4.0 m to a 24 kW
    boiler."""
    pipes, symbols = "EG__G__ROHRE_GAS", "EG__G__SYMBOLE_GAS"
    doc = new_drawing(pipes, symbols)
    component(doc, "GS_HAE", 200, [(100, 0)])
    component(doc, "GS_GSW", 100, [(-50, 0), (50, 0)])
    component(doc, "GS_ZAEHLER", 200, [(-100, 0), (100, 0)])
    component(doc, "GS_KOMBITHERME", 400, [(0, -100)])
    msp = doc.modelspace()
    top = Z + 3000
    msp.add_blockref("GS_HAE", (0, 0, Z), dxfattribs={"layer": symbols})
    msp.add_line((100, 0, Z), (600, 0, Z), dxfattribs={"layer": pipes})
    msp.add_blockref("GS_GSW", (650, 0, Z), dxfattribs={"layer": symbols})
    msp.add_line((700, 0, Z), (1700, 0, Z), dxfattribs={"layer": pipes})
    msp.add_blockref("GS_ZAEHLER", (1800, 0, Z), dxfattribs={"layer": symbols})
    msp.add_line((1900, 0, Z), (1900, 0, top), dxfattribs={"layer": pipes})
    msp.add_line((1900, 0, top), (1900, 4000, top), dxfattribs={"layer": pipes})
    msp.add_blockref("GS_KOMBITHERME", (1900, 4100, top), dxfattribs={"layer": symbols})
    return doc


def drainage(doc):
    """House connection, 3.0 m of buried pipe falling 2 cm/m, a tee, 1.0 m to a WC and 1.0 m in
    the branch to a wash basin."""
    pipes, symbols = "EG__S__ROHRE_SW", "EG__S__SYMBOLE_SW"
    doc = new_drawing(pipes, symbols)
    component(doc, "AW_HAUSANSCHLUSS", 200, [(100, 0)])
    component(doc, "AW_ABZWEIG", 100, [(-50, 0), (0, 50), (50, 0)])  # run P1, branch P2, run P3
    component(doc, "AW_WC6", 400, [(100, 0)])
    component(doc, "AW_WASCHTISCH", 400, [(0, -100)])
    msp = doc.modelspace()
    msp.add_blockref("AW_HAUSANSCHLUSS", (-100, 0, Z - 60), dxfattribs={"layer": symbols})
    # The flow runs from the fixtures to the house connection: the pipe falls towards it.
    msp.add_line((0, 0, Z - 60), (3000, 0, Z), dxfattribs={"layer": pipes})
    msp.add_blockref("AW_ABZWEIG", (3050, 0, Z), dxfattribs={"layer": symbols, "rotation": 180})
    msp.add_line((3100, 0, Z), (4100, 0, Z + 20), dxfattribs={"layer": pipes})
    msp.add_blockref("AW_WC6", (4200, 0, Z + 20), dxfattribs={"layer": symbols, "rotation": 180})
    msp.add_line((3050, -50, Z), (3050, -1050, Z + 20), dxfattribs={"layer": pipes})
    msp.add_blockref("AW_WASCHTISCH", (3050, -1150, Z + 20), dxfattribs={"layer": symbols, "rotation": 180})
    return doc


def heating(doc):
    """A boiler at 70/50 °C, 0.8 m of supply to a pump, 5.0 m on to one radiator of 1200 W and
    6.6 m of return back to the boiler."""
    supply, ret, symbols = "EG__H__ROHRE_VL", "EG__H__ROHRE_RL", "EG__H__SYMBOLE_VL"
    doc = new_drawing(supply, symbols)
    doc.layers.add(ret)
    component(doc, "HZ_KESSEL", 200, [(100, 50), (100, -50)])  # supply P1, return P2
    component(doc, "HZ_PUMPE", 100, [(-100, 0), (100, 0)])
    component(doc, "HZ_HK22", 300, [(-250, -150), (250, -150)])  # supply P1, return P2
    msp = doc.modelspace()
    boiler = msp.add_blockref("HZ_KESSEL", (0, 0, Z), dxfattribs={"layer": symbols})
    boiler.add_attrib("T_VORLAUF", "70", (0, 0, Z)).is_invisible = True
    boiler.add_attrib("T_RUECKLAUF", "50", (0, 0, Z)).is_invisible = True
    msp.add_line((100, 50, Z), (900, 50, Z), dxfattribs={"layer": supply})
    msp.add_blockref("HZ_PUMPE", (1000, 50, Z), dxfattribs={"layer": symbols})
    msp.add_line((1100, 50, Z), (6100, 50, Z), dxfattribs={"layer": supply})
    radiator = msp.add_blockref("HZ_HK22", (6350, 200, Z), dxfattribs={"layer": symbols})
    radiator.add_attrib("LEISTUNG", "1200", (6350, 200, Z)).is_invisible = True
    msp.add_lwpolyline([(6600, 50), (6600, -50), (100, -50)], dxfattribs={"layer": ret, "elevation": Z})
    return doc


def main():
    if len(sys.argv) != 3 or sys.argv[1] not in ("water", "gas", "drainage", "heating"):
        sys.exit(__doc__)
    doc = {"water": water, "gas": gas, "drainage": drainage, "heating": heating}[sys.argv[1]](None)
    doc.saveas(sys.argv[2])


main()
