#!/usr/bin/env bash
# Configures and builds the tree. VX_SANITIZE=1 builds with ASan + UBSan.
# Usage: scripts/build.sh [build-dir]
# VX_TARGETS="t1 t2" builds only those targets; VX_JOBS sets the parallel jobs.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/setup.sh" >&2
# Cache hits across clones in other folders.
export CCACHE_BASEDIR="$root"
export CCACHE_NOHASHDIR=true
san=OFF
[ "${VX_SANITIZE:-0}" = "1" ] && san=ON
dir=${1:-$root/build}
[ "$san" = ON ] && dir=${1:-$root/build-asan}
cmake -S "$root" -B "$dir" -G Ninja -DVX_SANITIZE=$san -DCMAKE_BUILD_TYPE=RelWithDebInfo >&2
# VX_TARGETS: only these targets (and what they need), e.g. "vxbatch".
targets=()
for t in ${VX_TARGETS:-}; do targets+=(--target "$t"); done
cmake --build "$dir" -j "${VX_JOBS:-$(nproc)}" "${targets[@]}" >&2
echo "$dir"
