#!/usr/bin/env bash
# Installs what is missing, builds, and runs the main job on the bundled example.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
dir=$("$root/scripts/build.sh" | tail -n 1)
out=${VX_OUT:-$root/out}
mkdir -p "$out"
export VX_INSTALL_ROOT="$root/data"
"$dir/bin/vxbatch" example "$root/examples" "$out"
