#!/usr/bin/env bash
# The first run of the real program: the prompt comes while the splash is up,
# the window comes up expanded, Alt+X ends the program at once, and the
# working folder and "*.m3u" are on disk although no window was closed.
set -euo pipefail
source "$(dirname "$0")/session.sh"

mkdir -p "$work/start here"
start_quorvel "$1" "$work/start here"
prompt=$(wait_for_window "Select Path")
[ -n "$prompt" ] || fail "no prompt"
xdotool mousemove --window "$prompt" 20 20 key Return
window=$(wait_for_window Quorvel)
sleep 0.5
height=$(xdotool getwindowgeometry "$window" | sed -n 's/.*Geometry: [0-9]*x\([0-9]*\).*/\1/p')
[ "$height" -ge 600 ] || fail "the window did not come up expanded (height $height)"
# With no window manager a click is what makes the window active.
xdotool mousemove --window "$window" 100 300 click 1
sleep 0.3
xdotool key alt+x
wait_for_end

grep -qx "recent%20path=$work/start here" "$conf" || { cat "$conf"; fail "folder not saved on Exit"; }
grep -qx 'recent%20srch=\*.m3u' "$conf" || fail "pattern not saved on Exit"
[ ! -e "$work/opened" ] || fail "something was opened"
echo "PASS: first run prompted, came up expanded, and Exit saved the folder and pattern"
