#!/usr/bin/python3
"""Times ezdxf's read and write of the benchmark drawing (see dxfbench.cpp),
each in a process of its own, with its peak memory.

Usage: /usr/bin/python3 ezdxf_bench.py FILE
"""
import resource
import subprocess
import sys
import time


def child(mode, path):
    import ezdxf

    t0 = time.perf_counter()
    doc = ezdxf.readfile(path)
    t1 = time.perf_counter()
    if mode == "write":
        doc.saveas(path + ".ezdxf.dxf")
    t2 = time.perf_counter()
    peak = resource.getrusage(resource.RUSAGE_SELF).ru_maxrss / 1024.0
    print("%.3f %.3f %.1f" % (t1 - t0, t2 - t1, peak))


def main():
    if len(sys.argv) == 3:
        child(sys.argv[1], sys.argv[2])
        return
    path = sys.argv[1]
    read = subprocess.run([sys.executable, __file__, "read", path], capture_output=True, text=True, check=True)
    r_secs, _, r_peak = read.stdout.split()
    write = subprocess.run([sys.executable, __file__, "write", path], capture_output=True, text=True, check=True)
    _, w_secs, w_peak = write.stdout.split()
    print("%-24s %9s %12s" % ("step", "seconds", "peak MB"))
    print("%-24s %9s %12s" % ("read (ezdxf)", r_secs, r_peak))
    print("%-24s %9s %12s" % ("write (ezdxf)", w_secs, w_peak))


if __name__ == "__main__":
    main()
