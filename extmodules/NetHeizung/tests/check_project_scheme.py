#!/usr/bin/env python3
"""`vxbatch scheme --workflow` on projects of a user's own (a house with three
storeys and two risers, heating and drinking water): the scheme put into the
project's elements, drawn, checked, calculated and its reports published by
the extension module of its medium. Read back with ezdxf (the drawing) and as
text (the project tree, errlog.txt); the refusals of bad projects. Arguments:
the runner, an output folder, the installation root, the source folder."""
import os
import re
import shutil
import subprocess
import sys

import ezdxf

runner, out_root, root, source = sys.argv[1:5]
here = os.path.join(source, "extmodules")
heating_project = os.path.join(here, "NetHeizung", "tests", "data", "Heizprojekt.tree")
heating_scheme = os.path.join(here, "NetHeizung", "tests", "data", "Heizung_Projekt.scheme")
heating_plain = os.path.join(source, "cad", "VexaroKDUI", "tests", "data", "Heizung_Kessel.scheme")
potable_project = os.path.join(here, "NetTrinkw", "tests", "data", "Trinkwasserprojekt.tree")
potable_scheme = os.path.join(here, "NetTrinkw", "tests", "data", "Trinkwasser_Projekt.scheme")
potable_plain = os.path.join(source, "tools", "vxbatch", "tests", "Trinkwasser_Hand.scheme")
shutil.rmtree(out_root, ignore_errors=True)
os.makedirs(out_root)
env = dict(os.environ, VX_INSTALL_ROOT=root + "/")
failed = 0


def check(name, ok, detail=""):
    global failed
    if not ok:
        failed += 1
        print("FAIL", name, detail)


def run(*args):
    return subprocess.run([runner, "scheme", *args], env=env, capture_output=True, text=True)


def utf16(path):
    with open(path, "rb") as f:
        return f.read().decode("utf-16")


def elements(text):
    """The project tree's elements as (type, name, own text) in file order."""
    out = []
    for m in re.finditer(r'TYP = "(\d+)";\s*NR = "(-?\d+)";\s*NAME = "([^"]*)";', text):
        out.append((int(m.group(1)), int(m.group(2)), m.group(3)))
    return out


# ---- heating: the scheme into the project, drawn, checked, calculated and labelled
out = os.path.join(out_root, "heating")
before = open(heating_project, "rb").read()
r = run("--workflow", heating_project, "--calculate", heating_scheme, out)
log = r.stdout + r.stderr
# Calculated; the module's reports (no valve preselection, the floor-heating manifold without
# circuits) make the status 3.
check("heating status", r.returncode == 3, log)
steps = ["Netzmodul geladen: heatnet", "Erweiterungsmodul geladen: NetHeizung", "Schema in die Projektelemente",
         "Projekt mit Schema", "Schema gezeichnet", "Bauteile erfassen", "Netz berechnet", "Netz beschriftet",
         "Berichte:", "Liste: Bemessung_Heizung.txt", "Zeichnung:"]
at = [log.find(s) for s in steps]
check("heating steps in order", all(a >= 0 for a in at) and at == sorted(at), list(zip(steps, at)))
check("heating pipe material found", "Rohrmaterial nicht gefunden" not in log + utf16(os.path.join(out, "errlog.txt")))
check("input project unchanged", open(heating_project, "rb").read() == before)
dxf = os.path.join(out, "Heizprojekt_Strangschema.dxf")
doc = ezdxf.readfile(dxf)
msp = doc.modelspace()
radiators = sorted(e.dxf.name for e in msp.query("INSERT") if e.dxf.name.startswith("V_HK_"))
check("heating radiators drawn", radiators == ["V_HK_0500_0400_100_HGU", "V_HK_0500_0600_100_HGU",
                                               "V_HK_0600_0800_100_HGU", "V_HK_0600_1200_100_HGU"], radiators)
check("heating boiler drawn", len(msp.query('INSERT[name=="X_KESSELKomponente_V"]')) == 1)
# The boiler's component data from the scheme stand on its block.
boiler = msp.query('INSERT[name=="X_KESSELKomponente_V"]')
check("boiler component data", boiler and boiler[0].has_xdata("VX_HZ_PRUEFUNG") and
      [t.value for t in boiler[0].get_xdata("VX_HZ_PRUEFUNG")] == ["Kessel mit Bauteildaten"])
