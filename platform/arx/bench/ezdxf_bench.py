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

    t0, c0 = time.perf_counter(), time.process_time()
    doc = ezdxf.readfile(path)
    t1, c1 = time.perf_counter(), time.process_time()
    if mode == "write":
        doc.saveas(path + ".ezdxf.dxf")
    t2, c2 = time.perf_counter(), time.process_time()
    peak = resource.getrusage(resource.RUSAGE_SELF).ru_maxrss / 1024.0
    if mode == "write":
        print("%.3f %.3f %.1f" % (t2 - t1, c2 - c1, peak))
    else:
        print("%.3f %.3f %.1f" % (t1 - t0, c1 - c0, peak))


def main():
    if len(sys.argv) == 3:
        child(sys.argv[1], sys.argv[2])
        return
    path = sys.argv[1]
    read = subprocess.run([sys.executable, __file__, "read", path], capture_output=True, text=True, check=True)
    write = subprocess.run([sys.executable, __file__, "write", path], capture_output=True, text=True, check=True)
    print("%-24s %9s %9s %10s" % ("step", "seconds", "cpu s", "peak MB"))
    print("%-24s %9s %9s %10s" % (("read (ezdxf)",) + tuple(read.stdout.split())))
    print("%-24s %9s %9s %10s" % (("write (ezdxf)",) + tuple(write.stdout.split())))


if __name__ == "__main__":
    main()
