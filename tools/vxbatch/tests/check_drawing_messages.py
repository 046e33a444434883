#!/usr/bin/python3
"""What a user reads of `vxbatch network` on variants of the bundled house, made with ezdxf:

- a floor plan (fixturegen's chain of pipes) at z = 0 without a drawing type: the first line of
  standard error names the riser-scheme reading, the report's cover says it; the same plan with its
  heights in z is read as 3D without a word;
- a pipe 1 mm short of its fitting: the first report is an error that names the gap and its
  distance;
- every tee with its branch on its third connection: one hint per tee, not a warning besides;
- the house in metres: labels 0.125 high (2.5 mm at 1:50), as in millimetres 125;
- a plot scale of 0 or 1e9: named, and the labels keep 1:50;
- the report of the house: "DECKBLATT" on page 1, no text below 7 pt, no heading as the last line
  of a page, the bases with DIN 1988-300, the drawing type and the roughness of each pipe system,
  the section table with d_i.

usage: check_drawing_messages.py <vxbatch> <examples folder> <scratch folder> <fixturegen> [report|inputs]
(one group of checks, each a CTest entry of its own; both without it)
"""
import math
import os
import re
import shutil
import subprocess
import sys

import ezdxf
import openpyxl

vxbatch, examples, scratch, fixturegen = sys.argv[1:5]
part = sys.argv[5] if len(sys.argv) > 5 else None
house = os.path.join(examples, "Haus_Trinkwasser.dxf")
shutil.rmtree(scratch, ignore_errors=True)
os.makedirs(scratch)
failures = []


def check(ok, what):
    if not ok:
        failures.append(what)
        print("FAILED:", what)


def variant(name, change, source=house):
    doc = ezdxf.readfile(source)
    change(doc)
    path = os.path.join(scratch, name + ".dxf")
    doc.saveas(path)
    return path


def run(drawing, name, *options):
    out = os.path.join(scratch, name + "-out")
    r = subprocess.run([vxbatch, "network", *options, drawing, out], capture_output=True, text=True)
    return r, out


def drop_drawing_type(doc):
    del doc.rootdict["Vexaro"]["VX3D_ZEICHNUNGSTYP"]


def set_double(doc, key, value):
    vars_ = doc.rootdict["Vexaro"]
    if key in vars_:
        del vars_[key]
    xrec = doc.objects.add_xrecord(owner=vars_.dxf.handle)
    xrec.reset([(70, 0), (40, value)])
    vars_[key] = xrec


def flatten(doc):
    drop_drawing_type(doc)
    # The notes of an ordinary plan: texts the drawing database keeps as they are.
    for i in range(3):
        doc.modelspace().add_mtext("Raum %d" % i, dxfattribs={"insert": (i * 1000.0, 3000.0)})
    for e in doc.modelspace():
        t = e.dxftype()
        if t == "LINE":
            e.dxf.start = (e.dxf.start.x, e.dxf.start.y, 0)
            e.dxf.end = (e.dxf.end.x, e.dxf.end.y, 0)
        elif t == "LWPOLYLINE":
            e.dxf.elevation = 0
        elif t == "POLYLINE":
            for v in e.vertices:
                v.dxf.location = (v.dxf.location.x, v.dxf.location.y, 0)
        elif t == "INSERT":
            e.translate(0, 0, -e.dxf.insert.z)  # its connection attributes with it


def label_heights(drawing):
    doc = ezdxf.readfile(drawing)
    return {round(a.dxf.height, 6) for e in doc.modelspace().query("INSERT[layer=='TEXTE_TW']") for a in e.attribs}


def words_of(pdf, page):
    boxes = subprocess.run(["pdftotext", "-bbox", "-f", str(page), "-l", str(page), pdf, "-"],
                           capture_output=True, text=True).stdout
    return [(float(m.group(1)), float(m.group(2)), float(m.group(3)), m.group(4)) for m in
            re.finditer(r'<word xMin="[\d.]+" yMin="([\d.]+)" xMax="([\d.]+)" yMax="([\d.]+)">([^<]*)</word>', boxes)]