flow = [e for e in msp.query("LINE") if e.dxf.layer == "H_ZEICHNEN_VL"]
back = [e for e in msp.query("LINE") if e.dxf.layer == "H_ZEICHNEN_RL"]
check("heating pipes", len(flow) > 10 and len(back) > 10, (len(flow), len(back)))
# Floors from the project's storeys: 0, 2 m and 4.8 m; radiators 100 mm above the floor of
# the ground floor (2000 + 1500 mm section start) and the upper floor.
heights = sorted({round(e.dxf.insert.y) for e in msp.query("INSERT") if e.dxf.name.startswith("V_HK_")})
check("radiators on the project's floors", heights == [3600, 6400], heights)


def variable(doc, name):
    """A drawing variable of the saved drawing (an XRECORD of that name anywhere below the root)."""
    todo = [doc.rootdict]
    while todo:
        d = todo.pop()
        for key, value in d.items():
            if value.dxftype() == "DICTIONARY":
                todo.append(value)
            elif value.dxftype() == "XRECORD" and key == name:
                return [t.value for t in value.tags if t.code == 1][0]
    return None


# The scheme's material list became the module's list of pipe systems; its first entry the rigid
# default, its second the flexible one.
materials = ["Normrohre#Heizung#NORM_CU#Cu-Rohr#NORMROHR", "Normrohre#Heizung#NORM_MV#MV-Rohr PE-RT/Al/PE-RT#NORMROHR",
             "Normrohre#Heizung#NORM_ST#Gewinderohr M#NORMROHR"]
check("module's pipe systems", variable(doc, "HERSTELLER_SYSTEME_HEIZUNG") == "|".join(materials),
      variable(doc, "HERSTELLER_SYSTEME_HEIZUNG"))
check("rigid and flexible defaults", (variable(doc, "HZ_DEFAULTSTARR"), variable(doc, "HZ_DEFAULTFLEX")) ==
      (materials[0], materials[1]))
check("catalogue", variable(doc, "HERSTELLER_HEIZUNG") == "NORMROHR")

# The labels of the module on its text layer: one per supply section, its number, size, length and
# mass flow. Worked by hand with cp 4186 J/(kg K) at 70/55 degC: the floor-heating manifold is the
# sub-network outlet of its record (2500 W, 143.3 kg/h; by hand 2500 * 3600 / (4186 * 15) = 143.3);
# the boiler line carries the radiators' 1800 + 1200 + 850 + 600 = 4450 W -> 255.1 kg/h and the
# manifold's 143.3 kg/h: 398.4 kg/h; the single radiator of 1800 W on its riser 103.2 kg/h; 600 W
# 34.4 kg/h.
labels = [e for e in msp.query("INSERT") if e.dxf.name.startswith("VX_HT_LEG_DEFAULT_")]
check("labels on TEXTE_HZ", labels and all(e.dxf.layer == "TEXTE_HZ" for e in labels), len(labels))
values = [{a.dxf.tag: a.dxf.text for a in e.attribs} for e in labels]
check("label values", all(set(v) == {"VX_HT_LEG_NUMBER", "VX_HT_LEG_DN", "VX_HT_LEG_LENGTH", "VX_HT_MASSFLOWRATE_PEAK"}
                          for v in values), values[:2])
flows = {v.get("VX_HT_MASSFLOWRATE_PEAK") for v in values}
check("label mass flows by hand", {"M 398 kg/h", "M 143 kg/h", "M 103 kg/h", "M 34 kg/h"} <= flows, sorted(flows))
first = [v for v in values if v.get("VX_HT_LEG_NUMBER") == "TS-Nr. 1"]
check("first section labelled", first and first[0]["VX_HT_MASSFLOWRATE_PEAK"] == "M 398 kg/h" and
      first[0]["VX_HT_LEG_DN"] == "DN 25", first)

# The listings: radiator mass flows by hand (1800, 1200, 850, 600 W at 15 K).
radiator_list = utf16(os.path.join(out, "Heizkoerper_Heizung.txt"))
for heat, mass in [(1800, "103.20"), (1200, "68.80"), (850, "48.73"), (600, "34.40")]:
    check("radiator %d W" % heat, "Q = %d W, m = %s kg/h" % (heat, mass) in radiator_list, radiator_list[:600])
check("generator listing", "VL 70.0 °C, RL 55.0 °C" in utf16(os.path.join(out, "Erzeuger_Heizung.txt")) and
      "Wärmestrom 6950 W" in utf16(os.path.join(out, "Erzeuger_Heizung.txt")))
# The manifold's section carries its mass flow; no outlet without one.
check("manifold mass flow", re.search(r"Verbraucheranbindung, Vorlauf, L [0-9.]+ m, DN \d+, m 143\.30 kg/h",
                                      utf16(os.path.join(out, "Bemessung_Heizung.txt"))) is not None)
