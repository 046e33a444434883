#!/usr/bin/env bash
# Installs what is missing, builds what the main job needs (the runner, the
# libraries and the CAD bridge it loads, the installation root beside it; no
# test suites) and runs the main job on the bundled example into out/
# (VX_OUT names another folder).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
dir=$(VX_TARGETS=vxbatch "$root/scripts/build.sh" | tail -n 1)
out=${VX_OUT:-$root/out}
"$dir/bin/vxbatch" example "$root/examples" "$out"
