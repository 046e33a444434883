#!/bin/sh
# Fails when a program or library has an empty entry in its RUNPATH or RPATH
# (an empty entry is the current folder).
#   check-runpath.sh <folder>...          every ELF file below the folders
#   check-runpath.sh --planted <program> [arguments]
#                                         runs the program in a folder holding
#                                         libraries under the names it needs and
#                                         fails when one of them was loaded
set -u
if [ "${1:-}" = "--planted" ]; then
  shift
  program=$(cd "$(dirname "$1")" && pwd)/$(basename "$1")
  shift
  set -- "$program" "$@"
  work=$(mktemp -d) || exit 2
  trap 'rm -rf "$work"' EXIT
  cat > "$work/plant.c" <<'C'
#include <stdio.h>
__attribute__((constructor)) static void planted(void) {
  FILE* f = fopen(PLANTED_MARK, "w");
  if (f) fclose(f);
}
C
  # One folder a name: a planted library that lacks a needed version stops
  # the program before another one would load.
  status=0
  for lib in libcurl.so.4 libpng16.so.16; do
    mkdir "$work/$lib.d" || exit 2
    cc -shared -fPIC -DPLANTED_MARK="\"$work/$lib.d/ran\"" -o "$work/$lib.d/$lib" "$work/plant.c" || exit 2
    (cd "$work/$lib.d" && "$@" >/dev/null 2>&1)
    if [ -e "$work/$lib.d/ran" ]; then
      echo "$1 loaded $lib from the current folder"
      status=1
    fi
  done
  # The check shows something only where a planted library loads at all.
  rm -f "$work/libcurl.so.4.d/ran"
  (cd "$work/libcurl.so.4.d" && LD_LIBRARY_PATH=. "$@" >/dev/null 2>&1)
  if [ ! -e "$work/libcurl.so.4.d/ran" ]; then
    echo "the planted libcurl.so.4 does not load even through LD_LIBRARY_PATH: the check shows nothing"
    exit 2
  fi
  [ $status = 0 ] && echo "no library was loaded from the current folder"
  exit $status
fi
status=0
count=0
for folder in "$@"; do
  [ -d "$folder" ] || continue
  for f in $(find "$folder" -type f); do
    [ "$(head -c 4 "$f" | od -An -c | tr -d ' ')" = "177ELF" ] || continue
    count=$((count + 1))
    for path in $(readelf -d "$f" 2>/dev/null | sed -n 's/.*(R[UN]*PATH).*: \[\(.*\)\]/\1/p'); do
      case ":$path:" in
        *::*) echo "$f: empty entry in [$path]"; status=1 ;;
      esac
    done
  done
done
echo "$count ELF files checked"
exit $status
