#!/usr/bin/env python3
"""The view and heating runners on generated drawings (run by hand): `vxbatch view` on
`fixturegen --building R 20 4` and `vxbatch heating` on `fixturegen --heating-building R 10 14`,
each build given in turn under /usr/bin/time: wall, processor time (user + system), peak memory,
and each stage's wall and processor time by the runner's own lines.

Usage: viewheatbench.py <work folder> <name>=<build folder> [<name>=<build folder> ...]
                        [--view R ...] [--heating R ...] [--keep]
  defaults: --view 100 413 (about 25k and 100k components), --heating 25 100 (3,500 and 14,000
  radiators: about 25k and 100k components; a house per riser with its own boiler, calculated
  without a report)
  e.g. taskset -c 10,11 python3 tools/vxbatch/bench/viewheatbench.py /tmp/vh before=/work/main/build after=build
  The drawings (made by the last build's fixturegen) and outputs go into the work folder; outputs
  are removed after each run unless --keep.
"""
import os
import re
import shutil
import subprocess
import sys
import time

# (stage, the line that ends it)
VIEW_STAGES = [
    ("read, top view", "Bild: "),
    ("shaded view", "Bild: "),
    ("plan 1:50", "Plan 1:"),
    ("end", "fertig:"),
]
HEATING_STAGES = [
    ("open", "Heizungsmodul geladen"),
    ("capture", "Netz erfasst:"),
    ("listings", "Rohre und Formteile:"),
    ("calculation, write-back", "Bemessung:"),
    ("valves, subnets", "Stationen:"),
    ("report PDF", "Drucken:"),
    ("picture", "Bericht gedruckt:"),
    ("bill", "Stückliste:"),
    ("labels", "Beschriftung:"),
    ("saved drawing", "Zeichnung mit Markierungen"),
    ("read-back check", "Ergebnisse der gespeicherten Zeichnung"),
    ("end", "fertig:"),
]


def cpu_of(pid):
    """Processor seconds (user + system) of the program /usr/bin/time runs (its child)."""
    try:
        with open("/proc/%d/task/%d/children" % (pid, pid)) as f:
            child = int(f.read().split()[0])
        with open("/proc/%d/stat" % child) as f:
            fields = f.read().rsplit(")", 1)[1].split()
        return (int(fields[11]) + int(fields[12])) / os.sysconf("SC_CLK_TCK")
    except (OSError, ValueError, IndexError):
        return None


def run(cmd, stages, log):
    """Runs under /usr/bin/time; the stages' (wall, processor) at their lines, in order."""
    start = time.time()
    p = subprocess.Popen(["/usr/bin/time", "-v"] + cmd, stdout=subprocess.PIPE, stderr=subprocess.STDOUT,
                         text=True, errors="replace")
    marks, tail, cpu, nxt = [], [], 0.0, 0
    with open(log, "w") as out:
        for line in p.stdout:
            t = time.time() - start
            out.write("%8.2f %s" % (t, line))
            tail = (tail + [line])[-40:]
            c = cpu_of(p.pid)
            cpu = c if c is not None else cpu
            if nxt < len(stages) and line.lstrip().startswith(stages[nxt][1]):
                marks.append((t, cpu))
                nxt += 1
    rc = p.wait()
    text = "".join(tail)

    def field(key):
        m = re.search(re.escape(key) + r":\s*(.+)", text)
        return m.group(1).strip() if m else "?"
    total = float(field("User time (seconds)") or 0) + float(field("System time (seconds)") or 0)
    return rc, marks, field("Elapsed (wall clock) time (h:mm:ss or m:ss)"), total, \
        int(field("Maximum resident set size (kbytes)")) // 1024


def main():
    args = sys.argv[1:]
    if len(args) < 2:
        print(__doc__)
        return 2
    work = os.path.abspath(args[0])
    builds, view, heating, keep, into = [], [], [], False, None
    for a in args[1:]:
        if a == "--keep":
            keep = True
        elif a in ("--view", "--heating"):
            into = view if a == "--view" else heating
        elif "=" in a:
            name, folder = a.split("=", 1)
            builds.append((name, os.path.abspath(folder)))
        elif into is not None:
            into.append(a)
        else:
            print(__doc__)
            return 2
    if not view and not heating:
        view, heating = ["100", "413"], ["25", "100"]
    os.makedirs(work, exist_ok=True)
    fixturegen = os.path.join(builds[-1][1], "bin", "fixturegen")
    jobs = [("view", "building%s" % r, ["--building", r, "20", "4", "--bare"], VIEW_STAGES) for r in view]
    jobs += [("heating", "heating%s" % r, ["--heating-building", r, "10", "14"], HEATING_STAGES) for r in heating]
    for command, name, gen, stages in jobs:
        dxf = os.path.join(work, name + ".dxf")
        if not os.path.exists(dxf):
            # The options after the drawing (the view's building in its bare layout).
            subprocess.run([fixturegen] + gen[:4] + [dxf] + gen[4:], check=True, stdout=subprocess.DEVNULL,
                           stderr=subprocess.DEVNULL)
        for build, folder in builds:
            out = os.path.join(work, "%s_%s_%s" % (command, name, build))
            shutil.rmtree(out, ignore_errors=True)
            rc, marks, wall, cpu, peak = run([os.path.join(folder, "bin", "vxbatch"), command, dxf, out], stages,
                                             out + ".log")
            print("%s %s %s: rc %d, wall %s, cpu %.1f s, peak %d MB" % (command, name, build, rc, wall, cpu, peak))
            last = (0.0, 0.0)
            for (stage, _), (t, c) in zip(stages, marks):
                print("    %-24s wall %7.2f s  cpu %7.2f s" % (stage, t - last[0], c - last[1]))
                last = (t, c)
            if not keep:
                shutil.rmtree(out, ignore_errors=True)
    return 0


if __name__ == "__main__":
    sys.exit(main())
