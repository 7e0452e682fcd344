#!/usr/bin/env bash
# The real program, as a user meets it: a remembered folder, the window comes
# up with the results, a double-click hands that file to the desktop opener,
# the program ends and the settings file holds the folder and the pattern.
set -euo pipefail
source "$(dirname "$0")/session.sh"

mkdir -p "$work/music/rock"
: > "$work/music/rock/only one.m3u"
: > "$work/music/rock/ignored.mp3"
remember "$work/music" '*.M3U'

start_quorvel "$1"
window=$(wait_for_window Quorvel)
focus "$window"
read -r width height <<< "$(window_size "$window")"
# A click on the empty part of the result list gives it the focus, Home
# highlights the first entry, and a double-click on the empty part opens
# the highlighted one.
xdotool mousemove --window "$window" $(( width / 2 )) $(( height / 2 )) click 1 key Home \
    click --repeat 2 --delay 80 1
wait_for_end

expected="file://$work/music/rock/only%20one.m3u"
opened=$(cat "$work/opened" 2>/dev/null || true)
[ "$opened" = "$expected" ] || fail "opener got '$opened', expected '$expected'"
grep -qx "recent%20path=$work/music" "$conf" || fail "folder not remembered"
grep -qx 'recent%20srch=\*.M3U' "$conf" || fail "pattern not remembered"
echo "PASS: double-click opened $opened and the folder and pattern were remembered"