check("manifold carries its mass flow", "Fehlender Massenstrom" not in utf16(os.path.join(out, "errlog.txt")))

# A manifold record without a mass flow: the module takes it from the circuits' heat rate at the
# riser's 70/55 degC, by hand 2500 * 3600 / (4186 * 15) = 143.33 kg/h; the boiler 4450 + 2500 W.
with open(heating_scheme, "rb") as f:
    text = f.read().decode("utf-16")
check("manifold record in the scheme", text.count("2500.000000:143.300000:") == 1)
by_heat = os.path.join(out_root, "heating-manifold-heat")
os.makedirs(by_heat)
by_heat_scheme = os.path.join(by_heat, "Heizung_Verteiler.scheme")
with open(by_heat_scheme, "wb") as f:
    f.write(text.replace("2500.000000:143.300000:", "2500.000000:0.000000:").encode("utf-16"))
r = run("--workflow", heating_project, "--calculate", by_heat_scheme, os.path.join(by_heat, "out"))
design = utf16(os.path.join(by_heat, "out", "Bemessung_Heizung.txt")) if r.returncode in (0, 3) else ""
m = re.search(r"Verbraucheranbindung, Vorlauf, L [0-9.]+ m, DN \d+, m ([0-9.]+) kg/h", design)
check("manifold mass flow from its heat rate", m is not None and abs(float(m.group(1)) - 143.33) < 0.02,
      r.stdout + r.stderr if m is None else m.group(1))
check("boiler with the manifold's heat rate",
      "Wärmestrom 6950 W" in utf16(os.path.join(by_heat, "out", "Erzeuger_Heizung.txt")) if m else False)
# The project written back holds the scheme in its elements.
tree = utf16(os.path.join(out, "Heizprojekt.tree"))
check("building keeps version and settings",
      re.search(r'NetHeizung \{\s*Version = "3";\s*Settings \{', tree) is not None, tree[:2000])
check("storeys keep their data", tree.count("Storey {") == 3 and tree.count("StrangData {") == 2)
els = elements(tree)
check("storeys of the project", [e for e in els if e[0] == 3] == [(3, 0, "Keller"), (3, 1, "Erdgeschoss"),
                                                                   (3, 2, "Obergeschoss")], els)
check("risers keep their names", [e for e in els if e[0] == 8] == [(8, 1, "Strang Nord"), (8, 2, "Strang Süd")], els)
check("riser temperatures", tree.count('TVL = "70"') == 2 and tree.count('TRL = "55"') == 2)
# Each published report carries its symbol position (or says it has none).
errlog = utf16(os.path.join(out, "errlog.txt"))
for line in filter(None, errlog.splitlines()):
    check("report position", re.search(r"\((Symbol: Geschoss \d+, Strang \d+, Seite [01], Symbol \d+|kein Symbol)\)$",
                                       line) is not None, line)
reports = list(filter(None, errlog.splitlines()))
check("module's reports published", len(reports) > 0 and log.find("Berichte: %d," % len(reports)) >= 0, log)
# The radiator of 1800 W (ground floor, first riser, right side) is named in the listing; its report
# points at its symbol.
hk = re.search(r'HK (\d+) Heizkörper[^:\n]*: Raum "Raum Nr\. 0\.01', radiator_list)
check("radiator report at its symbol", hk is not None and any(
    'Bauteil %s "' % hk.group(1) in line and line.endswith("(Symbol: Geschoss 1, Strang 0, Seite 1, Symbol 0)")
    for line in reports), reports)

# The heating module's own run on the saved drawing: the same design, generator and valve
# listings.
alone = os.path.join(out_root, "heating-alone")
h = subprocess.run([runner, "heating", dxf, alone], env=env, capture_output=True, text=True)
check("heating alone calculated", os.path.exists(os.path.join(alone, "Bemessung_Heizung.txt")), h.stdout + h.stderr)
for name in ["Bemessung_Heizung.txt", "Erzeuger_Heizung.txt", "Armaturen_Heizung.txt"]:
    ours, theirs = os.path.join(out, name), os.path.join(alone, name)
    check("listing " + name + " as vxbatch heating", os.path.exists(theirs) and
          open(ours, "rb").read() == open(theirs, "rb").read())
