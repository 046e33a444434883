#!/usr/bin/env python3
"""Finds batches for the sources kept out of the unity batches.

A source left out of its target's batches (SKIP_UNITY_BUILD_INCLUSION) is
compiled on its own with all of the target's headers. Most of them collide
only with one or two other sources; this tries them together in groups of up
to the batch size (the compiler with the target's own flags, -fsyntax-only),
takes out of a group the source an error or warning names, and writes the
groups that compile cleanly as vx_unity_group calls (cmake/VxUnityGroups.cmake).

Usage: scripts/unity-groups.py <build folder> [--jobs 2] [--batch 8]
       [--out cmake/VxUnityGroups.cmake] [--targets t1,t2]
The build folder is configured with -DVX_UNITY_GROUPS=OFF and built (its
compile_commands.json, the objects of the sources kept out, the precompiled
headers of the test executables). Run it again when sources are
added to or taken out of the skip lists: the groups are written afresh.
"""
import argparse
import collections
import concurrent.futures
import json
import os
import re
import shlex
import subprocess
import sys
import tempfile

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))


def load(build):
    with open(os.path.join(build, "compile_commands.json")) as f:
        entries = json.load(f)
    targets = collections.OrderedDict()
    for e in entries:
        args = shlex.split(e["command"])
        out = args[args.index("-o") + 1]
        m = re.search(r"^(.*?)/?CMakeFiles/([^/]+)\.dir/", out)
        if not m or "-Wno-subobject-linkage" not in args:
            continue  # not a target made in unity batches
        bindir, tgt = m.group(1), m.group(2)
        src = os.path.normpath(os.path.join(e["directory"], e["file"]))
        flags = [a for i, a in enumerate(args) if a not in ("-c",) and args[i - 1] != "-o" and a != "-o"
                 and os.path.normpath(os.path.join(e["directory"], a)) != src]
        t = targets.setdefault(tgt, {"bindir": bindir, "batched": [], "alone": [], "dir": e["directory"]})
        if "/vxunity/" in src:
            t["batched"].append(flags)
        elif src.startswith(os.path.abspath(build)):
            continue  # generated
        else:
            t["alone"].append((src, flags))
            t.setdefault("objects", {})[src] = os.path.join(os.path.abspath(build), out)
    return targets


def unity_off():
    """Targets built without batches (UNITY_BUILD OFF in their CMakeLists)."""
    off = set()
    for d, _dirs, files in os.walk(ROOT):
        if "CMakeLists.txt" in files and "/build" not in d[len(ROOT):]:
            with open(os.path.join(d, "CMakeLists.txt")) as f:
                for m in re.finditer(r"set_target_properties\((\S+) PROPERTIES UNITY_BUILD OFF", f.read()):
                    off.add(m.group(1))
    return off


def common_flags(t):
    counts = collections.Counter(tuple(f) for f in t["batched"] + [f for _, f in t["alone"]])
    return list(counts.most_common(1)[0][0])


def trial(flags, cwd, sources, tmp):
    fd, path = tempfile.mkstemp(suffix=".cxx", dir=tmp)
    with os.fdopen(fd, "w") as f:
        for s in sources:
            f.write('#include "%s"\n' % s)
    cmd = [a for a in flags if a not in ("ccache",) and not a.endswith("/ccache")]
    r = subprocess.run(cmd + ["-fsyntax-only", "-fmax-errors=1", path], cwd=cwd, capture_output=True, text=True)
    os.unlink(path)
    return r.returncode == 0 and not r.stderr.strip(), r.stderr


def culprit(sources, stderr):
    """The source of the group the first error or warning is in (the one that
    meets a name defined before it), or that includes the header it is in."""
    chain = []
    for line in stderr.splitlines():
        m = re.match(r"^(?:In file included from|\s+from) (/[^:]+):\d+", line)
        if m:
            chain.append(os.path.normpath(m.group(1)))
            continue
        m = re.match(r"^(/[^:]+):\d+:\d+: (?:error|warning)", line)
        if m:
            for f in [os.path.normpath(m.group(1))] + chain:
                if f in sources:
                    return f
            break
        if not re.match(r"^(/[^:]+: In |\s)", line):
            chain = []
    return sources[-1]


