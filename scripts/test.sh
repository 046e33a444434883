#!/usr/bin/env bash
# Installs what is missing, builds and runs every test suite.
# VX_SANITIZE=1 runs them under AddressSanitizer and UndefinedBehaviorSanitizer.
# Each step ends with its times: "step <name>: <wall> s wall, <user> s user, <sys> s sys".
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
# shellcheck source=prepare.sh
. "$root/scripts/prepare.sh"
vx_prepare "$root"
step() { TIMEFORMAT="step $1: %0R s wall, %0U s user, %0S s sys"; }
step build
time { dir=$("$root/scripts/build.sh" "$@" | tail -n 1); }
# intercept_tls_get_addr=0: GCC 12's leak checker guesses the extent of a dynamic thread-local block
# from the 16 bytes before it, which under its own allocator are a heap chunk's header; a block of a
# library loaded with dlopen that falls 16 bytes past a page start is then scanned from a wild address
# and the check dies ("Tracer caught signal 11"). Without the interception the blocks are found as the
# heap chunks they are, through the thread's vector of them.
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=0:intercept_tls_get_addr=0}
# Leaks of outside libraries we cannot mend (see the file).
export LSAN_OPTIONS=${LSAN_OPTIONS:-suppressions=$root/scripts/lsan.supp:print_suppressions=0}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
cd "$dir"
# The tests run with the source tree's data folder as their installation root; a run writes into
# folders of its own, so the root's files stay as they were (names, sizes, times).
listing() { find "$root/data" ! -type d -printf '%P %s %T@\n' | sort; }
before=$(listing)
step ctest
time ctest --output-on-failure -j "${VX_JOBS:-$(nproc)}"
if ! changed=$(diff <(echo "$before") <(listing)); then
  echo "test.sh: the tests wrote into the installation root $root/data:" >&2
  echo "$changed" >&2
  exit 1
fi
# With the sanitizers, the window model's thread tests run under ThreadSanitizer too.
if [ "${VX_SANITIZE:-0}" = "1" ]; then
  step tsan
  time "$root/scripts/test-tsan.sh"
fi
