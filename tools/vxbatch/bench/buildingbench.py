#!/usr/bin/env python3
"""Growth of `vxbatch network` with the building (run by hand): for each building of
`fixturegen --building R 20 4` (default R: 40 100 227 413, about 10k, 25k, 55k and 100k
components) the run of each build given, under /usr/bin/time: wall, processor time (user +
system, child processes included), peak memory (where the run has child processes, also the peak
of the sum of the processes' proportional set sizes, sampled from /proc/<pid>/smaps_rollup), the
engineering's time (capture and sizing, by the runner's own lines) against the rest, the saved
drawing's bytes per component, and at the end the growth of time and memory per component between
the second (of two: the first) and the last building.

Usage: buildingbench.py <work folder> <name>=<build folder> [<name>=<build folder> ...] [--keep] [risers ...]
  e.g. buildingbench.py /tmp/scale before=/tmp/main/build after=build 40 100 227 413
  Pin it to at most two processors: taskset -c 2,3 tools/vxbatch/bench/buildingbench.py ...
  The drawings (made by the last build's fixturegen) and outputs go into the work folder; outputs
  are removed after each run unless --keep.
"""
import os
import re
import shutil
import subprocess
import sys
import threading
import time

# The stages of a run by the line that ends each (one of several for a line that changed); their
# processor time is shown beside the wall.
STAGES = [
    ("open and listing", ("Zeichnung gespeichert:", "Zeichnung für die Erfassung behalten:")),
    ("open for capture", "Netz erfassen:"),
    ("capture", "Netz erfasst:"),
    ("listings before sizing", "Berechnung nach "),
    ("sizing", "Berechnung: Netzzustand"),
    ("reports, listings, bills", "Print dialog:"),
    ("report PDF", "Drucken:"),
    ("picture", "Druckvorschau:"),
    ("text export", "Textdatei-Export:"),
    ("labels", "Beschriftung: "),
    ("coloured copy", "Farb"),
    ("saved drawing", "Zeichnung mit Markierungen"),
    ("end", "fertig:"),
]


def children_of(pid):
    """The process ids of the child processes of pid and theirs."""
    found = []
    try:
        with open("/proc/%d/task/%d/children" % (pid, pid)) as f:
            for c in f.read().split():
                found.append(int(c))
                found.extend(children_of(int(c)))
    except (OSError, ValueError):
        pass
    return found


def stat_times(pid):
    """Processor seconds of pid (user + system), with those of its children it waited for."""
    with open("/proc/%d/stat" % pid) as f:
        fields = f.read().rsplit(")", 1)[1].split()
    return sum(int(v) for v in fields[11:15]) / os.sysconf("SC_CLK_TCK")


def cpu_of(pid):
    """Processor seconds (user + system) of the program /usr/bin/time runs (its child), with those of
    its own child processes, running or ended."""
    try:
        child, *theirs = children_of(pid)
        total = stat_times(child)
    except (OSError, ValueError):
        return None
    for c in theirs:
        try:
            total += stat_times(c)
        except OSError:
            pass
    return total


def pss_kb(pid):
    """The proportional set size of pid in kB (0 when it has ended)."""
    try:
        with open("/proc/%d/smaps_rollup" % pid) as f:
            for line in f:
                if line.startswith("Pss:"):
                    return int(line.split()[1])
    except OSError:
        pass
    return 0


class PssSampler(threading.Thread):
    """While the program /usr/bin/time runs has child processes of its own: the largest sum of the
    proportional set sizes of it and them, sampled four times a second (shared pages counted once)."""

    def __init__(self, time_pid):
        super().__init__(daemon=True)
        self.time_pid, self.peak, self.processes, self.done = time_pid, 0, 1, threading.Event()

    def run(self):
        while not self.done.wait(0.25):
            kids = children_of(self.time_pid)
            if len(kids) < 2:
                continue
            total = sum(pss_kb(k) for k in kids)
            if len(children_of(self.time_pid)) >= 2 and total > self.peak:
                self.peak, self.processes = total, len(kids)


# The engineering proper: from the line that starts the capture to that of the sized network.
CAPTURE_START = "Netz erfassen:"
SIZED = "Berechnung: Netzzustand"
# The sizing starts at this line and its reports follow it; the capture ends at the first.
CAPTURED = "Netz erfasst:"
SIZING_START = "Berechnung nach "


