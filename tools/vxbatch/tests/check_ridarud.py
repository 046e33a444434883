#!/usr/bin/env python3
"""`vxbatch ridarud` on the example project and on a user's own projects:
each wall's drawing read by ezdxf (frame INSERTs, the wall records in the
"VEXARO_Iwand" data), the protocols against hand-made texts, walls with
errors that do not fail the run, hostile projects read as far as they go,
and files that are no project refused with nothing written."""
import os
import shutil
import subprocess
import sys

import ezdxf

exe, examples, scratch = sys.argv[1], sys.argv[2], sys.argv[3]
shutil.rmtree(scratch, ignore_errors=True)
os.makedirs(scratch)
failed = 0
passed = 0


def check(ok, what):
    global failed, passed
    if ok:
        passed += 1
    else:
        failed += 1
        print("FAILED:", what)


def run(*args):
    return subprocess.run([exe, *args], capture_output=True, text=True)


def records(path):
    """The wall descriptions of a drawing: one list of values per record."""
    out = []
    for e in ezdxf.readfile(path).modelspace():
        if e.has_xdata("VEXARO_Iwand"):
            texts = [t.value for t in e.get_xdata("VEXARO_Iwand") if t.code == 1000]
            # marker, description, settings
            out.append([float(v) for v in texts[1].split(":") if v != ""])
    return out


def inserts(path):
    names = {}
    for e in ezdxf.readfile(path).modelspace().query("INSERT"):
        names[e.dxf.name] = names.get(e.dxf.name, 0) + 1
    return names


def lines(path):
    with open(path, encoding="utf-8") as f:
        return f.read().split("\n")


# Fields of a description: version, type, mounting, number, lengths 1-3,
# depth, heights 1-4, room high 1-3, fixed left/right, on partner at start/end.
TYPE, NUMBER, L1, DEPTH, H1, H2, H3, H4, RH1, LEFT, RIGHT, START, END = 1, 3, 4, 7, 8, 9, 10, 11, 12, 15, 16, 17, 18

out = f"{scratch}/example"
r = run("ridarud", f"{examples}/Ridarud_Projekt.tree", out)
check(r.returncode == 0, f"example run: {r.returncode} {r.stderr}")
names = sorted(os.listdir(out)) if os.path.isdir(out) else []
for n in (1, 2, 3):
    for f in (f"Ridarud_{n}.dxf", f"Protokoll_{n}.txt", f"Meldungen_{n}.txt"):
        check(f in names, f"{f} written")
check("Protokoll.txt" in names, "Protokoll.txt written")

# Wall 1, shape 0 (Quillon line, c = 20): H = 1300 above the finished floor,
# floor build-up 100; heights 3 and 4 are the floor build-up alone.
w1 = records(f"{out}/Ridarud_1.dxf")
check(len(w1) == 1, f"wall 1 records {w1}")
if w1:
    a = w1[0]
    check(a[TYPE] == 0 and a[NUMBER] == 1 and a[L1] == 2000 and a[DEPTH] == 185, f"wall 1 {a}")
    check(a[H1] == 1400 and a[H2] == 1400 and a[H3] == 100 and a[H4] == 100, f"wall 1 heights {a}")
ins = inserts(f"{out}/Ridarud_1.dxf")
check(ins.get("Profil", 0) > 0 and ins.get("Verbinder", 0) > 0, f"frame INSERTs of wall 1 {ins}")
check(ins.get("QUIL_WC1120") == 1 and ins.get("QUIL_WT") == 1, f"modules of wall 1 {ins}")

