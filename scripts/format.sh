#!/usr/bin/env bash
# Formats every tracked C++ file with the root .clang-format.
# Usage: scripts/format.sh [--check]   (--check changes nothing and fails on a file that needs formatting)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
command -v clang-format >/dev/null || { echo "format.sh: clang-format is not installed (apt-get install clang-format)" >&2; exit 1; }
mode=(-i)
[ "${1:-}" = "--check" ] && mode=(--dry-run --Werror)
git ls-files -z -- '*.cpp' '*.h' '*.hpp' '*.cc' '*.c' '*.inl' ':!:tests/fixtures/**' |
  xargs -0 -r -P "$(nproc)" -n 32 clang-format "${mode[@]}"