def run(exe, dxf, out, env, log):
    """(status, wall s, cpu s, peak kB, {marker: seconds}, components) of one run."""
    shutil.rmtree(out, ignore_errors=True)
    timing = log + ".time"
    cmd = ["/usr/bin/time", "-f", "%e %U %S %M", "-o", timing, exe, "network", "--drawing-type", "3d", dxf, out]
    start = time.time()
    marks, components, stages = {}, 0, {}
    with subprocess.Popen(cmd, stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True, env=env,
                          errors="replace") as p, open(log, "w") as f:
        sampler = PssSampler(p.pid)
        sampler.start()
        for line in p.stdout:
            t = time.time() - start
            f.write("%8.2f %s" % (t, line))
            for marker in (CAPTURE_START, CAPTURED, SIZING_START, SIZED):
                if marker in line and marker not in marks:
                    marks[marker] = t
            for name, marker in STAGES:
                markers = marker if isinstance(marker, tuple) else (marker,)
                if any(m in line for m in markers) and name not in stages:
                    stages[name] = (t, cpu_of(p.pid))
            m = re.search(r"Trinkwassernetz: \d+ Rohre, (\d+) Bauteile", line)
            if m:
                components = int(m.group(1))
        rc = p.wait()
        sampler.done.set()
        sampler.join()
    wall, user, system, peak = open(timing).read().split()[-4:]
    return (rc, float(wall), float(user) + float(system), int(peak), marks, components, stages, sampler.peak,
            sampler.processes)


def engineering(marks):
    """Seconds of capture and sizing by the runner's lines; 0 when a line is missing."""
    try:
        return (marks[CAPTURED] - marks[CAPTURE_START]) + (marks[SIZED] - marks[SIZING_START])
    except KeyError:
        return 0.0


def main():
    args = sys.argv[1:]
    if len(args) < 2:
        print(__doc__)
        return 2
    work = os.path.abspath(args[0])
    rest = args[1:]
    keep = "--keep" in rest
    rest = [a for a in rest if a != "--keep"]
    builds = [(a.split("=", 1)[0], os.path.abspath(a.split("=", 1)[1])) for a in rest if "=" in a]
    rest = [a for a in rest if "=" not in a]
    if not builds:
        print(__doc__)
        return 2
    generator = builds[-1][1]
    risers = rest or ["40", "100", "227", "413"]
    os.makedirs(work, exist_ok=True)
    # Each build's runner takes the installation root beside its bin/ (build/data, with the
    # catalogues the build makes), unless VX_INSTALL_ROOT names one.
    env = dict(os.environ)
    affinity = os.sched_getaffinity(0)
    print("processors: %d (%s)" % (len(affinity), ",".join(str(c) for c in sorted(affinity))))
    rows = {}
    for r in risers:
        dxf = os.path.join(work, "building%s.dxf" % r)
        if not os.path.exists(dxf):
            subprocess.run([os.path.join(generator, "bin", "fixturegen"), "--building", r, "20", "4", dxf], check=True,
                           stdout=subprocess.DEVNULL)
        size = os.path.getsize(dxf)
        for name, build in builds:
            out = os.path.join(work, "out-%s-%s" % (name, r))
            rc, wall, cpu, peak, marks, n, stages, pss, processes = run(os.path.join(build, "bin", "vxbatch"), dxf,
                                                                        out, env, out + ".log")
            saved = os.path.join(out, os.path.basename(dxf))
            saved_size = os.path.getsize(saved) if os.path.exists(saved) else 0
            eng = engineering(marks)
            rows[(name, r)] = (n, wall, cpu, peak)
            print("%-6s %7d components: rc %d, wall %7.1f s, cpu %7.1f s, peak %6d MB; capture+sizing %6.1f s, "
                  "rest %6.1f s (%.1f x); drawing %d -> %d bytes per component" %
                  (name, n, rc, wall, cpu, peak // 1024, eng, wall - eng, (wall - eng) / eng if eng else 0.0,
                   size // max(n, 1), saved_size // max(n, 1)))
            if pss:
                # /usr/bin/time's peak is that of the largest process alone.
                print("       with child processes: peak of the sum of %d processes' proportional set sizes %d MB"
                      % (processes, pss // 1024))
            last_t, last_c = 0.0, 0.0
            for stage, _ in STAGES:
                if stage not in stages:
                    continue
                t, c = stages[stage]
                c = c if c is not None else last_c
                print("       %-26s wall %7.1f s  cpu %7.1f s" % (stage, t - last_t, c - last_c))
                last_t, last_c = t, c
            sys.stdout.flush()
            if not keep:
                shutil.rmtree(out, ignore_errors=True)
    if len(risers) >= 2:
        # From the second building (the first of two) to the last.
        first, last = risers[1] if len(risers) > 2 else risers[0], risers[-1]
        for name, _ in builds:
            if (name, first) not in rows or (name, last) not in rows:
                continue
            n1, w1, c1, p1 = rows[(name, first)]
            n2, w2, c2, p2 = rows[(name, last)]
            k = n2 / n1 if n1 else 0.0
            print("%-6s growth per component %d -> %d: wall %.2f, cpu %.2f, memory %.2f" %
                  (name, n1, n2, (w2 / w1) / k if k else 0.0, (c2 / c1) / k if k else 0.0,
                   (p2 / p1) / k if k else 0.0))
    return 0


if __name__ == "__main__":
    sys.exit(main())