# The scheme page's material export (ASD) under the project's name with "_HZ", read as text: its
# consumers' positions are the drawn radiators (block V_HK_<height>_<length>_<depth>), once each.
asd_out = os.path.join(out_root, "heating-asd")
r = run("--workflow", heating_project, "--asd", heating_scheme, asd_out)
check("asd exported", "Stückliste: Heizprojekt_HZ.asd" in r.stdout, r.stdout + r.stderr)
asd_path = os.path.join(asd_out, "Heizprojekt_HZ.asd")
asd = open(asd_path, encoding="utf-8-sig").read() if os.path.exists(asd_path) else ""
check("asd version", asd.startswith("VERSION 2.0"), asd[:40])
check("no partial file left", not any(n.endswith(".part") for n in os.listdir(asd_out)), os.listdir(asd_out))
titles = {}
for m in re.finditer(r"\[TITEL\]\r?\nName:([^\r\n]*)\r?\n\[POSITIONEN\]\r?\n(.*?)\[ENDE_POSITIONEN\]", asd, re.S):
    titles[m.group(1)] = [line.split(":") for line in m.group(2).splitlines() if line]
consumers = titles.get("Verbraucher und Erzeuger", [])
sizes = sorted(re.search(r"BLxBHxBT = (\d+)x(\d+)x(\d+)", ":".join(p)).groups() for p in consumers
               if "BLxBHxBT" in ":".join(p))
drawn = sorted((n.split("_")[3].lstrip("0"), n.split("_")[2].lstrip("0"), n.split("_")[4].lstrip("0")) for n in radiators)
check("asd radiators are the drawn ones", sizes == drawn and all(p[1] == "1.00" for p in consumers if "BLxBHxBT" in ":".join(p)),
      (sizes, drawn))
check("asd boiler", any("Gas-Brennwertkessel" in ":".join(p) for p in consumers), consumers)

# The scheme's valve choice ("GlobalArmatures", each model a tree "Armature" as the scheme file keeps
# it) is the heating module's preselection: the drawing keeps it (HZ_ARM_0, HZ_ARM_1), the
# radiators take its thermostatic valve and return fitting, and no default valve is reported.
valves_dir = os.path.join(out_root, "heating-valves")
os.makedirs(valves_dir)
armature = ('\t\t\tArmature {\r\n\t\t\t\tVERSION = "1";\r\n\t\t\t\tTYP = "%s";\r\n\t\t\t\tHERSTELLER = "Neutral";'
            '\r\n\t\t\t\tKATALOG = "%s";\r\n\t\t\t}\r\n')
choice = ('\t\tGlobalArmatures {\r\n\t\t\tLastArmaturesId = "0";\r\n' +
          armature % ("Thermostatventil-Unterteil", "THKV-N") + armature % ("Ruecklaufverschraubung", "RLV-N") +
          '\t\t}\r\n')
check("scheme settings anchor", text.count('\t\tStrangLabel = "Heizung_Strang";') == 1)
valves_scheme = os.path.join(valves_dir, "Heizung_Ventile.scheme")
with open(valves_scheme, "wb") as f:
    f.write(text.replace('\t\tStrangLabel = "Heizung_Strang";', choice + '\t\tStrangLabel = "Heizung_Strang";')
            .encode("utf-16"))
r = run("--workflow", heating_project, "--calculate", valves_scheme, os.path.join(valves_dir, "out"))
valve_log = utf16(os.path.join(valves_dir, "out", "errlog.txt")) if os.path.exists(
    os.path.join(valves_dir, "out", "errlog.txt")) else ""
check("scheme valves calculated", "Netz berechnet" in r.stdout, r.stdout + r.stderr)
check("no default valves with the scheme's choice", "Standardarmatur" not in valve_log and
      "enthält keine Armatur der Art" not in valve_log, valve_log)
check("default valves without it", "enthält keine Armatur der Art Thermostatventil" in errlog)
radiators_valves = utf16(os.path.join(valves_dir, "out", "Heizkoerper_Heizung.txt"))
check("radiators take the scheme's valves", radiators_valves.count("THKV: Neutral, Thermostatventil-Unterteil") >= 3 and
      radiators_valves.count("RLV: Neutral, Ruecklaufverschraubung") >= 3, radiators_valves[:1500])
kept = ezdxf.readfile(os.path.join(valves_dir, "out", "Heizprojekt_Strangschema.dxf"))
presel = [variable(kept, "HZ_ARM_%d" % i) or "" for i in range(2)]
check("preselection in the drawing", 'KATALOG = "THKV-N"' in presel[0] and 'KATALOG = "RLV-N"' in presel[1] and
      all(p.startswith("HzArm {") for p in presel), presel)

