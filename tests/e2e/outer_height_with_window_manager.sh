#!/usr/bin/env bash
# Under a real window manager the heights are outer heights: title bar and
# frame included, the window comes up collapsed at 7385 twips (492 pixels at
# 96 dots per inch) and Settings > Path expands it to 10500 (700 pixels).
set -euo pipefail
source "$(dirname "$0")/session.sh"

start_window_manager
mkdir -p "$work/music"
: > "$work/music/a.m3u"
remember "$work/music" '*.m3u'

# outer_height WINDOW: the client's height plus the frame the manager drew.
outer_height()
{
    local client extents
    client=$(xwininfo -id "$1" | sed -n 's/^ *Height: //p')
    extents=$(xprop -id "$1" _NET_FRAME_EXTENTS | sed -n 's/.*= *//p' | tr -d ' ')
    [ -n "$extents" ] || fail "the window manager reported no frame"
    IFS=, read -r _ _ top bottom <<< "$extents"
    echo $(( client + top + bottom ))
}

# outer_height_is WINDOW PIXELS
outer_height_is() { [ "$(outer_height "$1" 2>/dev/null)" = "$2" ]; }

start_quorvel "$1"
window=$(wait_for_window Quorvel)
# The manager frames the window some time after it is mapped.
poll 10 outer_height_is "$window" 492 || fail "collapsed outer height $(outer_height "$window"), expected 492"
focus "$window"
# Settings (the menu bar's first entry) opens a menu window of its own; then
# its second item, Path.
windows_before=$(xdotool search --onlyvisible --pid "$app_pid" | wc -l)
xdotool mousemove --window "$window" 30 10 click 1
more_windows() { [ "$(xdotool search --onlyvisible --pid "$app_pid" | wc -l)" -gt "$windows_before" ]; }
poll 5 more_windows || fail "the Settings menu did not open"
xdotool key Down Down Return
poll 5 outer_height_is "$window" 700 || fail "expanded outer height $(outer_height "$window"), expected 700"
xdotool key alt+x
wait_for_end
echo "PASS: outer heights 492 and 700 pixels under a window manager"
