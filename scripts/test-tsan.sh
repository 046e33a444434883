#!/usr/bin/env bash
# Builds only the window model's library and tests with ThreadSanitizer in
# build-tsan (afx_tests, draw2d_tests and what they need) and runs the UI
# tests and the PDF page workers' tests there.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
dir=$(VX_TSAN=1 VX_TARGETS="afx_tests draw2d_tests" "$root/scripts/build.sh" "$@" | tail -n 1)
export TSAN_OPTIONS=${TSAN_OPTIONS:-halt_on_error=1:second_deadlock_stack=1:suppressions=$root/scripts/tsan.supp}
# glib hands the list cells and small blocks one thread freed to another from its own magazines,
# which the sanitizer cannot see (pango's layouts on the page workers): plain malloc instead.
export G_SLICE=always-malloc
cd "$dir"
# Some kernels place memory where TSan does not expect it: without address
# randomisation it always runs.
run=()
if command -v setarch >/dev/null && setarch "$(uname -m)" -R true 2>/dev/null; then run=(setarch "$(uname -m)" -R); fi
"${run[@]}" ctest --output-on-failure -j "${VX_JOBS:-$(nproc)}" -R '^[a-z0-9]+_tests\.(Ui|PageWorkersTest)'
