#!/usr/bin/env bash
# Builds the window model's library and tests with ThreadSanitizer in
# build-tsan (only afx_tests, to keep it short) and runs the UI tests there.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
dir=${1:-$root/build-tsan}
export CCACHE_BASEDIR="$root"
export CCACHE_NOHASHDIR=true
cmake -S "$root" -B "$dir" -G Ninja -DVX_TSAN=ON -DVX_SANITIZE=OFF -DCMAKE_BUILD_TYPE=RelWithDebInfo >&2
cmake --build "$dir" -j "${VX_JOBS:-$(nproc)}" --target afx_tests >&2
export TSAN_OPTIONS=${TSAN_OPTIONS:-halt_on_error=1:second_deadlock_stack=1}
cd "$dir"
# Some kernels place memory where TSan does not expect it: without address
# randomisation it always runs.
run=()
if command -v setarch >/dev/null && setarch "$(uname -m)" -R true 2>/dev/null; then run=(setarch "$(uname -m)" -R); fi
"${run[@]}" ctest --output-on-failure -j "$(nproc)" -R '^Ui'
