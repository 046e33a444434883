#!/usr/bin/env bash
# The plan to scale of a large drawing: `vxbatch view` on the building of
# `fixturegen --building 100 20 4` (pictures and Plan_1-50.pdf), its pages,
# wall time and peak memory, beside the reference of reading the same DXF
# alone (`dxfbench read`) in the same run.
#
# Usage: tools/vxbatch/bench/plan_bench.sh BIN [view options...]
#   BIN: the build's bin folder (fixturegen, dxfbench, vxbatch); DXFBENCH names another dxfbench
# The outputs go to a fresh folder below ${TMPDIR:-/tmp}, removed at the end.
set -euo pipefail
bin=$1
shift
work=$(mktemp -d "${TMPDIR:-/tmp}/vx-plan-XXXXXX")
trap 'rm -rf "$work"' EXIT
"$bin/fixturegen" --building 100 20 4 "$work/building.dxf" --bare >/dev/null
echo "drawing: $(du -h "$work/building.dxf" | cut -f1) (fixturegen --building 100 20 4)"
/usr/bin/time -f "%e s, %M kB peak" -o "$work/read.time" "${DXFBENCH:-$bin/dxfbench}" read "$work/building.dxf" >/dev/null
echo "reference, DXF read alone: $(cat "$work/read.time")"
/usr/bin/time -f "%e s, %M kB peak" -o "$work/view.time" "$bin/vxbatch" view "$@" "$work/building.dxf" "$work/out" \
  >"$work/view.out"
echo "vxbatch view $*: $(cat "$work/view.time")"
grep "^Plan" "$work/view.out" | sed "s|: /.*||"
pdfinfo "$work/out/Plan_1-50.pdf" | grep -E "^(Pages|Page size|File size)"