# The scheme stays with the project: drawn again from the written project alone.
again = os.path.join(out_root, "heating-again")
r = run("--workflow", os.path.join(out, "Heizprojekt.tree"), again)
check("drawn from the project", r.returncode == 0, r.stdout + r.stderr)
redrawn = ezdxf.readfile(os.path.join(again, "Heizprojekt_Strangschema.dxf")).modelspace()
check("same radiators from the project",
      sorted(e.dxf.name for e in redrawn.query("INSERT") if e.dxf.name.startswith("V_HK_")) == radiators)

# A boiler without component data: the check opens its dialog, the batch run cancels it.
refused = os.path.join(out_root, "heating-refused")
r = run("--workflow", heating_project, "--calculate", heating_plain, refused)
check("component dialog cancelled", r.returncode == 3 and "component dialog" in r.stderr, r.stdout + r.stderr)
check("drawing kept when refused", os.path.exists(os.path.join(refused, "Heizprojekt_Strangschema.dxf")))
check("cancelled check named in errlog", "component dialog" in utf16(os.path.join(refused, "errlog.txt")))

# A heating scheme without its catalogue and pipe systems: the module takes the user-defined
# materials, which a fresh installation does not hold, and captures no network; errlog.txt names
# why (the capture's reports, which the module hands to the host's report list).
with open(heating_scheme, "rb") as f:
    text = f.read().decode("utf-16")
text = "\n".join(line for line in text.splitlines()
                 if not re.match(r"\s*(CatId|CatManufacturer|MaterialList) = ", line))
given = os.path.join(out_root, "Heizung_ohne_Katalog.scheme")
with open(given, "w", encoding="utf-8") as f:
    f.write(text)
uncaptured = os.path.join(out_root, "heating-uncaptured")
r = run("--workflow", heating_project, "--calculate", given, uncaptured)
errlog = utf16(os.path.join(uncaptured, "errlog.txt"))
check("heating not captured: status", r.returncode != 0 and "not calculated" in r.stderr, r.stdout + r.stderr)
check("heating not captured: the reason in errlog",
      "Fehler: Anlage: Rohrmaterial nicht gefunden!" in errlog and "(Erfassung, kein Symbol)" in errlog, errlog[:800])

# A heating project imported into the project's scheme: risers by their numbers, radiators and
# the manifold in the elements; the drawing then refuses risers of different temperatures without
# a main manifold, as the scheme's check asks.
imported = os.path.join(out_root, "heating-import")
r = run("--workflow", heating_project, os.path.join(here, "NetHeizung", "tests", "data", "Waermeprojekt.pro"), imported)
check("import refused by the drawing check", r.returncode == 3 and "Kellerverteilung" in r.stderr, r.stdout + r.stderr)
check("import said", "Heizungsprojekt in das Schema übernommen" in r.stdout, r.stdout)
tree = utf16(os.path.join(imported, "Heizprojekt.tree"))
check("imported risers", [e[2] for e in elements(tree) if e[0] == 8] == ["Strang Nord", "Strang Ost", "Strang West"],
      elements(tree))
check("imported riser temperatures", re.search(r'NAME = "Strang Nord";\s*TVL = "75";\s*TRL = "60";', tree) is not None)
check("imported symbols", tree.count('"Radiator1"') == 4 and tree.count('"FHManifold"') == 1 and
      tree.count('"X_KESSELKomponente_V"') == 1, (tree.count('"Radiator1"'), tree.count('"FHManifold"')))
check("refusal in errlog", "Kellerverteilung" in utf16(os.path.join(imported, "errlog.txt")))
# The building's design data: its global valve stays with the scheme in the project.
check("imported global valve", re.search(r'GlobalArmatures \{\s*LastArmaturesId = "0";\s*Armature \{\s*VERSION = "1";\s*'
                                         r'TYP = "THKV Eck";\s*HERSTELLER = "Aquavia";', tree) is not None)

# ---- drinking water
out = os.path.join(out_root, "potable")
r = run("--workflow", potable_project, "--calculate", potable_plain, out)
log = r.stdout + r.stderr
# The house connection without technical data: its dialog is cancelled by the batch run.
check("potable dialog cancelled", r.returncode == 3 and "Technische Daten" in log and "component dialog" in log, log)
doc = ezdxf.readfile(os.path.join(out, "Trinkwasserprojekt_Strangschema.dxf"))
blocks = {e.dxf.name for e in doc.modelspace().query("INSERT")}
check("potable symbols drawn", {"S_WC", "S_WT", "S_DU"} <= blocks, sorted(blocks))
tree = utf16(os.path.join(out, "Trinkwasserprojekt.tree"))
check("usage units with the building", re.search(r'NetTrinkw \{\s*Version = "3";', tree) is not None and
      "UsageUnits {" in tree and "Wohnung EG" in tree, tree[:1500])
