#!/usr/bin/env bash
# A folder on a disk that hangs (a dead network share) is being read when the
# user leaves: the program saves, its window goes and its own threads end at
# once, however long the read hangs; the process is gone as soon as the
# kernel lets it, which is when the disk answers the read it was sent.
# Usage: stalled_disk_ways_out.sh PROGRAM exit|close
# Exits 77 (skipped) where FUSE cannot be used.
set -euo pipefail
source "$(dirname "$0")/session.sh"
way=$2
# A sanitizer's leak check at the end stops every thread first, which a
# thread held by the disk cannot be until the disk answers.
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0"

mount_hostile_fs '["music/a.m3u", "music/stuck/s.m3u"]' \
    '{"music/stuck": {"stall": "opendir", "seconds": 120}}'
start_window_manager

# held N: N opens of the stuck folder are held right now.
held() { grep -q "\"music/stuck\": {[^}]*\"waiting\": $1" "$work/control/counts.json" 2>/dev/null; }
# count FOLDER WHAT: how often the folder was opened or listed so far.
count() { grep -o "\"$1\": {[^}]*}" "$work/control/counts.json" | grep -o "\"$2\": [0-9]*" | grep -o '[0-9]*$'; }

remember "$work/mount/music" '*.m3u'
start_quorvel "$1"
# The start-up search reaches the stuck folder with the splash up; Esc there
# brings the window up with what was found.
splash=$(wait_for_window Form1)
[ -n "$splash" ] || fail "no splash"
poll 20 held 1 || fail "the start-up search did not reach the stuck folder"
focus "$splash"
xdotool key Escape
window=$(wait_for_window Quorvel)
[ -n "$window" ] || fail "Esc did not bring the window up"
# A second search meets the same folder: it lists the folder above it again
# (a FUSE folder is read anew by every search), then waits for the read in
# flight instead of sending the disk another.
listed_before=$(count music listed)
focus "$window"
xdotool key alt+s
second_search_listed() { [ "$(count music listed)" -gt "$listed_before" ]; }
poll 20 second_search_listed || fail "the second search did not reach the stuck folder"
case $way in
exit) xdotool key alt+x ;;
close) xdotool key alt+F4 ;;
esac
window_gone() { [ -z "$(xdotool search --onlyvisible --name '^Quorvel$' 2>/dev/null)" ]; }
poll 2 window_gone || fail "the window stayed"
# The main thread has ended; what is left is the one read the disk holds,
# which the kernel ends when the disk answers.
main_thread_ended() { ! kill -0 "$app_pid" 2>/dev/null || grep -q '^State:.*Z' "/proc/$app_pid/status"; }
poll 2 main_thread_ended || fail "the program did not end"
grep -qx "recent%20path=$work/mount/music" "$conf" || { cat "$conf"; fail "the folder was not saved"; }
held 1 && [ "$(count music/stuck opened)" -eq 1 ] || fail "the disk was sent another read of the hung folder"
: > "$work/control/release-music%2Fstuck"
wait_for_end
echo "PASS: $way with a search waiting on a hung folder saved and ended at once"
