#!/usr/bin/env bash
# Fuzzes one harness of fuzz/ with libFuzzer, built by clang with ASan and
# UBSan in ./build-fuzz. The run starts from fuzz/corpus/NAME and
# fuzz/regressions/NAME and collects what it finds in build-fuzz/fuzz-out/NAME/
# (new inputs in corpus/, failing ones as crash-*, leak-*, oom-*, timeout-*).
#
# Usage: scripts/fuzz.sh NAME [SECONDS] [libFuzzer options...]   (SECONDS: 600)
#        scripts/fuzz.sh --all [SECONDS]  builds every harness, then fuzzes
#                                        each in turn (SECONDS: 60), one line
#                                        of figures per harness; exit 1 when
#                                        one found something
#        scripts/fuzz.sh --build         builds every harness, runs none
#        scripts/fuzz.sh --merge NAME   adds the inputs of the last runs that
#                                        reach new code to fuzz/corpus/NAME
#                                        (cut to 512 bytes)
#        scripts/fuzz.sh --list
# Leaks known in the system's libraries (fontconfig's caches) are suppressed
# by scripts/lsan.supp, as in the tests.
# A failing input, once its fault is mended, is kept as
# fuzz/regressions/NAME/<what-it-shows>, so that CTest replays it.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
names=$(sed -n 's/^vx_add_fuzzer(\([a-z0-9_]*\) .*/\1/p' "$root/fuzz/CMakeLists.txt")
usage() {
  awk 'NR > 1 && /^#/ { sub(/^# ?/, ""); print; next } NR > 1 { exit }' "$0" >&2
  exit 2
}
[ $# -ge 1 ] || usage
if [ "$1" = "--list" ]; then
  echo "$names"
  exit 0
fi
merge=0 all=0 buildonly=0
case "$1" in
  --merge) merge=1; shift; [ $# -ge 1 ] || usage ;;
  --all) all=1; shift ;;
  --build) buildonly=1; shift ;;
esac
if [ $all = 1 ] || [ $buildonly = 1 ]; then
  name=""
else
  name=$1
  shift
  echo "$names" | grep -qx "$name" || { echo "fuzz.sh: no harness \"$name\" (have: $(echo $names))" >&2; exit 2; }
fi
seconds=600
[ $all = 1 ] && seconds=60
if [ $# -ge 1 ] && [[ "$1" =~ ^[0-9]+$ ]]; then
  seconds=$1
  shift
fi

# clang and libFuzzer's run-time (not needed by the normal build or CI).
need=()
for p in clang-14 libclang-rt-14-dev; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || need+=("$p")
done
if [ ${#need[@]} -gt 0 ]; then
  SUDO=""; [ "$(id -u)" -ne 0 ] && SUDO=sudo
  $SUDO apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq "${need[@]}"
fi
"$root/scripts/setup.sh" >&2

build=$root/build-fuzz
export CCACHE_BASEDIR="$root" CCACHE_NOHASHDIR=true
CC=clang-14 CXX=clang++-14 cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DVX_FUZZ=ON -DVX_BUILD_TESTS=OFF >/dev/null
targets=()
if [ -n "$name" ]; then
  targets=("fuzz_$name")
else
  for n in $names; do targets+=("fuzz_$n"); done
fi
cmake --build "$build" --target "${targets[@]}" -j "${VX_JOBS:-$(nproc)}" >&2
[ $buildonly = 1 ] && { echo "fuzz.sh: built ${#targets[@]} harnesses in $build/bin" >&2; exit 0; }

out=$build/fuzz-out/$name
mkdir -p "$out/corpus"
exe=$build/bin/fuzz_$name
seeds=("$root/fuzz/corpus/$name")
[ -d "$root/fuzz/regressions/$name" ] && seeds+=("$root/fuzz/regressions/$name")
export VX_INSTALL_ROOT=$root/data
export LSAN_OPTIONS=${LSAN_OPTIONS:-suppressions=$root/scripts/lsan.supp:print_suppressions=0}
# The pipeline loads the modules and the CAD bridge, each with its own copy of
# the framework (bound to itself): the same class in two plug-ins is by design.
asan_of() {
  if [ "$1" = pipeline ]; then echo "${ASAN_OPTIONS:-detect_leaks=1:detect_odr_violation=0}"; else echo "${ASAN_OPTIONS:-detect_leaks=1}"; fi
}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}

# Every harness for the same time, one after the other: the figures of each
# (executions, coverage, corpus) and whether it found something.
if [ $all = 1 ]; then
  found=0
  for n in $names; do
    o=$build/fuzz-out/$n
    mkdir -p "$o/corpus"
    s=("$root/fuzz/corpus/$n")
    [ -d "$root/fuzz/regressions/$n" ] && s+=("$root/fuzz/regressions/$n")
    a=(-max_total_time="$seconds" -timeout=10 -print_final_stats=1 -artifact_prefix="$o/")
    [ -f "$root/fuzz/$n.dict" ] && a+=(-dict="$root/fuzz/$n.dict")
    [ "$n" = format ] && a+=(-max_len=256)
    rc=0
    ASAN_OPTIONS=$(asan_of "$n") "$build/bin/fuzz_$n" "${a[@]}" "$o/corpus" "${s[@]}" >"$o/log" 2>&1 || rc=$?
    runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$o/log" | tail -1)
    cov=$(grep -o 'cov: [0-9]*' "$o/log" | tail -1)
    if [ $rc = 0 ]; then verdict="no finding"; else verdict="FINDING (exit $rc, see $o/log)"; found=1; fi
    echo "fuzz.sh: $n: ${runs:-?} executions in ${seconds}s, ${cov:-cov: ?}, $verdict"
  done
  exit $found
fi
export ASAN_OPTIONS=$(asan_of "$name")

if [ $merge = 1 ]; then
  # Keeps every input already in fuzz/corpus/NAME and adds those of the
  # working corpus that reach code the others do not, cut to 512 bytes so
  # that the corpora stay small.
  exec "$exe" -merge=1 -max_len=512 "$root/fuzz/corpus/$name" "$out/corpus"
fi

opts=(-max_total_time="$seconds" -timeout=10 -print_final_stats=1 -artifact_prefix="$out/")
[ -f "$root/fuzz/$name.dict" ] && opts+=(-dict="$root/fuzz/$name.dict")
# Formats are short texts; long ones only repeat the same conversions.
[ "$name" = format ] && opts+=(-max_len=256)
echo "fuzz.sh: fuzz_$name for ${seconds}s, findings in $out" >&2
exec "$exe" "${opts[@]}" "$@" "$out/corpus" "${seeds[@]}"
