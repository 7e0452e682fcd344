#!/usr/bin/env bash
# The remembered folder lies on a disk that hangs (a dead network share): the
# splash comes up and takes the keyboard, Esc brings the window up at once,
# the window answers, and Exit remembers the folder though it was never
# read. The process ends once the disk answers.
# Exits 77 (skipped) where FUSE cannot be used.
set -euo pipefail
source "$(dirname "$0")/session.sh"
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0"

mount_hostile_fs '["music/a.m3u"]' '{"music": {"stall": "opendir", "seconds": 120}}'
start_window_manager
held() { grep -q "\"music\": {[^}]*\"waiting\": 1" "$work/control/counts.json" 2>/dev/null; }

remember "$work/mount/music" '*.m3u'
start_quorvel "$1"
splash=$(wait_for_window Form1)
[ -n "$splash" ] || fail "no splash"
poll 20 held || fail "the remembered folder was not opened"
splash_has_focus() { [ "$(xdotool getwindowfocus 2>/dev/null)" = "$splash" ]; }
poll 10 splash_has_focus || fail "the splash did not take the keyboard focus"
xdotool key Escape
window=$(wait_for_window Quorvel)
[ -n "$window" ] || fail "Esc did not bring the window up"
focus "$window"
xdotool key alt+x
window_gone() { [ -z "$(xdotool search --onlyvisible --name '^Quorvel$' 2>/dev/null)" ]; }
poll 5 window_gone || fail "the window did not answer Exit"
grep -qx "recent%20path=$work/mount/music" "$conf" || { cat "$conf"; fail "the folder was not remembered"; }
: > "$work/control/release-music"
wait_for_end
echo "PASS: a hung remembered folder holds neither the splash nor the window"
