#!/usr/bin/env python3
"""Times `vxbatch scheme --workflow` on generated heating projects of one
building (three storeys) with n risers, each with a valve on the ground
floor, the boiler on the first riser in the basement, and `vxbatch scheme`
on a generated heating scheme of s storeys x r risers. Prints the seconds per
run, the seconds per riser and the growth of the time per riser from one size
to the next (1.0 is linear). Run by hand:
    extmodules/NetHeizung/bench/scheme_workflow_bench.py build/bin/vxbatch data 200 1000 5000
Arguments: the runner, the installation root, the riser counts."""
import os
import subprocess
import sys
import tempfile
import time

runner, root = sys.argv[1], os.path.abspath(sys.argv[2])
counts = [int(a) for a in sys.argv[3:]] or [200, 1000, 5000]
env = dict(os.environ, VX_INSTALL_ROOT=root + "/")
work = tempfile.mkdtemp(prefix="schemebench")


def project(n):
    storeys = "".join('\t\t\t\tElement { TYP = "3"; NR = "%d"; NAME = "G%d"; EBENE_UNTEN = "%g"; EBENE_OBEN = "%g"; }\n'
                      % (s, s, 2.8 * s, 2.8 * (s + 1)) for s in range(3))
    risers = "".join('\t\tElement { TYP = "8"; NR = "%d"; NAME = "Strang %d"; TVL = "70"; TRL = "55"; }\n' % (r, r)
                     for r in range(1, n + 1))
    return ('VexaroModulProjekt {\n\tVERSION = "1";\n\tElement {\n\t\tTYP = "0";\n\t\tNR = "0";\n\t\tNAME = "Bench";\n'
            '\t\tElement { TYP = "1"; NR = "1"; NAME = "Haus";\n\t\t\tElement { TYP = "2"; NR = "1"; NAME = "BA";\n'
            + storeys + '\t\t\t}\n\t\t}\n' + risers + '\t}\n}\n')


def scheme(storeys, risers):
    def strang(symbols):
        return "\t\tStrang {\n" + symbols + "\t\t}\n"
    out = ['Root {\n\tNetType = "1";\n\tVersion = "3";\n']
    for s in range(storeys):
        out.append('\tStorey {\n\t\tName = "G%d";\n\t\tHeight = "2800";\n' % s)
        for r in range(risers):
            if s == 0 and r == 0:
                out.append(strang('\t\t\tL {\n\t\t\t\t0 { BlockName = "H_MainManifold"; }\n'
                                  '\t\t\t\t1 { BlockName = "X_KESSELKomponente_V"; }\n\t\t\t}\n'))
            elif s > 0:
                out.append(strang('\t\t\tR {\n\t\t\t\t0 { BlockName = "H_701"; Height = "300"; }\n\t\t\t}\n'))
            else:
                out.append(strang(""))
        out.append("\t}\n")
    for r in range(risers):
        out.append('\tStrangData {\n\t\tName = "%d. Strang";\n\t\tVLTemp = "70";\n\t\tRLTemp = "55";\n\t}\n' % (r + 1))
    out.append('\tSettings {\n\t\tSymbolDist = "0.600000";\n\t}\n}\n')
    return "".join(out)


def timed(args):
    start = time.monotonic()
    r = subprocess.run([runner, "scheme", *args], env=env, capture_output=True, text=True)
    return time.monotonic() - start, r


previous = None
for n in counts:
    tree = os.path.join(work, "p%d.tree" % n)
    with open(tree, "w", encoding="utf-8") as f:
        f.write(project(n))
    file = os.path.join(work, "s%d.scheme" % n)
    with open(file, "w", encoding="utf-8") as f:
        f.write(scheme(3, n))
    seconds, r = timed(["--workflow", tree, file, os.path.join(work, "w%d" % n)])
    per = seconds / n
    growth = "" if previous is None else "  growth of the time per riser %.2f" % (per / previous)
    print("workflow %5d risers: %7.2f s, %.2f ms per riser, exit %d%s" % (n, seconds, per * 1000, r.returncode, growth))
    if r.returncode not in (0, 3):
        print((r.stdout + r.stderr)[-2000:])
    previous = per

file = os.path.join(work, "s40x100.scheme")
with open(file, "w", encoding="utf-8") as f:
    f.write(scheme(40, 100))
seconds, r = timed(["--quiet", file, os.path.join(work, "d40x100")])
print("scheme 40 storeys x 100 risers: %.2f s, exit %d" % (seconds, r.returncode))
if r.returncode != 0:
    print((r.stdout + r.stderr)[-2000:])
