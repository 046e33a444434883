#!/usr/bin/env python3
"""Benchmark of the runner end to end (run by hand): for each building of
`fixturegen --building R 20 4` (or `--main N`, `--chain N`), `capturebench` on the same drawing as the
reference (capture and sizing alone), then `vxbatch network` under
/usr/bin/time: wall, processor time, peak memory, the report's pages and the
time of each stage (by the runner's own lines).

Usage: runnerbench.py <build folder> <work folder> [--full] [--main N | --chain N] [risers ...]
       (default risers: 40; --full adds "--report full"; --main N and --chain N run the
       drawings of fixturegen --main / --chain instead of a building)
"""
import os
import re
import subprocess
import sys
import threading
import time

# (stage, the line that ends it)
STAGES = [
    ("open and listing", "Erfassung behalten:"),
    ("capture", "Netz erfasst:"),
    ("sizing", "Berechnung: Netzzustand"),
    ("listings and bills", "Print dialog:"),
    ("report PDF", "Drucken:"),
    ("preview", "Druckvorschau:"),
    ("text export", "Textdatei-Export:"),
    ("labels", "Beschriftung: "),
    ("coloured copy", "gefärbt gespeichert"),
    ("saved drawing", "Zeichnung mit Markierungen"),
    ("DN check", "DN der gespeicherten Zeichnung geprüft"),
    ("end", "fertig:"),
]


def rss_kb(pid):
    """The resident memory of the program /usr/bin/time runs (its child), in kB."""
    try:
        with open("/proc/%d/task/%d/children" % (pid, pid)) as f:
            child = int(f.read().split()[0])
        with open("/proc/%d/status" % child) as f:
            for line in f:
                if line.startswith("VmRSS:"):
                    return int(line.split()[1])
    except (OSError, ValueError, IndexError):
        pass
    return 0


def timed(cmd, env, log, peaks=None):
    start = time.time()
    p = subprocess.Popen(["/usr/bin/time", "-v"] + cmd, stdout=subprocess.PIPE, stderr=subprocess.STDOUT,
                         text=True, env=env, errors="replace")
    marks, tail = {}, []
    # The peak resident memory of each stage, sampled twice a second.
    done = threading.Event()

    def sample():
        while not done.wait(0.5):
            stage = next((name for name, _ in STAGES if name not in marks), "end")
            if peaks is not None:
                peaks[stage] = max(peaks.get(stage, 0), rss_kb(p.pid))
    sampler = threading.Thread(target=sample)
    sampler.start()
    with open(log, "w") as out:
        for line in p.stdout:
            t = time.time() - start
            out.write("%8.2f %s" % (t, line))
            tail.append(line)
            tail = tail[-40:]
            for name, marker in STAGES:
                if name not in marks and marker in line:
                    marks[name] = t
    rc = p.wait()
    done.set()
    sampler.join()
    text = "".join(tail)

    def field(key):
        m = re.search(re.escape(key) + r":\s*(.+)", text)
        return m.group(1).strip() if m else "?"
    return rc, marks, field


def pages(pdf):
    try:
        out = subprocess.run(["pdfinfo", pdf], capture_output=True, text=True).stdout
        m = re.search(r"Pages:\s*(\d+)", out)
        return m.group(1) if m else "-"
    except OSError:
        return "-"


def main():
    args = sys.argv[1:]
    if len(args) < 2:
        print(__doc__)
        return 2
    build, work = os.path.abspath(args[0]), os.path.abspath(args[1])
    rest = args[2:]
    full = "--full" in rest
    rest = [a for a in rest if a != "--full"]
    drawings = []
    if rest and rest[0] in ("--main", "--chain"):
        drawings = [(rest[0][2:] + rest[1], [rest[0], rest[1]])]
    else:
        for r in rest or ["40"]:
            drawings.append(("building" + r, ["--building", r, "20", "4"]))
    os.makedirs(work, exist_ok=True)
    bin_ = os.path.join(build, "bin")
    env = dict(os.environ)
    env.setdefault("VX_INSTALL_ROOT", os.path.join(os.path.dirname(os.path.abspath(__file__)), "../../../data"))
    for name, gen in drawings:
        dxf = os.path.join(work, name + ".dxf")
        subprocess.run([os.path.join(bin_, "fixturegen")] + gen + [dxf], check=True, stdout=subprocess.DEVNULL)
        rc, _, field = timed([os.path.join(bin_, "capturebench"), dxf], env, os.path.join(work, name + "_capture.log"))
        print("%s capturebench: rc %d, wall %s, user %s s, sys %s s, peak %s kB" %
              (name, rc, field("Elapsed (wall clock) time (h:mm:ss or m:ss)"), field("User time (seconds)"),
               field("System time (seconds)"), field("Maximum resident set size (kbytes)")))
        out = os.path.join(work, name + ("_full" if full else ""))
        subprocess.run(["rm", "-rf", out])
        cmd = [os.path.join(bin_, "vxbatch"), "network", "--drawing-type", "3d"] + (["--report", "full"] if full else [])
        peaks = {}
        rc, marks, field = timed(cmd + [dxf, out], env, out + ".log", peaks)
        print("%s vxbatch%s: rc %d, wall %s, user %s s, sys %s s, peak %s kB, pages %s" %
              (name, " --report full" if full else "", rc, field("Elapsed (wall clock) time (h:mm:ss or m:ss)"),
               field("User time (seconds)"), field("System time (seconds)"), field("Maximum resident set size (kbytes)"),
               pages(os.path.join(out, "Bericht_Trinkwasser.pdf"))))
        last = 0.0
        for stage, _ in STAGES:
            if stage in marks:
                print("    %-20s %8.2f s  %6d MB" % (stage, marks[stage] - last, peaks.get(stage, 0) // 1024))
                last = marks[stage]
    return 0


if __name__ == "__main__":
    sys.exit(main())
