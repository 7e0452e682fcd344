#!/usr/bin/env bash
# Under a real window manager the splash takes the keyboard focus as it maps,
# before the main window exists, so that Esc typed at once reaches it; Esc
# then hands over at once.
set -euo pipefail
source "$(dirname "$0")/session.sh"

start_window_manager

start_quorvel "$1"
splash=$(wait_for_window Form1)
[ -n "$splash" ] || fail "no splash"
splash_has_focus() { [ "$(xdotool getwindowfocus 2>/dev/null)" = "$splash" ]; }
poll 10 splash_has_focus || fail "the splash did not take the keyboard focus"
xdotool key Escape
# The first start asks for a folder: the hand-over has begun.
[ -n "$(wait_for_window 'Select Path')" ] || fail "Esc did not hand over"
echo "PASS: the splash takes the keyboard focus as it maps"
