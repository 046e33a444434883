#!/usr/bin/env python3
"""A large riser scheme for the scheme runner's benchmark: a `.scheme` file of about N symbols
in the layout of a block of flats (the riser count five times the storey count, four symbols on
each side of a riser in every storey above the basement, the sources in the basement).

Usage: schemegen.py [--net sewerage|potable|heating] [--storeys S] [--per-side K] <symbols> <out.scheme>
       (--storeys and --per-side fix the storeys above the basement and the symbols on each side;
       the risers then make up the count)

Sewerage: the sewer connection left of the first stack, WCs on the stacks, a service opening on
every tenth stack, no floor build-up (with one the WCs' connections end open and are marked). Drinking water: the house connection and a water
heater in the basement, every riser cold and hot, one usage unit per storey and riser. Heating:
the main manifold and a boiler in the basement, radiators of 600 to 1800 W on 70/55 degC risers.
"""
import math
import sys

FIXTURES = {
    "sewerage": [("S_AW_WC", 400)],
    "potable": [("S_WC", 400), ("S_WT", 850), ("S_DU", 1200), ("S_WT", 850)],
}
NET_TYPE = {"potable": 0, "heating": 1, "sewerage": 3}
PER_SIDE = 4


def layout(symbols, storeys=None):
    """(storeys above the basement, risers) for about `symbols` symbols, risers = 5 x storeys."""
    places = max(1, symbols // (2 * PER_SIDE))
    if not storeys:
        storeys = max(1, round(math.sqrt(places / 5)))
    risers = max(1, round(places / storeys))
    return storeys, risers


def symbol(out, index, block, height=None, extra=()):
    out.append("\t\t\t\t%d {" % index)
    out.append('\t\t\t\t\tBlockName = "%s";' % block)
    if height is not None:
        out.append('\t\t\t\t\tHeight = "%d";' % height)
    for key, value in extra:
        out.append('\t\t\t\t\t%s = "%s";' % (key, value))
    out.append("\t\t\t\t}")


def side(out, name, entries):
    if not entries:
        return
    out.append("\t\t\t%s {" % name)
    for i, (block, height, extra) in enumerate(entries):
        symbol(out, i, block, height, extra)
    out.append("\t\t\t}")


def riser_sides(net, storey, riser, unit):
    """The left and right side of one riser in one storey above the basement."""
    sides = []
    for s in range(2):
        entries = []
        for i in range(PER_SIDE):
            if net == "heating":
                watts = (600, 850, 1200, 1800)[(storey + riser + i + s) % 4]
                length = watts // 3 + 200
                room = "%d.%02d" % (storey, (riser * 2 * PER_SIDE + s * PER_SIDE + i) % 100)
                data = "%s:Raum %s:20:%d:Hersteller:22:Flach:600:100:%d:0:0.000000:0.000000:HGU:" % (
                    room, room, watts, length)
                entries.append(("Radiator", None, [("RadiatorData", data)]))
            else:
                block, height = FIXTURES[net][(i + s) % len(FIXTURES[net])]
                extra = [("ConsumUnitId", str(unit))] if net == "potable" else []
                entries.append((block, height, extra))
        sides.append(entries)
    return sides


def write(net, symbols, path, storeys=None):
    storeys, risers = layout(symbols, storeys)
    out = ["Root {", '\tNetType = "%d";' % NET_TYPE[net], '\tVersion = "3";', '\tEditionName = "";']
    units = []
    for st in range(storeys + 1):
        name = "Kellergeschoss" if st == 0 else ("Erdgeschoss" if st == 1 else "%d. Obergeschoss" % (st - 1))
        out += ["\tStorey {", '\t\tLayerKey = "@%s@G%d";' % (name, st), '\t\tName = "%s";' % name,
                '\t\tHeight = "%d";' % (3000 if st == 0 else 2800), '\t\tBodenaufbau = "%d";' % (0 if st == 0 or net == "sewerage" else 150)]
        for r in range(risers):
            out.append("\t\tStrang {")
            if st == 0:
                if r == 0 and net == "sewerage":
                    side(out, "L", [("S_98", 0, [])])
                elif r == 0 and net == "potable":
                    side(out, "L", [("HouseConnection", 300, [])])
                    side(out, "R", [("WWB_Direkt", 300, [])])
                elif r == 0 and net == "heating":
                    side(out, "L", [("H_MainManifold", None, []), ("X_KESSELKomponente_V", None, [])])
            else:
                unit = 0
                if net == "potable":
                    unit = len(units) + 1
                    units.append("%d:Wohnung %s Strang %d" % (unit, name, r + 1))
                left, right = riser_sides(net, st, r, unit)
                side(out, "L", left)
                side(out, "R", right)
            out.append("\t\t}")
        out.append("\t}")
    for r in range(risers):
        out += ["\tStrangData {", '\t\tName = "%d. Strang";' % (r + 1)]
        if net == "sewerage":
            out.append('\t\tMaxPipeType = "128";')
            if r % 10 == 0:
                out.append('\t\tServiceOpening = "1";')
        elif net == "potable":
            out.append('\t\tMaxPipeType = "16";')
        else:
            out += ['\t\tVLTemp = "70.000000";', '\t\tRLTemp = "55.000000";', '\t\tValveType = "0";']
        out.append("\t}")
    if units:
        out.append("\tUsageUnits {")
        out += ['\t\tUsageUnit = "%s";' % u for u in units]
        out.append("\t}")
    out += ["\tSettings {", '\t\tSymbolDist = "0.300000";']
    if net == "sewerage":
        out += ['\t\tSewerConnPos = "0";', '\t\tCatId = "NORMAW";', '\t\tCatManufacturer = "Normrohre Abwasser";',
                '\t\tMaterialList = "Normrohre Abwasser#DIN1986#NORMAW_PP#PP-Rohr EN 1451#NORMAW";',
                '\t\tMatIndStarr = "0";', '\t\tMatIndFlex = "0";']
    elif net == "potable":
        out += ['\t\tCatId = "NORMROHR";', '\t\tCatManufacturer = "Normrohre";',
                '\t\tMaterialList = "Normrohre#DIN1988#NORM_CU#Cu-Rohr#NORMROHR|'
                'Normrohre#DIN1988#NORM_MV#MV-Rohr PE-RT/Al/PE-RT#NORMROHR";',
                '\t\tMatIndStarr = "0";', '\t\tMatIndFlex = "1";']
    else:
        out += ['\t\tCatId = "NORMROHR";', '\t\tCatManufacturer = "Normrohre";', '\t\tMatIndStarr = "0";',
                '\t\tMatIndFlex = "1";',
                '\t\tMaterialList = "Normrohre#Heizung#NORM_CU#Cu-Rohr#NORMROHR|'
                'Normrohre#Heizung#NORM_MV#MV-Rohr PE-RT/Al/PE-RT#NORMROHR";']
    out += ["\t}", "}"]
    with open(path, "w", encoding="utf-8") as f:
        f.write("\n".join(out) + "\n")
    drawn = storeys * risers * 2 * PER_SIDE
    return storeys, risers, drawn


def main(argv):
    global PER_SIDE
    net, storeys = "sewerage", None
    while len(argv) > 2 and argv[1] in ("--net", "--storeys", "--per-side"):
        if argv[1] == "--net":
            net = argv[2]
        elif not argv[2].isdigit() or int(argv[2]) < 1:
            argv = []
            break
        elif argv[1] == "--storeys":
            storeys = int(argv[2])
        else:
            PER_SIDE = int(argv[2])
        argv = argv[:1] + argv[3:]
    if len(argv) != 3 or net not in NET_TYPE or not argv[1].isdigit():
        print(__doc__, file=sys.stderr)
        return 2
    storeys, risers, drawn = write(net, int(argv[1]), argv[2], storeys)
    print("%s: %d storeys above the basement, %d risers, %d symbols on the risers" % (argv[2], storeys, risers, drawn))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
