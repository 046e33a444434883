#!/usr/bin/env bash
# The CI budget check, run before a large change lands: a cold .ci/run (fresh
# clone of the committed tree, compiler cache disabled) pinned to two cores,
# its time against the budget (60 minutes) and CI's limit (90 minutes).
# Usage: scripts/ci-budget.sh [--cores LIST] [--keep]
#   --cores LIST  the cores to pin the run to (taskset -c form, default 0,1;
#                 the run uses as many parallel jobs as the list has cores)
#   --keep        keep the clone (its build folders and logs) afterwards
# On a loaded machine the wall time says little: the processor-seconds do,
# and the two-core figure derived from them (processor-s / 2) is printed too.
# Exit status: 0 within the budget, 1 over it, 2 over the limit, 3 the run failed.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd -P)
budget_min=60
limit_min=90
cores=0,1
keep=0
while [ $# -gt 0 ]; do
  case $1 in
    --cores) cores=${2:?--cores needs a list such as 0,1}; shift 2 ;;
    --keep) keep=1; shift ;;
    *) echo "usage: scripts/ci-budget.sh [--cores LIST] [--keep]" >&2; exit 64 ;;
  esac
done
# The number of cores in a list such as 0,1 or 4-7,9.
ncores=0
IFS=, read -ra parts <<< "$cores"
for p in "${parts[@]}"; do
  if [[ $p =~ ^([0-9]+)-([0-9]+)$ ]]; then
    ncores=$((ncores + BASH_REMATCH[2] - BASH_REMATCH[1] + 1))
  elif [[ $p =~ ^[0-9]+$ ]]; then
    ncores=$((ncores + 1))
  else
    echo "ci-budget.sh: --cores $cores is no list of cores (e.g. 0,1 or 2-3)" >&2
    exit 64
  fi
done

[ -n "$(git -C "$root" status --porcelain --untracked-files=no)" ] &&
  echo "ci-budget.sh: the working tree has changes that are not committed: the clone measures the last commit" >&2
clone=$(mktemp -d "${TMPDIR:-/tmp}/vx-budget.XXXXXX")
cleanup() { if [ "$keep" = 1 ]; then echo "the clone is kept: $clone"; else rm -rf "$clone"; fi; }
trap cleanup EXIT
git clone -q --no-local "$root" "$clone"
# The ring-line check's package from the tree's own copy, when it has one
# (setup.sh fetches it otherwise; either way it is no part of the build).
if [ -d "$root/tools/epanetcheck/node_modules" ]; then
  cp -a "$root/tools/epanetcheck/node_modules" "$clone/tools/epanetcheck/"
fi

pin=()
if command -v taskset >/dev/null && taskset -c "$cores" true 2>/dev/null; then
  pin=(taskset -c "$cores")
  echo "cold .ci/run in $clone on cores $cores, $ncores jobs"
else
  echo "ci-budget.sh: taskset is missing or cannot pin to cores $cores: the run is not pinned ($ncores jobs)" >&2
fi
log="$clone/ci-run.log"
TIMEFORMAT="%R %U %S"
rc=0
{ time (cd "$clone" && CCACHE_DISABLE=1 VX_JOBS=$ncores "${pin[@]}" .ci/run > "$log" 2>&1) || rc=$?; } 2> "$clone/time.txt"
read -r wall user sys < <(tail -n 1 "$clone/time.txt")
if [ "$rc" != 0 ]; then
  echo "ci-budget.sh: .ci/run failed ($rc); the end of its log:" >&2
  tail -n 40 "$log" >&2
  keep=1
  exit 3
fi

echo "steps (wall, user, sys):"
grep -E '^step [a-z]+:' "$log" | sed 's/^/  /' || true
awk -v w="$wall" -v u="$user" -v s="$sys" -v n="$ncores" -v b="$budget_min" -v l="$limit_min" 'BEGIN {
  cpu = u + s; derived = cpu / 2 / 60
  printf "cold .ci/run: %.1f min wall on %d cores, %.0f processor-s (%.1f min on two cores, derived)\n", w / 60, n, cpu, derived
  # The measured wall time holds on exactly two pinned cores; otherwise the derived figure.
  t = (n == 2 && w / 60 > derived) ? w / 60 : derived
  if (t > l) { printf "over CI'\''s limit of %d minutes\n", l; exit 2 }
  if (t > b) { printf "over the budget of %d minutes (limit %d)\n", b, l; exit 1 }
  printf "within the budget of %d minutes (limit %d)\n", b, l
}'
