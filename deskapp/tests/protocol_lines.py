#!/usr/bin/python3
"""Compares a run's Protokoll.txt (UTF-8) with the module's errlog.txt:
the start line, one line per report (the report's text, ending its entry in
errlog.txt before the line that names its element), and the end line with the
counts."""
import re
import sys


def words(text):
    return " ".join(text.split())


protocol = open(sys.argv[1], encoding="utf-8", errors="strict").read()
raw = open(sys.argv[2], "rb").read()
errlog = raw.decode("utf-16" if raw[:2] == b"\xff\xfe" else "utf-8").replace("\r\n", "\n")
# The line errlog.txt adds under a report to name its element or position.
ELEMENT_LINE = re.compile(r"\n(?:Element|Elemente|Position) [^\n]*\n?$")
reports = [ELEMENT_LINE.sub("", r) for r in errlog.split("\n\n") if r.strip()]
lines = protocol.split("\n")
if lines[-1] != "":
    sys.exit("no line end after the last line")
lines = lines[:-1]
if lines[0] != "Projekt wird geprüft...":
    sys.exit("start line: %r" % lines[0])
middle = lines[1:-1]
if len(middle) != len(reports):
    sys.exit("%d report lines for %d reports" % (len(middle), len(reports)))
for line, report in zip(middle, reports):
    if not words(report).endswith(words(line)) or not line:
        sys.exit("%r is not the text of %r" % (line, report))
m = re.fullmatch(r"Prüfung beendet(?:, (\d+) Fehler und (\d+) Warnungen\.)?", lines[-1])
if not m:
    sys.exit("end line: %r" % lines[-1])
total = int(m.group(1) or 0) + int(m.group(2) or 0)
if total != len(reports):
    sys.exit("end line counts %d for %d reports" % (total, len(reports)))
print("protocol matches %d reports" % len(reports))