def report_checks():
    """The drawing type of a plan, the house report and bill, the tender, long cover fields."""
    # --- a floor plan at z = 0 without a drawing type, and the same plan with its heights
    chain = os.path.join(scratch, "kette.dxf")
    subprocess.run([fixturegen, "--chain", "40", chain], check=True, capture_output=True)
    flat = variant("plan_flach", flatten, chain)
    r, out = run(flat, "plan_flach")
    first = r.stderr.splitlines()[0] if r.stderr else ""
    check(first.startswith("vxbatch: warning: drawing type not given: read as a riser scheme (y = height); "
                           "give --drawing-type plan for a floor plan"), "flat plan: first line of standard error: " + first)
    cover = subprocess.run(["pdftotext", "-f", "1", "-l", "1", os.path.join(out, "Bericht_Trinkwasser.pdf"), "-"],
                           capture_output=True, text=True).stdout
    check("Zeichnungstyp nicht angegeben: als Strangschema gelesen" in cover, "flat plan: the cover names the reading")
    check(r.stderr.count("drawing type not given") == 1, "flat plan: the drawing type named once")
    # The read notes of a drawing are one line per kind of what the reader keeps unchanged.
    check(all(not re.search(r"line \d+: .*kept unchanged", l) for l in r.stderr.splitlines()),
          "flat plan: read notes kept unchanged are summed per kind")
    # The plan's three multi-line texts are entities the reader knows: no note at all.
    check("MTEXT" not in r.stderr, "flat plan: its multi-line texts read without a note: %s" % r.stderr)

    heights = variant("plan_hoehen", drop_drawing_type, chain)
    r, out = run(heights, "plan_hoehen")
    check(r.returncode == 0, "plan with heights: runs (%d): %s" % (r.returncode, r.stderr))
    check("drawing type not given" not in r.stderr, "plan with heights: no drawing-type warning")
    listing = open(os.path.join(out, "Netzliste_Trinkwasser.txt"), encoding="utf-16").read()
    check("Zeichnungstyp: 3D" in listing, "plan with heights: read as 3D")

    # --- the report of the house as it is: order, legibility, contents
    r, out = run(house, "haus")
    # The consumers not on a connecting box: a hint of what to draw, not a warning naming a desktop command.
    check("Anschlussdose" not in r.stderr and "Anbindebefehl" not in r.stdout + r.stderr and
          "Hinweis: Das Bauteil ist nicht mit Anschlussdose angebunden: eine Anschlussdose an seinem Anschlusspunkt "
          "zeichnen." in r.stdout, "house: the consumers' hint")
    pdf = os.path.join(out, "Bericht_Trinkwasser.pdf")
    pages = int(re.search(r"Pages:\s+(\d+)", subprocess.run(["pdfinfo", pdf], capture_output=True,
                                                              text=True).stdout).group(1))
    first_page = subprocess.run(["pdftotext", "-f", "1", "-l", "1", pdf, "-"], capture_output=True, text=True).stdout
    check("DECKBLATT" in first_page, "report: the cover is page 1")
    text = subprocess.run(["pdftotext", pdf, "-"], capture_output=True, text=True).stdout
    for wanted in ("DIN 1988-300", "Zeichnungstyp: 3D", "Rohrsystem Cu-Rohr: Rauheit k = 0.0015 mm",
                   "Rohrsystem MV-Rohr PE-RT/Al/PE-RT: Rauheit k = 0.0070 mm", "Seite 2 von %d" % pages):
        check(wanted in text, "report: holds " + wanted)
    check(re.search(r"\bdi\b", text) is not None and "13.0" in text and "15.0×1.0" in text,
          "report: the section table shows d_i and the outer dimension")
    # pdftotext's word boxes of DejaVu Sans Mono are 1.158 times the font size high.
    smallest = min(y1 - y0 for p in range(1, pages + 1) for (y0, x1, y1, w) in words_of(pdf, p)) / 1.158
    check(smallest >= 6.95, "report: no text below 7 pt (smallest %.2f pt)" % smallest)
    # A heading (a line of its own above a table) is never the last line above the page's footer.
    for p in range(1, pages + 1):
        lines = [l for l in subprocess.run(["pdftotext", "-layout", "-f", str(p), "-l", str(p), pdf, "-"],
                                           capture_output=True, text=True).stdout.splitlines() if l.strip()]
        body = [l for l in lines if not l.strip().startswith("Seite ")]
        if body:
            check(not re.match(r"\s*(Fließweg Nr\. \d+|Teilstrecken der ungünstigsten Fließwege)", body[-1]),
                  "report page %d ends with a heading: %s" % (p, body[-1]))
    check(label_heights(os.path.join(out, "Haus_Trinkwasser.dxf")) == {125.0}, "mm house: labels 125 high")
    # The module's bill: quantities as the unit gives them (28.05 m, not 28.049997).
    quantities = [c.value for row in openpyxl.load_workbook(os.path.join(out, "Stueckliste.xlsx")).active.iter_rows()
                  for c in row if isinstance(c.value, float)]
    check(quantities and all(abs(q * 100 - round(q * 100)) < 1e-9 for q in quantities),
          "bill: quantities to the centimetre: %s" % quantities[:5])


    # The example's files name one client: the tender of its bill as its drawing's cover does.
    tender = os.path.join(scratch, "tender-out")
    subprocess.run([vxbatch, "tender", os.path.join(examples, "Stueckliste.tree"), tender], capture_output=True)
    cells = [c for ws in openpyxl.load_workbook(os.path.join(tender, "Positionen.xlsx")) for row in ws.iter_rows(values_only=True)
             for c in row if isinstance(c, str)]
    check("Familie Muster" in cells and "Einfamilienhaus Lindenweg 7" in cells and not any("Großmann" in c for c in cells),
          "tender: the client of the drawing's cover")

    # --- cover fields of 2,000 characters: the cover wraps them within its pages, nothing is lost or shrunk
    long_name = " ".join(["Wohnanlage"] * 181)[:2000]
    project = os.path.join(scratch, "lang.tree")
    with open(project, "w", encoding="utf-8") as f:
        f.write('Projektdaten {\n    PR_1 = "%s";\n    BH_1 = "%s";\n}\n' % (long_name, long_name))
    r, out = run(house, "lang", "--project", project)
    pdf = os.path.join(out, "Bericht_Trinkwasser.pdf")
    check(r.returncode == 0 and os.path.exists(pdf), "long cover fields: the report is written (%d)" % r.returncode)
    if os.path.exists(pdf):
        pages = int(re.search(r"Pages:\s+(\d+)", subprocess.run(["pdfinfo", pdf], capture_output=True,
                                                                  text=True).stdout).group(1))
        words = [w for p in range(1, pages + 1) for w in words_of(pdf, p)]
        check(sum(1 for w in words if w[3] == "Wohnanlage") >= 2 * 181, "long cover fields: every word printed")
        check(min(y1 - y0 for (y0, x1, y1, w) in words) / 1.158 >= 6.95, "long cover fields: no text below 7 pt")
        # Every word within the page (A4: 595 x 842 pt).
        check(all(x1 <= 595.3 and y1 <= 842 for (y0, x1, y1, w) in words), "long cover fields: within the pages")



