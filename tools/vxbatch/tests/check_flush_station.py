#!/usr/bin/env python3
"""The example house with a hygiene flushing station (technical data 412, flushing kind 2) in place
of the kitchen sink, sized by `vxbatch network`: the flushing stations' XML export beside the report.

Worked by hand: the station's flush volume is the water of its storey route, the pipes from the
station upstream to the house connection (the route stays below the storey limits), its functional
flush volume the water of the last pipe section before it. Volumes are pi/4 * di^2 * L with the
lengths of the sections' pipes measured in the saved drawing (ezdxf) and the inner diameters of the
pipe systems (copper 15 x 1: 13 mm, 22 x 1: 20 mm; multilayer 16 x 2: 12 mm):
 - cold: house connection to T1 (DN 20 copper), T1 to T2 (DN 12 copper), T2 to the station
   (multilayer, the functional volume);
 - hot: T1 to the heater (DN 12 copper) after the house connection's section, the heater to T6
   (DN 12 copper), T6 to the station (multilayer, the functional volume).
The document is UTF-8 without byte-order mark, xmllint reads it, values have two decimals and a
decimal comma.
Usage: check_flush_station.py <output folder>"""
import math
import subprocess
import sys
import xml.etree.ElementTree as ET

import ezdxf

folder = sys.argv[1]
path = f"{folder}/Spuelstationen.xml"
raw = open(path, "rb").read()
assert not raw.startswith(b"\xef\xbb\xbf"), "byte-order mark"
assert raw.startswith(b'<?xml version="1.0" encoding="UTF-8"?>\n'), raw[:60]
subprocess.run(["xmllint", "--noout", path], check=True)

# Sections of the sizing listing (UTF-16): number -> (pipe system, DN, handles).
listing = open(f"{folder}/Bemessung_Trinkwasser.txt", encoding="utf-16").read().splitlines()
sections = {}
for line in listing:
    cells = line.split("\t")
    if len(cells) == 13 and cells[0] == "1" and cells[1].isdigit():
        sections[int(cells[1])] = (cells[3], int(cells[5]), cells[12].split())
    if not line and sections:
        break

doc = ezdxf.readfile(f"{folder}/house_flush_station.dxf")


def pipe_length(handle):
    """Length in metres of a drawn pipe (line or polyline, millimetres)."""
    e = doc.entitydb[handle]
    if e.dxftype() == "LINE":
        points = [e.dxf.start, e.dxf.end]
    elif e.dxftype() == "LWPOLYLINE":
        points = [(x, y, 0.0) for x, y in e.get_points("xy")]
    else:
        points = [v.dxf.location for v in e.vertices]
    return sum(math.dist(a, b) for a, b in zip(points, points[1:])) / 1000.0


INNER = {("Cu-Rohr", 20): 0.020, ("Cu-Rohr", 12): 0.013, ("MV-Rohr PE-RT/Al/PE-RT", 12): 0.012}


def litres(number):
    system, dn, handles = sections[number]
    di = INNER[(system, dn)]
    return sum(pipe_length(h) for h in handles) * math.pi / 4 * di * di * 1000.0


# The sections by hand from the drawing: which one runs where (their lengths come from ezdxf).
assert abs(sum(pipe_length(h) for h in sections[16][2]) - 1.95) < 1e-9  # T2 up to the station
assert abs(sum(pipe_length(h) for h in sections[18][2]) - 1.40) < 1e-9  # T6 to the station
assert abs(sum(pipe_length(h) for h in sections[2][2]) - 1.90) < 1e-9   # T1 to T2
assert abs(sum(pipe_length(h) for h in sections[9][2]) - 1.30) < 1e-9   # heater to T6
assert abs(sum(pipe_length(h) for h in sections[8][2]) - 0.55) < 1e-9   # T1 to the heater
cold = litres(1) + litres(2) + litres(16)
hot = litres(1) + litres(8) + litres(9) + litres(18)
# 0.2042 + 0.2522 + 0.2205 l and 0.2042 + 0.0730 + 0.1726 + 0.1583 l
assert abs(cold - 0.6769) < 5e-4 and abs(hot - 0.6081) < 5e-4, (cold, hot)


def text(value):
    return f"{round(value, 2):.2f}".replace(".", ",")


root = ET.fromstring(raw)
assert root.tag == "Aqualoop", root.tag  # a station of no maker
stations = root.findall("Station")
assert len(stations) == 1, stations
station = stations[0]
assert station.find("Allgemein/Standort").text.startswith("Bauteil Nr. "), ET.tostring(station)
sides = [(side.tag, side.find("Spuelmenge").text, side.find("Funktionsspuelmenge").text)
         for side in station if side.tag != "Allgemein"]
expected = [("Kaltwasser", text(cold), text(litres(16))), ("Warmwasser", text(hot), text(litres(18)))]
assert sides == expected, (sides, expected)
assert expected == [("Kaltwasser", "0,68", "0,22"), ("Warmwasser", "0,61", "0,16")], expected
print("flushing-station export checked:", sides)
