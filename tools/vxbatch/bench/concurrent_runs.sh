#!/usr/bin/env bash
# Runs of `vxbatch network` side by side on one installation: one run alone
# (the reference), then N runs started at once into N folders. Prints each
# run's wall time, processor time (user + system) and exit status, the
# slowest run against the one alone, and the processor time of all of them:
# a slow run whose processor time stayed that of the one alone waited.
#
# Usage: tools/vxbatch/bench/concurrent_runs.sh VXBATCH DRAWING [N]   (N: 16)
# The installation root is VX_INSTALL_ROOT as for the runner; the outputs go
# to a fresh folder below ${TMPDIR:-/tmp}, removed at the end.
set -euo pipefail
exe=$1 drawing=$2 n=${3:-16}
work=$(mktemp -d "${TMPDIR:-/tmp}/vx-concurrent-XXXXXX")
trap 'rm -rf "$work"' EXIT

run() {  # folder; writes "<wall> <user> <sys> <status>" to folder.time
  local rc=0
  /usr/bin/time -f "%e %U %S" -o "$1.time.raw" "$exe" network "$drawing" "$1" >"$1.out" 2>"$1.err" || rc=$?
  echo "$(tail -1 "$1.time.raw") $rc" >"$1.time"
}

run "$work/alone"
read -r aw au as arc <"$work/alone.time"
printf 'alone: %6.2f s wall, %6.2f s processor, exit %s\n' "$aw" "$(echo "$au + $as" | bc)" "$arc"

start=$(date +%s.%N)
for i in $(seq 1 "$n"); do run "$work/run$i" & done
wait
all=$(echo "$(date +%s.%N) - $start" | bc)
max=0 cpu=0
for i in $(seq 1 "$n"); do
  read -r w u s rc <"$work/run$i.time"
  printf 'run %2d: %6.2f s wall, %6.2f s processor, exit %s\n' "$i" "$w" "$(echo "$u + $s" | bc)" "$rc"
  max=$(echo "if ($w > $max) $w else $max" | bc)
  cpu=$(echo "$cpu + $u + $s" | bc)
done
printf '%d at once: slowest %.2f s = %.1f x alone; all done after %.2f s; %.1f processor-s in all (%.1f x %d alone)\n' \
  "$n" "$max" "$(echo "$max / $aw" | bc -l)" "$all" "$cpu" "$(echo "$cpu / ($au + $as)" | bc -l)" "$n"