# Wall 2, shape 8: the shaft on top (room high 2750 - 100 = 2650, minus
# hoehe2 - c = 1130: 1520, no floor build-up, shaft flag at the start, right
# end free) and the pre-wall below (1150 + 100); both with tiefe2 = 185.
w2 = records(f"{out}/Ridarud_2.dxf")
check(len(w2) == 2, f"wall 2 records {w2}")
if len(w2) == 2:
    shaft, below = (w2[0], w2[1]) if w2[0][L1] == 235 else (w2[1], w2[0])
    check(shaft[H1] == 1520 and shaft[H2] == 1520 and shaft[H3] == 0, f"shaft heights {shaft}")
    check(shaft[START] == 1 and shaft[END] == 0 and shaft[RIGHT] == 0, f"shaft flags {shaft}")
    check(below[H1] == 1250 and below[L1] == 2500 and below[START] == 0 and below[RH1] == 0, f"pre-wall {below}")
    check(shaft[DEPTH] == 185 and below[DEPTH] == 185, "both depths tiefe2")
check(inserts(f"{out}/Ridarud_2.dxf").get("Profil", 0) > 0, "frame INSERTs of wall 2")

# Wall 3, "Im Eck" with both legs 830: the front 830 * sqrt(2).
w3 = records(f"{out}/Ridarud_3.dxf")
check(len(w3) == 1 and w3[0][TYPE] == 4 and abs(w3[0][L1] - 1173.797) < 1e-3, f"corner wall {w3}")
check(inserts(f"{out}/Ridarud_3.dxf").get("QUIL_WC1120") == 1, "the corner wall's WC")

# The protocols: each wall's frame lines times its count, and the sum.
p1 = lines(f"{out}/Protokoll_1.txt")
check(p1[1] == "Rahmenmaterial" and "Beplankung" in p1, f"protocol 1 {p1}")
frame1 = [l for l in p1[2:p1.index("Beplankung")] if l]
check(all("\t" in l and l.endswith(" Stck") for l in frame1) and frame1, f"frame lines {frame1}")


def quantities(ls):
    q = {}
    for l in ls:
        if "\t" in l:
            text, rest = l.split("\t")
            q[text] = float(rest.split(" ")[0])
    return q


total = quantities(lines(f"{out}/Protokoll.txt"))
parts = [quantities(lines(f"{out}/Protokoll_{n}.txt")) for n in (1, 2, 3)]
for text, q in total.items():
    check(abs(q - sum(p.get(text, 0) for p in parts)) < 0.011, f"sum of {text}: {q} {parts}")
check(len(total) > 0, "summed lines")

# A user's own project: a wall counted twice, one corner wall whose widths
# make no triangle (an error that does not fail the run), an "Über Eck"
# wall; the messages name the error.
own = f"""VexaroModulProjekt {{
  Element {{ TYP = "0"; NAME = "Eigenes Projekt";
    Element {{ TYP = "3"; NR = "1"; NAME = "OG"; EBENE_UNTEN = "3"; EBENE_OBEN = "5.8";
      Element {{ TYP = "24"; NR = "5"; NAME = "Doppelt"; GD = "2:0:1:0:1:0:1600:1000:1500:1150:1150:2600:185:240:2800:100:"; }}
      Element {{ TYP = "24"; NR = "6"; NAME = "Zu lang"; GD = "1:4:1:1:1:0:3000:1000:1000:1150:1150:2600:185:240:2800:100:"; }}
      Element {{ TYP = "24"; NR = "7"; NAME = "Über Eck"; GD = "1:5:0:0:1:0:0:1000:1000:1150:1150:2600:185:240:2800:100:";
        Element {{ TYP = "10500"; NR = "1"; RIDARUD {{ RIDARUD = "0:WC-Element 1120\\nBauhöhe 1120 mm:Betätigung vorn:0:400:0::"; }} }}
        Element {{ TYP = "10500"; NR = "2"; RIDARUD {{ RIDARUD = "2:Waschtisch-Element 1120:Betätigung vorn:0:850:1::"; }} }}
      }}
    }}
  }}
}}
"""
with open(f"{scratch}/own.tree", "w", encoding="utf-8") as f:
    f.write(own)