def local_functions(obj):
    """The names of the file-local functions of a source's object (anonymous
    namespace or static): two sources of a batch with one name that are
    overloads of each other compile, but a call of one may then choose the
    other's."""
    if not os.path.exists(obj):
        return set()
    out = subprocess.run(["nm", "-C", "--defined-only", obj], capture_output=True, text=True).stdout
    names = set()
    for line in out.splitlines():
        p = line.split(" ", 2)
        if len(p) < 3 or p[1] != "t":
            continue
        n = re.sub(r"\(.*$", "", p[2].replace("(anonymous namespace)::", "ANON::"))
        if n.startswith("ANON::") and n.count("::") == 1 or ("::" not in n and " " not in n):
            if n and not n.startswith(("_sub_", "_GLOBAL", "__", ".")):
                names.add(n)
    return names


def group_target(name, t, batch, tmp, pool):
    flags = common_flags(t)
    srcs = [s for s, f in t["alone"] if f == flags]
    if len(srcs) < 2:
        return name, t, []
    done = []
    pending = srcs
    for _round in range(3):
        if len(pending) < 2:
            break
        # Spread each folder's sources over the groups: copies of a helper
        # sit side by side in one folder.
        k = (len(pending) + batch - 1) // batch
        groups = [pending[i::k] for i in range(k)]
        left = []

        def settle(g):
            out = []
            seen = set()
            for src in list(g):
                names = local_functions(t["objects"][src])
                if names & seen:
                    g.remove(src)
                    out.append(src)
                else:
                    seen |= names
            while len(g) > 1:
                ok, err = trial(flags, t["dir"], g, tmp)
                if ok:
                    return g, out
                c = culprit(g, err)
                g = [s for s in g if s != c]
                out.append(c)
            return g, out

        for g, out in pool.map(settle, groups):
            if len(g) > 1:
                done.append(g)
            else:
                left.extend(g)
            left.extend(out)
        pending = sorted(left, key=srcs.index)
    return name, t, done


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("build")
    ap.add_argument("--jobs", type=int, default=2)
    ap.add_argument("--batch", type=int, default=8)
    ap.add_argument("--out", default=os.path.join(ROOT, "cmake", "VxUnityGroups.cmake"))
    ap.add_argument("--targets", default="")
    a = ap.parse_args()
    targets = load(a.build)
    only = [x for x in a.targets.split(",") if x]
    off = unity_off()
    tmp = tempfile.mkdtemp(prefix="vx-unity-groups-")
    lines = [
        "# Batches of the sources that stay out of their target's unity batches",
        "# (vx_unity_skip, SKIP_UNITY_BUILD_INCLUSION): sources that compile together",
        "# though each collides with another of the ordinary batches. Written by",
        "# scripts/unity-groups.py; one call per batch, the sources relative to the",
        "# target's folder. A source here that no longer builds in its group is taken",
        "# out of the call (it is then compiled on its own).",
        "",
    ]
    with concurrent.futures.ThreadPoolExecutor(a.jobs) as pool:
        for name, t in targets.items():
            if only and name not in only or name in off:
                continue
            name, t, groups = group_target(name, t, a.batch, tmp, pool)
            sdir = os.path.join(ROOT, t["bindir"])
            for g in groups:
                rel = [os.path.relpath(s, sdir) for s in g]
                lines.append("vx_unity_group(%s\n  %s)" % (name, "\n  ".join(rel)))
            n = sum(len(g) for g in groups)
            print("%s: %d sources alone, %d of them in %d groups" % (name, len(t["alone"]), n, len(groups)),
                  file=sys.stderr, flush=True)
    os.rmdir(tmp)
    with open(a.out, "w") as f:
        f.write("\n".join(lines) + "\n")


if __name__ == "__main__":
    main()
