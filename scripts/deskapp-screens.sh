#!/usr/bin/env bash
# Draws the pictures of docs/deskapp.md: the desktop on a virtual display
# (Xvfb) with the example project and drawings, driven by xdotool as a user
# would (a menu of the drawing window, words typed into its command line, the
# workbench of the main window),
# each picture a part of the screen at half size.
#   scripts/deskapp-screens.sh [<build folder>]   (default: build)
# Needs Xvfb, xdotool, xwd (x11-apps) and python3; writes docs/deskapp/*.png.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$root/build}
out=$root/docs/deskapp
for tool in Xvfb xdotool xwd python3; do
  command -v "$tool" >/dev/null || { echo "deskapp-screens: $tool is missing (scripts/setup.sh installs it)" >&2; exit 2; }
done
[ -x "$build/bin/deskapp" ] || { echo "deskapp-screens: no $build/bin/deskapp (scripts/build.sh builds it)" >&2; exit 2; }
work=$(mktemp -d)
xvfb=""
desk=""
finish() {
  [ -n "$desk" ] && kill "$desk" 2>/dev/null || true
  [ -n "$xvfb" ] && kill "$xvfb" 2>/dev/null || true
  rm -rf "$work"
}
trap finish EXIT
cp "$root/examples/Haus.pro" "$root/examples/Haus_Trinkwasser.dxf" "$root/examples/Haus_Heizung.dxf" "$work/"
mkdir -p "$out"

# A display of its own: Xvfb names the first free one.
exec 3<> "$work/display"
Xvfb -displayfd 3 -screen 0 1280x960x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.1; done
export DISPLAY=:$(head -n 1 "$work/display")

# The program with a drawing; the drawing window's id and place.
start() {
  VX_INSTALL_ROOT="$build/data" VX_REGISTRY_FILE="$work/registry.vxreg" \
    "$build/bin/deskapp" "$work/Haus.pro" --drawing "$work/$1" >"$work/out.txt" 2>"$work/err.txt" &
  desk=$!
  win=$(xdotool search --sync --name "^Zeichnung - " | head -n 1)
  sleep 2
  eval "$(xdotool getwindowgeometry --shell "$win")"
  wx=$X wy=$Y ww=$WIDTH wh=$HEIGHT
}
stop() {
  kill "$desk" 2>/dev/null || true
  wait "$desk" 2>/dev/null || true
  desk=""
  rm -f "$work/Haus.pr\$"
}
# A word typed into the drawing window's command line, and Enter.
typed() {
  xdotool mousemove $((wx + ww / 2)) $((wy + wh - 43)) click 1
  sleep 0.3
  xdotool type "$1"
  xdotool key Return
}
# A picture of a part of the screen (name, left, top, width, height).
shot() {
  sleep 2
  xwd -root -silent -out "$work/screen.xwd"
  python3 "$root/scripts/xwd-to-png.py" "$work/screen.xwd" "$out/$1" "$2" "$3" "$4" "$5"
}

start Haus_Trinkwasser.dxf
# The drainage menu (the fifth button of the menu row).
xdotool mousemove $((wx + 302)) $((wy + 41)) click 1
shot drawing-menu.png "$wx" "$wy" "$ww" "$wh"
xdotool key Escape
typed 12056KONFIG
shot drawing-drainage.png "$wx" "$wy" 1200 $((wh + 80))
xdotool key Escape
sleep 1
typed VADARURAZOVKONFIG
shot drawing-gas.png "$wx" "$wy" 1200 $((wh + 80))
xdotool key Escape
sleep 1
xdotool mousemove $((wx + ww / 2)) $((wy + wh - 43)) click 1
xdotool type "vadaruraz"
xdotool key Tab
shot drawing-completion.png "$wx" $((wy + wh - 70)) "$ww" 70
# The heating scheme's storey settings by their word: the drawing window
# dragged aside, the main window shows them.
xdotool key Escape
xdotool windowmove "$win" 600 430
sleep 1
eval "$(xdotool getwindowgeometry --shell "$win")"
wx=$X wy=$Y
typed SCHEMAHZGESCHOSS
shot drawing-scheme.png 0 0 1280 960
# A new pre-wall by its word: its detail page.
typed RIDARUDNEU
shot drawing-prewall.png 0 0 1280 960
stop

start Haus_Heizung.dxf
typed HEIZBERECHNUNG
shot drawing-reports.png "$wx" "$wy" "$ww" "$wh"
# The main window in front: the heating module switched on on the start page
# (its row), the page "Gebäudestruktur" (its button at the foot of the
# workbench), the building's node: the module's scheme page.
main=$(xdotool search --name "^VexaroBU" | head -n 1)
eval "$(xdotool getwindowgeometry --shell "$main")"
xdotool windowraise "$main"
sleep 0.5
xdotool mousemove $((X + 28)) $((Y + 115)) click 1
sleep 1
xdotool mousemove $((X + 100)) $((Y + HEIGHT - 128)) click 1
sleep 1
xdotool mousemove $((X + 80)) $((Y + 113)) click 1
shot main-scheme.png "$X" "$Y" 800 400
# The building opened by its button, its first storey, the tab
# "Einstellungen" and a floor build-up typed there.
xdotool mousemove $((X + 20)) $((Y + 104)) click 1
sleep 1
xdotool mousemove $((X + 70)) $((Y + 120)) click 1
sleep 1
xdotool mousemove $((X + 345)) $((Y + 104)) click 1
sleep 1
xdotool mousemove $((X + 536)) $((Y + 157)) click --repeat 2 --delay 80 1
xdotool key ctrl+a
xdotool type 120
shot main-storey.png "$X" "$Y" 800 300
stop
echo "deskapp-screens: pictures in $out"
