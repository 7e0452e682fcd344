#!/usr/bin/env bash
# The window's thread makes no system call on a browsed disk: with the
# program traced, the start-up search, opening folders of a FUSE mount and
# one whose open hangs leave no open, stat, listing, access check or watch
# of the mount on the thread that runs the window; reader threads do them
# all. The window answers while the hung folder is being opened: Exit saves
# the folder shown and takes the window away at once.
# Exits 77 (skipped) where FUSE or tracing cannot be used.
set -euo pipefail
source "$(dirname "$0")/session.sh"
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0"

command -v strace >/dev/null || { echo "SKIP: strace is missing"; exit 77; }
strace -f -o /dev/null true 2>/dev/null || { echo "SKIP: tracing is not allowed here"; exit 77; }
mount_hostile_fs '["music/a.m3u", "music/rock/r.m3u", "held/h.m3u"]' \
    '{"held": {"stall": "opendir", "seconds": 120}}'
start_window_manager

held() { grep -q "\"held\": {[^}]*\"waiting\": 1" "$work/control/counts.json" 2>/dev/null; }

remember "$work/mount/music" '*.m3u'
# -y names the file behind each descriptor, so a call made through one
# names the folder too.
(cd "$work" && exec strace -f -y -qq -o "$work/trace" \
    -e trace=open,openat,openat2,stat,lstat,newfstatat,statx,fstat,getdents64,access,faccessat,faccessat2,inotify_add_watch,chdir \
    "$1") &
app_pid=$!
window=$(wait_for_window Quorvel)
[ -n "$window" ] || fail "no window"
focus "$window"
# The browser: Settings > Path, then the folder list, five steps along the
# tab order from Search.
# The program runs under strace, whose process id its windows do not carry.
windows() { { xdotool search --onlyvisible --class '^quorvel$' 2>/dev/null || true; } | wc -l; }
windows_before=$(windows)
xdotool key F10
more_windows() { [ "$(windows)" -gt "$windows_before" ]; }
poll 5 more_windows || fail "the Settings menu did not open"
xdotool key Down Down Return
expanded() { read -r _ height < <(window_size "$window"); [ "$height" -gt 600 ]; }
poll 5 expanded || fail "Settings > Path did not show the browser"
xdotool key Tab Tab Tab Tab Tab
# Up to the mount's root and open it, then down to the hung folder and open it.
xdotool key Up Return
root_read() { grep -q "getdents64([0-9]*<$work/mount>" "$work/trace"; }
poll 20 root_read || fail "the mount's root was not read"
xdotool key Down Return
poll 20 held || fail "the hung folder was not opened"
xdotool key alt+x
window_gone() { [ -z "$(xdotool search --onlyvisible --name '^Quorvel$' 2>/dev/null)" ]; }
poll 2 window_gone || fail "the window did not answer Exit while a folder was being opened"
grep -qx "recent%20path=$work/mount" "$conf" || { cat "$conf"; fail "the folder shown was not saved"; }
: > "$work/control/release-held"
poll 20 eval '! kill -0 "$app_pid" 2>/dev/null' || fail "the program did not end"

# strace names each line by the thread that made the call; the window's
# thread is the process's first.
main_tid=$(head -n 1 "$work/trace" | cut -d' ' -f1)
readers=$(grep -c "$work/mount" "$work/trace" || true)
[ "$readers" -gt 0 ] || fail "the trace shows no call on the mount at all"
if grep "^$main_tid " "$work/trace" | grep -F "$work/mount"; then
    fail "the window's thread made the calls above on the mount"
fi
echo "PASS: $readers calls on the mount, none of them on the window's thread"
