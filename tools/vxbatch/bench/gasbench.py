#!/usr/bin/env python3
"""Growth of `vxbatch gas` with the building (run by hand): for each building of
`fixturegen --gas-building R S A` (default R: 15 36 145 stair houses with S 20 storeys and A 4
appliances per flat, about 10k, 25k and 100k components; a legal building that is calculated
without reports, so that the report, bill, write-back and labels run) the run of each build given, under /usr/bin/time:
wall, processor time (user + system), peak memory, each stage's wall, processor time and resident
memory at its end (by the runner's own lines), and at the end the growth of time and memory per
component and each stage's growth exponent between the second (of two: the first) and the last
building.

Usage: gasbench.py <work folder> <name>=<build folder> [<name>=<build folder> ...] [--keep]
                   [--single-meter] [--storeys S] [--appliances A] [risers ...]
  --single-meter: the earlier layout (`--gas-building-single-meter`, one network with one meter
  and no flow monitors, whose calculation ends with errors; risers 25 62 247 for 10k, 25k, 100k).
  e.g. gasbench.py /tmp/gas before=/work/main/build after=build 15 36 145
  Pin it to two processors: taskset -c 8,9 tools/vxbatch/bench/gasbench.py ...
  The drawings (made by the last build's fixturegen) and outputs go into the work folder; outputs
  are removed after each run unless --keep.
"""
import math
import os
import re
import shutil
import subprocess
import sys
import time

# The stages of a run by the line that ends each (the first such line after the stage before;
# stages a run leaves out, such as the report of a network with errors, take no time). The sizing
# ends at the first line after its start that is no progress line, the reports to the log at the
# first line that is no report.
PROGRESS = ("  Warten:", "vxbatch: : ")
REPORT = ("vxbatch: error: ", "vxbatch: warning: ", "  ")
STAGES = [
    ("open and module start", "Gasmodul: VADARURAZOVHILFE ausgeführt"),
    ("layers and drawing type", "Gasnetz erfassen:"),
    ("capture and listing", "Netzliste und Berichte:"),
    ("sizing and listing", PROGRESS),
    ("reports to the log", REPORT),
    ("report PDF, picture, text", "Bericht gedruckt:"),
    ("bill", "Stückliste:"),
    ("write-back", "Ergebnisse in die Zeichnung geschrieben"),
    ("labels", "Beschriftung|placed no label"),
    ("saved drawing", "Zeichnung mit Markierungen"),
    ("end", "fertig:"),
]
SIZING_START = "Gasnetz berechnen:"


def proc_of(pid):
    """(processor seconds, resident kB) of the program /usr/bin/time runs (its child)."""
    try:
        with open("/proc/%d/task/%d/children" % (pid, pid)) as f:
            child = int(f.read().split()[0])
        with open("/proc/%d/stat" % child) as f:
            fields = f.read().rsplit(")", 1)[1].split()
        cpu = (int(fields[11]) + int(fields[12])) / os.sysconf("SC_CLK_TCK")
        rss = int(fields[21]) * os.sysconf("SC_PAGE_SIZE") // 1024
        return cpu, rss
    except (OSError, ValueError, IndexError):
        return None, None


def ends(k, line):
    """Whether the line ends stage k: a text marker is searched for, a tuple of line starts
    names the lines that continue the stage."""
    marker = STAGES[k][1]
    if isinstance(marker, tuple):
        return not line.startswith(marker)
    return re.search(marker, line) is not None


def run(exe, dxf, out, env, log):
    """(status, wall s, cpu s, peak kB, [(stage, wall, cpu, rss kB)]) of one run."""
    shutil.rmtree(out, ignore_errors=True)
    timing = log + ".time"
    cmd = ["/usr/bin/time", "-f", "%e %U %S %M", "-o", timing, exe, "gas", dxf, out]
    start = time.time()
    stages, at, sizing = [], 0, False
    sized = next(k for k, (name, _) in enumerate(STAGES) if name == "sizing and listing")
    with subprocess.Popen(cmd, stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True, env=env,
                          errors="replace") as p, open(log, "w") as f:
        for line in p.stdout:
            t = time.time() - start
            f.write("%8.2f %s" % (t, line))
            if SIZING_START in line:
                sizing = True
                continue
            # A line may end several stages (the reports' end is the next stage's line).
            k = at
            while k < len(STAGES):
                if k == sized and not sizing:
                    break
                if ends(k, line):
                    cpu, rss = proc_of(p.pid)
                    stages.append((STAGES[k][0], t, cpu, rss))
                    at = k + 1
                    if isinstance(STAGES[k][1], tuple):
                        k += 1
                        continue
                    break
                # Only the stages after the reports may be left out.
                if k <= sized + 1:
                    break
                k += 1
        rc = p.wait()
    wall, user, system, peak = open(timing).read().split()[-4:]
    return rc, float(wall), float(user) + float(system), int(peak), stages