check("potable risers", [e for e in elements(tree) if e[0] == 25] == [(25, 1, "Strang Nord"), (25, 2, "Strang Süd")])
out = os.path.join(out_root, "potable-data")
r = run("--workflow", potable_project, "--calculate", potable_scheme, out)
log = r.stdout + r.stderr
check("potable with data checked and calculated", r.returncode == 3 and "Bauteile erfassen" in log and
      "component dialog" not in log, log)
# Without pipe systems the module captures no network; errlog.txt names why (the capture's reports,
# which the module hands to the CAD bridge, not to its module object).
errlog = utf16(os.path.join(out, "errlog.txt"))
check("potable not calculated: the reason in errlog", "not calculated" not in log or
      "Fehler: Anlage: Rohrmaterial nicht gefunden!" in errlog, errlog[:800])
# With the scheme's pipe systems the network is calculated and sized.
with open(potable_scheme, encoding="utf-8") as f:
    text = f.read()
text = text.replace('\t\tSymbolDist = "0.300000";', '\t\tSymbolDist = "0.300000";\n\t\tCatId = "NORMROHR";\n'
                    '\t\tMaterialList = "Normrohre#DIN1988#NORM_CU#Cu-Rohr#NORMROHR|Normrohre#DIN1988#NORM_MV#'
                    'MV-Rohr PE-RT/Al/PE-RT#NORMROHR";\n\t\tMatIndStarr = "0";\n\t\tMatIndFlex = "1";')
given = os.path.join(out_root, "Trinkwasser_Material.scheme")
with open(given, "w", encoding="utf-8") as f:
    f.write(text)
out = os.path.join(out_root, "potable-material")
r = run("--workflow", potable_project, "--calculate", given, out)
log = r.stdout + r.stderr
check("potable with pipe systems calculated", "MaterialList" in text and "Netz berechnet" in log and
      os.path.exists(os.path.join(out, "Bemessung_Trinkwasser.txt")), log[-1500:])
# The drinking-water module's section labels in the drawn scheme: each names a sized section with
# the listing's DN and length (to a tenth of a metre).
listing = os.path.join(out, "Bemessung_Trinkwasser.txt")
rows = {}
if os.path.exists(listing):
    for line in open(listing, "rb").read().decode("utf-16").splitlines():
        cells = line.split("\t")
        # The sizing table (medium, pipe system, length, DN), then the circulation table (medium,
        # length, DN) with the circulation pipes.
        if len(cells) < 6 or not cells[1].isdigit() or cells[2] not in ("PWC", "PWH", "PWH-C"):
            continue
        if re.fullmatch(r"[0-9.]+", cells[3]):
            rows.setdefault(int(cells[1]), (cells[4], float(cells[3])))
        else:
            rows.setdefault(int(cells[1]), (cells[5], float(cells[4])))
labels = [e for e in ezdxf.readfile(os.path.join(out, "Trinkwasserprojekt_Strangschema.dxf")).modelspace().query(
    "INSERT") if e.dxf.name.startswith("VX_PW_LEG_DEFAULT_")]
values = [{a.dxf.tag: a.dxf.text for a in e.attribs} for e in labels]
check("potable section labels drawn", len(labels) >= 10 and all(e.dxf.layer == "TEXTE_TW" for e in labels), len(labels))
for v in values:
    m = re.fullmatch(r"TS-Nr\. (\d+)", v.get("VX_PW_LEG_NUMBER", ""))
    row = rows.get(int(m.group(1))) if m else None
    check("potable label as listed %s" % v.get("VX_PW_LEG_NUMBER"), row is not None and
          v.get("VX_PW_LEG_DN") == row[0] and v.get("VX_PW_LEG_LENGTH") == "L %.1f m" % row[1], (v, row))

# ---- bad projects: a clear message, nothing written, the project unchanged
bad = os.path.join(out_root, "bad")
os.makedirs(bad)


def project(body):
    return 'VexaroModulProjekt {\n VERSION = "1";\n Element {\n  TYP = "0";\n  NR = "0";\n  NAME = "P";\n' + body + \
        ' }\n}\n'


