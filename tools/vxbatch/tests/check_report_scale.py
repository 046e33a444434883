#!/usr/bin/python3
"""What `vxbatch network` prints of a report and where its page limit cuts it, read with poppler:

- by default: the cover on page 1, the bases and the least favourable paths' section table, no
  table of every flow path ("Teilstrecken je Fließweg"); with --report full that table too;
- --report-pages 3 on the house: a PDF of 3 pages whose cover says in bold where it was cut, a
  warning on standard error, the exit status 0 and every other output written.

usage: check_report_scale.py <vxbatch> <examples folder> <scratch folder>
"""
import os
import shutil
import subprocess
import sys

vxbatch, examples, scratch = sys.argv[1:4]
house = os.path.join(examples, "Haus_Trinkwasser.dxf")
shutil.rmtree(scratch, ignore_errors=True)
os.makedirs(scratch)
failures = []


def check(ok, what):
    if not ok:
        failures.append(what)
        print("FAILED:", what)


def run(name, *options):
    out = os.path.join(scratch, name)
    r = subprocess.run([vxbatch, "network", *options, house, out], capture_output=True, text=True)
    return r, out


def pages(pdf):
    info = subprocess.run(["pdfinfo", pdf], capture_output=True, text=True, check=True).stdout
    return int(next(l.split()[1] for l in info.splitlines() if l.startswith("Pages:")))


def text(pdf, first=None, last=None):
    args = ["pdftotext", "-layout"]
    if first:
        args += ["-f", str(first), "-l", str(last or first)]
    return subprocess.run(args + [pdf, "-"], capture_output=True, text=True, check=True).stdout


default, out = run("default")
check(default.returncode == 0, "default run: exit 0, got %d: %s" % (default.returncode, default.stderr[-400:]))
pdf = os.path.join(out, "Bericht_Trinkwasser.pdf")
whole = text(pdf)
check("DECKBLATT" in text(pdf, 1), "default: the cover on page 1")
check("Allgemein" in whole or "Berechnungsgrundlagen" in whole, "default: the bases")
check("Teilstrecken je Fließweg" not in whole, "default: no section table of every flow path")
check("Bericht gekürzt" not in whole, "default: not cut")
full, fout = run("full", "--report", "full")
check(full.returncode == 0, "full run: exit 0, got %d" % full.returncode)
fpdf = os.path.join(fout, "Bericht_Trinkwasser.pdf")
check("Teilstrecken je Fließweg" in text(fpdf), "--report full: the section table of every flow path")
check(pages(fpdf) > pages(pdf), "--report full: more pages than the default (%d, %d)" % (pages(fpdf), pages(pdf)))

cut, cout = run("cut", "--report", "full", "--report-pages", "3")
check(cut.returncode == 0, "cut run: exit 0, got %d: %s" % (cut.returncode, cut.stderr[-400:]))
check("the report was cut at 3 pages" in cut.stderr, "cut run: the warning on standard error")
cpdf = os.path.join(cout, "Bericht_Trinkwasser.pdf")
check(pages(cpdf) == 3, "cut run: 3 pages, got %d" % pages(cpdf))
cover = " ".join(text(cpdf, 1).split())
check("Bericht gekürzt: nach 3 Seiten abgebrochen (Grenze der Seitenzahl 3)" in cover, "cut run: the cover's note")
fonts = subprocess.run(["pdffonts", cpdf], capture_output=True, text=True).stdout
check("Bold" in fonts, "cut run: a bold face for the note")
for name in ["Bericht_Trinkwasser.png", "Stueckliste_Trinkwasser.xlsx", "Bemessung_Trinkwasser.txt",
             "Haus_Trinkwasser.dxf", "errlog.txt"]:
    check(os.path.isfile(os.path.join(cout, name)), "cut run: %s written" % name)
texts = [f for f in os.listdir(cout) if f.endswith(".txt") and "_CS_" in f]
check(len(texts) == 1, "cut run: the text export written (%s)" % texts)

if failures:
    print("%d check(s) failed" % len(failures))
    sys.exit(1)
print("all checks passed")
