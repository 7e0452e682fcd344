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
focus "$prompt"
xdotool key Return
window=$(wait_for_window Quorvel)
expanded() { read -r _ height <<< "$(window_size "$window")"; [ "$height" -ge 600 ]; }
poll 5 expanded || fail "the window did not come up expanded ($(window_size "$window"))"
focus "$window"
xdotool key alt+x
wait_for_end

grep -qx "recent%20path=$work/start here" "$conf" || { cat "$conf"; fail "folder not saved on Exit"; }
grep -qx 'recent%20srch=\*.m3u' "$conf" || fail "pattern not saved on Exit"
[ ! -e "$work/opened" ] || fail "something was opened"
echo "PASS: first run prompted, came up expanded, and Exit saved the folder and pattern"