def components(out):
    """The components of Netzliste_Gas.txt (UTF-16): the lines of a section's component."""
    try:
        with open(os.path.join(out, "Netzliste_Gas.txt"), encoding="utf-16") as f:
            return sum(1 for line in f if re.match(r"    \d+ ", line))
    except OSError:
        return 0


def main():
    args = sys.argv[1:]
    if len(args) < 2:
        print(__doc__)
        return 2
    work = os.path.abspath(args[0])
    rest = args[1:]
    keep = "--keep" in rest
    rest = [a for a in rest if a != "--keep"]
    single = "--single-meter" in rest
    rest = [a for a in rest if a != "--single-meter"]
    layout = "--gas-building-single-meter" if single else "--gas-building"
    storeys, appliances = "20", "4"
    for option in ("--storeys", "--appliances"):
        if option in rest:
            i = rest.index(option)
            if option == "--storeys":
                storeys = rest[i + 1]
            else:
                appliances = rest[i + 1]
            del rest[i:i + 2]
    builds = [(a.split("=", 1)[0], os.path.abspath(a.split("=", 1)[1])) for a in rest if "=" in a]
    rest = [a for a in rest if "=" not in a]
    if not builds:
        print(__doc__)
        return 2
    generator = builds[-1][1]
    risers = rest or (["25", "62", "247"] if single else ["15", "36", "145"])
    os.makedirs(work, exist_ok=True)
    env = dict(os.environ)
    affinity = os.sched_getaffinity(0)
    print("processors: %d (%s); load %.1f" % (len(affinity), ",".join(str(c) for c in sorted(affinity)),
                                               os.getloadavg()[0]))
    rows, counted = {}, {}
    for r in risers:
        dxf = os.path.join(work, "gas%s%s_%s_%s.dxf" % ("single" if single else "", r, storeys, appliances))
        if not os.path.exists(dxf):
            subprocess.run([os.path.join(generator, "bin", "fixturegen"), layout, r, storeys, appliances, dxf],
                           check=True, stdout=subprocess.DEVNULL)
        for name, build in builds:
            out = os.path.join(work, "out-%s-%s" % (name, r))
            rc, wall, cpu, peak, stages = run(os.path.join(build, "bin", "vxbatch"), dxf, out, env, out + ".log")
            # A run that ends before its listing is written counts the components of another
            # build's run of the same drawing.
            n = components(out) or counted.get(r, 0)
            counted[r] = max(n, counted.get(r, 0))
            per = {}
            print("%-6s %s %s %s %s, %d components: rc %d, wall %7.1f s, cpu %7.1f s, peak %6d MB" %
                  (name, layout, r, storeys, appliances, n, rc, wall, cpu, peak // 1024))
            last_t, last_c = 0.0, 0.0
            for stage, t, c, rss in stages:
                c = c if c is not None else last_c
                per[stage] = (t - last_t, c - last_c)
                print("       %-26s wall %7.1f s  cpu %7.1f s  resident %6d MB" %
                      (stage, t - last_t, c - last_c, (rss or 0) // 1024))
                last_t, last_c = t, c
            rows[(name, r)] = (n, wall, cpu, peak, per)
            sys.stdout.flush()
            if not keep:
                shutil.rmtree(out, ignore_errors=True)
    if len(risers) >= 2:
        # From the second building (the first of two) to the last: time per component grows by
        # the factor shown; the exponent b of t ~ n^b (1 linear, 2 quadratic).
        first, last = risers[1] if len(risers) > 2 else risers[0], risers[-1]
        for name, _ in builds:
            if (name, first) not in rows or (name, last) not in rows:
                continue
            n1, w1, c1, p1, s1 = rows[(name, first)]
            n2, w2, c2, p2, s2 = rows[(name, last)]
            n1, n2 = n1 or counted.get(first, 0), n2 or counted.get(last, 0)
            k = n2 / n1 if n1 else 0.0

            def exponent(a, b):
                return math.log(b / a) / math.log(k) if a > 0 and b > 0 and k > 1 else float("nan")
            print("%-6s growth per component %d -> %d: wall %.2f, cpu %.2f, memory %.2f; exponent cpu %.2f, "
                  "memory %.2f" % (name, n1, n2, (w2 / w1) / k if k else 0.0, (c2 / c1) / k if k else 0.0,
                                   (p2 / p1) / k if k else 0.0, exponent(c1, c2), exponent(p1, p2)))
            for stage, _ in STAGES:
                if stage in s1 and stage in s2:
                    print("       %-26s cpu %7.1f -> %7.1f s, exponent %.2f" %
                          (stage, s1[stage][1], s2[stage][1], exponent(s1[stage][1], s2[stage][1])))
    return 0


if __name__ == "__main__":
    sys.exit(main())