r = run("ridarud", f"{scratch}/own.tree", f"{scratch}/own")
check(r.returncode == 0, f"own project: {r.returncode} {r.stderr}")
check("Meldungen_6.txt" in r.stderr, f"the error is named: {r.stderr}")
m6 = open(f"{scratch}/own/Meldungen_6.txt", encoding="utf-8").read()
check("ungültige Winkel" in m6, f"messages of wall 6: {m6}")
p6 = lines(f"{scratch}/own/Protokoll_6.txt")
check(p6[2] == "Das Protokoll enthält Warungen/Fehler!" and p6[3] == "", f"protocol of wall 6 {p6}")
check(lines(f"{scratch}/own/Protokoll.txt")[2] == "Das Protokoll enthält Fehlerhinweise!", "summed header")
# Storey 3 to 5.8 m: the room height 2800 is the storey height.
w5 = records(f"{scratch}/own/Ridarud_5.dxf")
check(len(w5) == 1 and w5[0][L1] == 1600, f"wall 5 {w5}")
d5 = quantities(lines(f"{scratch}/own/Protokoll_5.txt"))
t5 = quantities(lines(f"{scratch}/own/Protokoll.txt"))
# The corner wall 7 has a frame of its own: the sum holds walls 5 and 7.
d7 = quantities(lines(f"{scratch}/own/Protokoll_7.txt"))
check(d5 and all(abs(t5[k] - v - d7.get(k, 0)) < 0.011 for k, v in d5.items()), f"the count 2 in both {d5} {d7} {t5}")
check(len(records(f"{scratch}/own/Ridarud_6.dxf")) == 0, "no wall drawn for the failed corner wall")
# "Über Eck": the front 1000 * sqrt(2), a WC on the left side and a wash basin on the right.
w7 = records(f"{scratch}/own/Ridarud_7.dxf")
check(len(w7) == 1 and w7[0][TYPE] == 5 and abs(w7[0][L1] - 1414.2136) < 1e-3, f"wall 7 {w7}")
i7 = inserts(f"{scratch}/own/Ridarud_7.dxf")
check(i7.get("QUIL_WC1120") == 1 and i7.get("QUIL_WT") == 1, f"the elements of wall 7 {i7}")

# Hostile projects are read as far as they go.
hostile = {
    "truncated": own[: own.index("Zu lang") + 20],
    "unknown": own.replace('TYP = "3"', 'TYP = "4711"'),
    "duplicates": own.replace('NR = "6"', 'NR = "5"'),
    "few": own.replace("2:0:1:0:1:0:1600:1000:1500:1150:1150:2600:185:240:2800:100:", "2:0:1"),
    "letters": own.replace("1600:1000", "breit:h5"),
}
for name, text in hostile.items():
    with open(f"{scratch}/{name}.tree", "w", encoding="utf-8") as f:
        f.write(text)
    folder = f"{scratch}/{name}"
    r = run("ridarud", f"{scratch}/{name}.tree", folder)
    check(r.returncode == 0, f"{name}: {r.returncode} {r.stderr}")
    dxfs = [n for n in os.listdir(folder) if n.endswith(".dxf")] if os.path.isdir(folder) else []
    for n in dxfs:
        ezdxf.readfile(f"{folder}/{n}")
    check(len(dxfs) >= 1, f"{name}: drawings {dxfs}")
check(sorted(os.listdir(f"{scratch}/duplicates")).count("Ridarud_5.dxf") == 1 and
      len([n for n in os.listdir(f"{scratch}/duplicates") if n.endswith(".dxf")]) == 3, "duplicate numbers renumbered")

# Files that hold no project are refused and nothing is written.
for name, text in {"other": 'Vorwand { Wand1 { Typ = "0"; } }\n', "empty": "", "broken": "VexaroModulProjekt { Element {"}.items():
    with open(f"{scratch}/no_{name}.tree", "w", encoding="utf-8") as f:
        f.write(text)
    r = run("ridarud", f"{scratch}/no_{name}.tree", f"{scratch}/no_{name}")
    check(r.returncode == 1, f"{name}: status {r.returncode}")
    check(not os.path.exists(f"{scratch}/no_{name}"), f"{name}: output folder written")

print(f"{passed} passed, {failed} failed")
sys.exit(1 if failed else 0)