def input_checks():
    """Units, a gap, tees, plot scales, label heights of the drawing."""
    # --- the house in metres
    def to_metres(doc):
        doc.header["$INSUNITS"] = 6
        if "ZEICHNUNGSEINHEIT" in doc.rootdict["Vexaro"]:
            del doc.rootdict["Vexaro"]["ZEICHNUNGSEINHEIT"]
        for e in doc.modelspace():
            e.scale_uniform(0.001)


    metres = variant("haus_m", to_metres)
    r, out = run(metres, "haus_m")
    check(r.returncode == 0, "metre house: runs (%d)" % r.returncode)
    found = label_heights(os.path.join(out, "haus_m.dxf"))
    check(found == {0.125}, "metre house: labels 0.125 high: %s" % found)

    # --- a gap of 1 mm: one pipe shortened at its start
    def gap(doc):
        line = next(e for e in doc.modelspace().query("LINE") if "ROHRE_TWK" in e.dxf.layer)
        s, t = line.dxf.start, line.dxf.end
        d = (t - s).normalize()
        line.dxf.start = s + d * 1.0


    gapped = variant("luecke", gap)
    r, out = run(gapped, "luecke")
    reports = [l for l in r.stderr.splitlines() if re.match(r"vxbatch: (error|warning): \d+×", l)]
    check(bool(reports) and reports[0].startswith("vxbatch: error:") and re.search(r"gap of 1\.0 mm", reports[0]),
          "gap: the first report is an error naming the gap: %s" % (reports[0] if reports else r.stderr))
    doc = ezdxf.readfile(os.path.join(out, "luecke.dxf"))
    markers = doc.modelspace().query("INSERT[layer=='Report']")
    check(len(markers) > 0 and all(abs(m.dxf.xscale - 125.0) < 1e-9 for m in markers),
          "gap: markers at 2.5 mm × 1:50 = 125 mm: %s" % [m.dxf.xscale for m in markers])


    # --- every tee with its branch on P3
    def branch_on_p3(doc):
        # The connections are the inserts' attributes P1 to P3, at their points: P2 and P3 swap places.
        for tee in doc.modelspace().query("INSERT[name=='FIT_T90']"):
            at = {a.dxf.tag: a for a in tee.attribs}
            p2, p3 = at["P2"].dxf.insert, at["P3"].dxf.insert
            at["P2"].dxf.insert, at["P3"].dxf.insert = p3, p2


    tees = variant("abzweig_p3", branch_on_p3)
    r, out = run(tees, "abzweig_p3")
    said = [l for l in (r.stdout + r.stderr).splitlines() if "Abzweig aus der Geometrie bestimmt" in l]
    check(len(said) == 8 and all(l.startswith("  1× Hinweis: ") for l in said), "tees with the branch on P3: "
          "one hint per tee (8) on standard output: %s" % said)
    check("Abzweig aus der Geometrie bestimmt" not in r.stderr, "tees with the branch on P3: no warning besides")

    # --- plot scales that are none
    for value in (0.0, 1e9):
        bad = variant("massstab_%g" % value, lambda doc, v=value: set_double(doc, "MASSSTAB", v))
        r, out = run(bad, "massstab_%g" % value)
        check("the plot scale MASSSTAB" in r.stderr, "plot scale %g: named" % value)
        check(label_heights(os.path.join(out, "massstab_%g.dxf" % value)) == {125.0}, "plot scale %g: labels at 1:50" % value)

    # --- a label height that is none: named, the default kept
    bad = variant("texthoehe", lambda doc: set_double(doc, "RN_LABEL_TEXTHEIGHT", -1.0))
    r, out = run(bad, "texthoehe")
    check("the label text height RN_LABEL_TEXTHEIGHT -1 mm is no height" in r.stderr, "label height -1: named")
    check(label_heights(os.path.join(out, "texthoehe.dxf")) == {125.0}, "label height -1: the default 2.5 mm kept")

    # --- a drawing that names no unit: read in millimetres, and said so
    unitless = variant("ohne_einheit", lambda doc: doc.header.__setitem__("$INSUNITS", 0))
    r, out = run(unitless, "ohne_einheit")
    check("names no unit ($INSUNITS 0): it is read in millimetres" in r.stderr, "unitless: the millimetres named")
    check(label_heights(os.path.join(out, "ohne_einheit.dxf")) == {125.0}, "unitless: labels as in millimetres")



checks = {"report": report_checks, "inputs": input_checks}
if part and part not in checks:
    sys.exit("no group of checks %s (report, inputs)" % part)
for name in ([part] if part else checks):
    checks[name]()

if failures:
    print("%d failed" % len(failures))
    sys.exit(1)
print("all passed")
