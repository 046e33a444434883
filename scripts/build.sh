#!/usr/bin/env bash
# Configures and builds the tree. VX_SANITIZE=1 builds with ASan + UBSan in
# build-asan, VX_TSAN=1 with ThreadSanitizer in build-tsan.
# Usage: scripts/build.sh [build-dir]
# VX_TARGETS="t1 t2" builds only those targets; VX_JOBS sets the parallel jobs;
# VX_BUILD_BENCH=ON|OFF sets whether the benchmarks are built.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd -P)
# shellcheck source=prepare.sh
. "$root/scripts/prepare.sh"
vx_prepare "$root"
san=OFF
tsan=OFF
[ "${VX_SANITIZE:-0}" = "1" ] && san=ON
[ "${VX_TSAN:-0}" = "1" ] && tsan=ON && san=OFF
dir=${1:-$root/build}
[ "$san" = ON ] && dir=${1:-$root/build-asan}
[ "$tsan" = ON ] && dir=${1:-$root/build-tsan}

# A build folder configured for another source folder or with another
# generator is configured afresh (its objects are kept where they still fit).
fresh=()
if [ -f "$dir/CMakeCache.txt" ]; then
  home=$(sed -n 's/^CMAKE_HOME_DIRECTORY:INTERNAL=//p' "$dir/CMakeCache.txt")
  gen=$(sed -n 's/^CMAKE_GENERATOR:INTERNAL=//p' "$dir/CMakeCache.txt")
  if [ "$(cd "$home" 2>/dev/null && pwd -P)" != "$root" ] || [ "$gen" != Ninja ]; then
    echo "build.sh: $dir was configured for ${home:-another folder} with ${gen:-another generator}: configuring it afresh" >&2
    fresh=(--fresh)
  fi
fi

bench=()
[ -n "${VX_BUILD_BENCH:-}" ] && bench=(-DVX_BUILD_BENCH="$VX_BUILD_BENCH")
cmake "${fresh[@]}" -S "$root" -B "$dir" -G Ninja -DVX_SANITIZE=$san -DVX_TSAN=$tsan \
  -DCMAKE_BUILD_TYPE=RelWithDebInfo "${bench[@]}" >&2
# VX_TARGETS: only these targets (and what they need), e.g. "vxbatch".
targets=()
for t in ${VX_TARGETS:-}; do targets+=(--target "$t"); done
cmake --build "$dir" -j "${VX_JOBS:-$(nproc)}" "${targets[@]}" >&2
echo "$dir"