storeys = ' Element { TYP = "2"; NR = "1"; NAME = "BA"; Element { TYP = "3"; NR = "0"; NAME = "EG"; } }'
cases = [
    ("no-building", project(""), [heating_scheme], "the project has no building"),
    ("two-buildings", project(' Element { TYP = "1"; NR = "1"; NAME = "A"; }\n Element { TYP = "1"; NR = "2"; '
                              'NAME = "B"; }\n'), [heating_scheme], "the project has more than one building"),
    ("lost-riser", project(' Element { TYP = "1"; NR = "1"; NAME = "A";' + storeys.replace(
        'NAME = "EG";', 'NAME = "EG"; Element { TYP = "4"; NAME = "W"; Element { TYP = "5"; NAME = "Bad"; Element { '
        'TYP = "5000"; NAME = "HK 1"; Element { TYP = "5002"; Strang = "999999"; } } } }') + ' }\n'),
     [heating_scheme], "linked to a riser that is not in the project"),
    ("no-scheme", project(' Element { TYP = "1"; NR = "1"; NAME = "A";' + storeys + ' }\n'), [],
     "holds no scheme of a medium"),
    ("other-net", project(' Element { TYP = "1"; NR = "1"; NAME = "A"; }\n'), ["--net", "potable", heating_scheme],
     "unpassendes Strangschema"),
]
for name, text, extra, message in cases:
    path = os.path.join(bad, name + ".tree")
    with open(path, "w", encoding="utf-8") as f:
        f.write(text)
    target = os.path.join(bad, name + "-out")
    r = run("--workflow", path, "--calculate", *extra, target)
    check(name + " status", r.returncode == 1, r.stdout + r.stderr)
    check(name + " message", message in r.stderr, r.stderr)
    check(name + " nothing written", not os.path.exists(target))
    check(name + " project unchanged", open(path, encoding="utf-8").read() == text)
# A project cut off in the middle of an element is refused, not mended into a project without its risers.
with open(heating_project, encoding="utf-8") as f:
    whole = f.read()
cut = os.path.join(bad, "cut.tree")
with open(cut, "w", encoding="utf-8") as f:
    f.write(whole[:whole.index('NAME = "Strang Nord"')])
r = run("--workflow", cut, heating_scheme, os.path.join(bad, "cut-out"))
check("cut-off project refused", r.returncode == 1 and "incomplete" in r.stderr, r.stdout + r.stderr)
check("cut-off project: nothing written", not os.path.exists(os.path.join(bad, "cut-out")))

# Numbers of the project the scheme takes: each bad one refused with status 3 and one report in
# errlog.txt naming file, element, key and value; no project and no drawing written.
for name, old, new, element, key, value in [
        ("level nan", 'EBENE_OBEN = "4.8";', 'EBENE_OBEN = "nan";', "Erdgeschoss", "EBENE_OBEN", "nan"),
        ("level inf", 'EBENE_UNTEN = "2";', 'EBENE_UNTEN = "inf";', "Erdgeschoss", "EBENE_UNTEN", "inf"),
        ("level 1e308", 'EBENE_UNTEN = "2";', 'EBENE_UNTEN = "1e308";', "Erdgeschoss", "EBENE_UNTEN", "1e308"),
        # 4.8 m above 2 m turned round: the floor above its top.
        ("level order", 'EBENE_UNTEN = "2";\n\t\t\t\t\tEBENE_OBEN = "4.8";',
         'EBENE_UNTEN = "4.8";\n\t\t\t\t\tEBENE_OBEN = "2";', "Erdgeschoss", "EBENE_UNTEN", "4.8"),
        # The upper floor starting at 4 m, below the ground floor's top at 4.8 m.
        ("storeys overlap", 'EBENE_UNTEN = "4.8";', 'EBENE_UNTEN = "4";', "Obergeschoss", "EBENE_UNTEN", "4"),
        ("supply nan", 'TVL = "70";', 'TVL = "nan";', "Strang Nord", "TVL", "nan"),
        ("return above supply", 'TRL = "55";', 'TRL = "75";', "Strang Nord", "TRL", "75"),
        ("slab negative", 'NAME = "Keller";', 'NAME = "Keller";\n\t\t\t\t\tDeckendicke = "-0.2";', "Keller",
         "Deckendicke", "-0.2")]:
    check(name + ": case applies", old in whole, old)
    path = os.path.join(bad, name.replace(" ", "-") + ".tree")
    with open(path, "w", encoding="utf-8") as f:
        f.write(whole.replace(old, new, 1))
    target = os.path.join(bad, name.replace(" ", "-") + "-out")
    r = run("--workflow", path, heating_scheme, target)
    check(name + " status 3", r.returncode == 3, r.stdout + r.stderr)
    log = os.path.join(target, "errlog.txt")
    report = utf16(log).strip() if os.path.exists(log) else ""
    for part in (os.path.basename(path), '"%s"' % element, '%s = "%s" refused' % (key, value)):
        check("%s report names %s" % (name, part), part in report, report)
    written = [f for f in os.listdir(target) if not f.startswith(".")] if os.path.isdir(target) else None
    check(name + " nothing else written", written == ["errlog.txt"], written)

