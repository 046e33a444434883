#!/usr/bin/env bash
# Installs the Debian packages the build and the tests need, when missing.
set -euo pipefail
pkgs=(build-essential cmake ninja-build pkg-config libgtest-dev libgmock-dev
      libsqlite3-dev libxlsxwriter-dev libpugixml-dev zlib1g-dev unzip clang-format
      python3-ezdxf libcurl4-openssl-dev)
# 2D drawing (cairo, pango, DejaVu faces) and the readers of its PDF and PNG files.
pkgs+=(libcairo2-dev libpango1.0-dev libharfbuzz-dev fonts-dejavu-core poppler-utils python3-pil libpng-dev)
# The report pages' compressor.
pkgs+=(libdeflate-dev)
# OpenGL off screen for the graphics view (Mesa's OSMesa, FreeType) and the
# public-domain strokes its stroke fonts are generated from.
pkgs+=(libosmesa6-dev libfreetype-dev hershey-fonts-data)
# The screen driver (Xlib) and its tests on a virtual display: Xvfb, xdotool
# as the user's hands, xwd as the user's eyes, xprop to set the display's
# resolution (Xft.dpi).
pkgs+=(libx11-dev xvfb xdotool x11-apps x11-utils)
# The spreadsheet reader of the bill tests.
pkgs+=(python3-openpyxl)
# The XML reader of the data-set tests.
pkgs+=(libxml2-utils)
# The reference reader of the DXF benchmark, built only with the benchmarks.
[ "${VX_BUILD_BENCH:-OFF}" = ON ] && pkgs+=(libdxflib-dev)
missing=()
for p in "${pkgs[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "installing: ${missing[*]}"
  SUDO=""; [ "$(id -u)" -ne 0 ] && SUDO=sudo
  $SUDO apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq "${missing[@]}"
fi
# Speed only, the build goes on without them (and says so): the compiler
# cache, and a fast linker (lld, unless mold is there).
optional=()
command -v ccache >/dev/null || optional+=(ccache)
command -v mold >/dev/null || command -v ld.lld >/dev/null || optional+=(lld)
if [ ${#optional[@]} -gt 0 ]; then
  echo "installing: ${optional[*]}"
  SUDO=""; [ "$(id -u)" -ne 0 ] && SUDO=sudo
  if ! { $SUDO apt-get update -qq && DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq "${optional[@]}"; }; then
    echo "setup.sh: ${optional[*]} could not be installed: the build goes on without" >&2
  fi
fi
# Node.js and npm for the ring-line cross-check with an independent solver (tools/epanetcheck),
# Debian's own when none is installed; the check's pinned package from its lockfile.
if ! command -v node >/dev/null || ! command -v npm >/dev/null; then
  echo "installing: nodejs npm"
  SUDO=""; [ "$(id -u)" -ne 0 ] && SUDO=sudo
  $SUDO apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq nodejs npm
fi
check="$(cd "$(dirname "$0")/.." && pwd -P)/tools/epanetcheck"
if [ ! -f "$check/node_modules/epanet-js/package.json" ]; then
  (cd "$check" && npm ci --no-audit --no-fund --loglevel=error)
fi
