#!/usr/bin/env bash
# The program as the Debian package installs it, unpacked into a folder of
# its own: /usr/bin/quorvel is a relative link that works from there, the
# window comes up with the remembered folder's result, Settings >
# Instructions hands the packaged instructions.txt to the desktop opener,
# and a double-click on the result opens it and ends the program.
# Usage: packaged_program.sh PACKAGE.deb
set -euo pipefail
deb=$(realpath "$1")
source "$(dirname "$0")/session.sh"

root=$work/root
dpkg-deb -x "$deb" "$root"
program=$root/usr/bin/quorvel
case $(readlink "$program") in
    /*) fail "/usr/bin/quorvel links to an absolute path: $(readlink "$program")" ;;
esac
instructions=$(dirname "$(realpath "$program")")/instructions.txt
[ "$instructions" = "$root/usr/lib/quorvel/instructions.txt" ] || fail "the program lies in $(dirname "$instructions")"
[ -s "$instructions" ] || fail "no instructions beside the program"

# opened_lines N: waits up to 10 s until the desktop opener has been handed N files.
opened_lines()
{
    wanted=$1
    poll 10 eval '[ "$(cat "$work/opened" 2>/dev/null | wc -l)" -ge "$wanted" ]' \
        || fail "the opener was handed $(cat "$work/opened" 2>/dev/null | wc -l) files, expected $1"
}

mkdir -p "$work/music/pop"
: > "$work/music/pop/hits.m3u"
remember "$work/music" '*.m3u'
start_quorvel "$program"
window=$(wait_for_window Quorvel)
[ -n "$window" ] || fail "no window"
focus "$window"
# Settings (the menu bar's first entry); once its menu is up, its first
# item, Instructions.
xdotool mousemove --window "$window" 30 10 click 1
poll 10 eval '[ "$(xdotool search --onlyvisible --pid "$app_pid" 2>/dev/null | wc -l)" -ge 2 ]' \
    || fail "the Settings menu did not open"
xdotool key Down Return
opened_lines 1
# The first row of the result list, just below the menu bar.
xdotool mousemove --window "$window" 100 38 click --repeat 2 --delay 80 1
opened_lines 2
wait_for_end

expected="file://$instructions
file://$work/music/pop/hits.m3u"
[ "$(cat "$work/opened")" = "$expected" ] || fail "opener got '$(cat "$work/opened")', expected '$expected'"
echo "PASS: the packaged program opened its instructions and the found file"