# Heating projects the import refuses: of version 7, with a riser number that is no number, cut off.
with open(os.path.join(here, "NetHeizung", "tests", "data", "Waermeprojekt.pro"), encoding="utf-8") as f:
    heating_text = f.read()
for name, text, message in [
        ("version7", heating_text.replace('VERSION = "9"', 'VERSION = "7"'), "Version 7"),
        ("riser-number", heating_text.replace('"7:107:', '"x:107:'), 'Strangnummer "x"'),
        ("cut-off", heating_text[:heating_text.index("GEBAEUDE")], "Waermeprojekt")]:
    folder = os.path.join(bad, name)
    os.makedirs(folder)
    path = os.path.join(folder, "Waermeprojekt.pro")
    with open(path, "w", encoding="utf-8") as f:
        f.write(text)
    target = os.path.join(bad, name + "-out")
    r = run("--workflow", heating_project, path, target)
    check(name + " refused", r.returncode == 1 and message in r.stderr, r.stdout + r.stderr)
    check(name + " nothing written", not os.path.exists(target))
    check(name + " project unchanged", open(heating_project, "rb").read() == before)

# Numbers of the heating project the import takes: each bad one refused with status 3, its report naming
# file, record, key and value, the scheme unchanged.
for name, old, new, record, key, value in [
        ("riser supply nan", 'GD = "75:60";', 'GD = "nan:60";', 'STRANG "Strang Nord"', "GD (Vorlauf)", "nan"),
        ("riser return inf", 'GD = "75:60";', 'GD = "75:inf";', 'STRANG "Strang Nord"', "GD (Rücklauf)", "inf"),
        ("storey height 1e308", 'GD = "2500";', 'GD = "1e308";', 'GESCHOSS "Keller"', "GD", "1e308"),
        ("radiator height 0", '"0:0:103:1800:600:1200:100"', '"0:0:103:1800:0:1200:100"', 'HEIZFLAECHE "HK Wohnen"',
         "GD (Bauhöhe)", "0"),
        ("radiator length negative", '"0:0:105:850:500:600:100"', '"0:0:105:850:500:-600:100"',
         'HEIZFLAECHE "HK Bad"', "GD (Baulänge)", "-600"),
        ("radiator output nan", '"0:0:103:600:500:400:100"', '"0:0:103:nan:500:400:100"', 'HEIZFLAECHE "HK Kind"',
         "GD (Heizleistung)", "nan")]:
    check(name + ": case applies", old in heating_text, old)
    folder = os.path.join(bad, name.replace(" ", "-"))
    os.makedirs(folder)
    path = os.path.join(folder, "Waermeprojekt.pro")
    with open(path, "w", encoding="utf-8") as f:
        f.write(heating_text.replace(old, new, 1))
    target = os.path.join(bad, name.replace(" ", "-") + "-out")
    r = run("--workflow", heating_project, path, target)
    check(name + " status 3", r.returncode == 3, r.stdout + r.stderr)
    log = os.path.join(target, "errlog.txt")
    report = utf16(log).strip() if os.path.exists(log) else ""
    for part in ("Waermeprojekt.pro", record, '%s = "%s" refused' % (key, value)):
        check("%s report names %s" % (name, part), part in report, report)
    written = os.listdir(target) if os.path.isdir(target) else []
    check(name + " no project written", "Heizprojekt.tree" not in written, written)
    check(name + " project unchanged", open(heating_project, "rb").read() == before)

# A network module that does not come up: an installation without the heating module's data.
empty_root = os.path.join(bad, "root")
os.makedirs(empty_root)
r = subprocess.run([runner, "scheme", "--workflow", heating_project, "--calculate", heating_scheme,
                    os.path.join(bad, "noroot-out")], env=dict(env, VX_INSTALL_ROOT=empty_root + "/"),
                   capture_output=True, text=True)
check("no heating module data", r.returncode == 1 and "technical data" in r.stderr, r.stdout + r.stderr)

sys.exit(1 if failed else 0)
