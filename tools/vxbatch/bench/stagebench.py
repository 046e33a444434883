#!/usr/bin/env python3
"""Benchmark of the scheme and drainage runners by stage (run by hand): for each size and each build,
the input is generated once (`schemegen.py` for `vxbatch scheme`, `fixturegen --drainage-building
<stacks> 10` of the last build named for `vxbatch drainage`) and the runner run: its wall time, processor time (user + system) and peak
memory, and each stage's wall and processor time, read from /proc when the runner's line that ends the
stage comes.

Usage: stagebench.py scheme <work> before=<build> after=<build> [--net sewerage|potable|heating]
                     [--quiet] [--timeout S] [symbols ...]   (default 10000 100000)
       stagebench.py drainage <work> before=<build> after=<build> [--timeout S] [components ...]
                                                             (default 25000 100000: 103 and 413 stacks)
A run still going after --timeout seconds is ended (its process group) and shown as cut.
Pin it to two processors: taskset -c A,B python3 tools/vxbatch/bench/stagebench.py ...
"""
import os
import signal
import subprocess
import sys
import threading
import time

HERE = os.path.dirname(os.path.abspath(__file__))

# (stage, the line of the runner that ends it)
SCHEME_STAGES = [
    ("read", "Schema gelesen"),
    ("draw", "Schema gezeichnet"),
    ("drawing saved", "Zeichnung: "),
    ("picture", "Bild: "),
    ("sheet PDF", "Blatt: "),
    ("listing", "fertig: "),
]
DRAINAGE_STAGES = [
    ("open", "Abwassernetz erfassen:"),
    ("capture", "Netzliste und Berichte:"),
    ("sizing", "Bemessung"),
    ("material and bills", "Stückliste des Modulobjekts:"),
    ("report", "Bericht gedruckt:"),
    ("labels", "Beschriftung:"),
    ("saved drawing", "Zeichnung mit Markierungen"),
    ("results checked", "Ergebnisse der gespeicherten Zeichnung geprüft"),
    ("coloured copy", "gefärbt gespeichert"),
    ("end", "fertig:"),
]
TICK = os.sysconf("SC_CLK_TCK")


def cpu_and_rss(pid):
    """Processor time (s) and resident memory (kB) of the process so far."""
    try:
        with open("/proc/%d/stat" % pid) as f:
            fields = f.read().rsplit(")", 1)[1].split()
        cpu = (int(fields[11]) + int(fields[12])) / TICK
        with open("/proc/%d/status" % pid) as f:
            rss = next((int(line.split()[1]) for line in f if line.startswith("VmHWM:")), 0)
        return cpu, rss
    except (OSError, ValueError, IndexError):
        return None, 0


def run(cmd, env, stages, log, timeout=None):
    """Runs the runner; (exit status, wall, cpu, peak kB, [(stage, wall, cpu)]); the status is None
    when the run was cut at the timeout."""
    start = time.time()
    p = subprocess.Popen(cmd, stdout=subprocess.PIPE, stderr=subprocess.STDOUT, env=env, text=True,
                         errors="replace", start_new_session=True)
    cut = threading.Event()

    def stop():
        cut.set()
        os.killpg(p.pid, signal.SIGKILL)
    timer = threading.Timer(timeout, stop) if timeout else None
    if timer:
        timer.start()
    marks = []
    last_cpu, last_t, peak = 0.0, 0.0, 0
    pending = list(stages)
    with open(log, "w") as out:
        for line in p.stdout:
            t = time.time() - start
            out.write("%8.2f %s" % (t, line))
            cpu, rss = cpu_and_rss(p.pid)
            peak = max(peak, rss)
            for i, (name, marker) in enumerate(pending):
                if marker in line and cpu is not None:
                    # Stages without their line (a step left out) are skipped.
                    marks.append((name, t - last_t, cpu - last_cpu))
                    last_t, last_cpu = t, cpu
                    pending = pending[i + 1:]
                    break
    _, status, usage = os.wait4(p.pid, 0)
    if timer:
        timer.cancel()
    p.returncode = None if cut.is_set() else os.waitstatus_to_exitcode(status)
    wall = time.time() - start
    total = usage.ru_utime + usage.ru_stime
    peak = max(peak, usage.ru_maxrss)
    if marks and total > last_cpu:
        marks.append(("rest", wall - last_t, total - last_cpu))
    return p.returncode, wall, total, peak, marks


def main(argv):
    if len(argv) < 4 or argv[0] not in ("scheme", "drainage"):
        print(__doc__, file=sys.stderr)
        return 2
    kind, work = argv[0], os.path.abspath(argv[1])
    builds, sizes, net, quiet, timeout = [], [], "sewerage", False, None
    rest = argv[2:]
    while rest:
        a = rest.pop(0)
        if "=" in a:
            name, path = a.split("=", 1)
            builds.append((name, os.path.abspath(path)))
        elif a == "--net" and rest:
            net = rest.pop(0)
        elif a == "--quiet":
            quiet = True
        elif a == "--timeout" and rest and rest[0].isdigit():
            timeout = int(rest.pop(0))
        elif a.isdigit():
            sizes.append(int(a))
        else:
            print(__doc__, file=sys.stderr)
            return 2
    if not builds:
        print(__doc__, file=sys.stderr)
        return 2
    sizes = sizes or ([10000, 100000] if kind == "scheme" else [25000, 100000])
    os.makedirs(work, exist_ok=True)
    env = dict(os.environ)
    for size in sizes:
        for name, build in builds:
            bin_ = os.path.join(build, "bin")
            tag = "%s_%s_%d" % (kind, name, size)
            out = os.path.join(work, tag)
            subprocess.run(["rm", "-rf", out], check=True)
            if kind == "scheme":
                source = os.path.join(work, "%s_%d.scheme" % (net, size))
                if not os.path.exists(source):
                    subprocess.run([sys.executable, os.path.join(HERE, "schemegen.py"), "--net", net, str(size), source],
                                   check=True, stdout=subprocess.DEVNULL)
                cmd = [os.path.join(bin_, "vxbatch"), "scheme"] + (["--quiet"] if quiet else []) + [source, out]
                stages = SCHEME_STAGES
            else:
                stacks = max(1, round(size / (4 + 10 * 24)))
                source = os.path.join(work, "drainage_%d.dxf" % stacks)
                # One drawing for every build: the generator of the last build named.
                if not os.path.exists(source):
                    subprocess.run([os.path.join(builds[-1][1], "bin", "fixturegen"), "--drainage-building",
                                    str(stacks), "10", source], check=True, stdout=subprocess.DEVNULL)
                cmd = [os.path.join(bin_, "vxbatch"), "drainage", source, out]
                stages = DRAINAGE_STAGES
            rc, wall, cpu, peak, marks = run(cmd, env, stages, out + ".log", timeout)
            ended = "cut at %d s" % timeout if rc is None else "exit %d" % rc
            print("%s %d %s: %s, wall %.1f s, cpu %.1f s, peak %d MB" % (kind, size, name, ended, wall, cpu,
                                                                        peak // 1024))
            for stage, w, c in marks:
                print("    %-20s wall %7.2f s  cpu %7.2f s" % (stage, w, c))
            sys.stdout.flush()
            subprocess.run(["rm", "-rf", out], check=True)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
