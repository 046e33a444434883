# Sourced by the build and test scripts: vx_prepare <root> installs what is
# missing and checks the compiler cache, once per run (the scripts it then
# calls find it done through VX_PREPARED).
vx_prepare() {
  [ -n "${VX_PREPARED:-}" ] && return 0
  bash "$1/scripts/setup.sh" >&2
  # The compiler cache: left out when missing or when it cannot be written.
  if [ -z "${CCACHE_DISABLE:-}" ]; then
    if ! command -v ccache >/dev/null; then
      echo "no ccache on this machine: building without a compiler cache" >&2
    else
      local cache probe=""
      cache=$(ccache -k cache_dir 2>/dev/null || true)
      if [ -n "$cache" ] && mkdir -p "$cache" 2>/dev/null; then
        probe=$(mktemp -p "$cache" .vx-probe.XXXXXX 2>/dev/null || true)
      fi
      if [ -n "$probe" ]; then
        rm -f "$probe"
      else
        echo "the compiler cache ${cache:-folder} cannot be written: building without it" >&2
        export CCACHE_DISABLE=1
      fi
    fi
  fi
  export VX_PREPARED=1
}
