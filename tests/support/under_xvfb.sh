#!/usr/bin/env bash
# Runs a command on an X server of its own (Xvfb, 1280 x 1024) with Qt on the
# X11 platform: for tests of what only a real window system does, such as a
# drag that runs its own event loop until the button is let go. The server
# picks a free display itself, so two tests never share one.
set -euo pipefail
display_file=$(mktemp)
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$display_file" >/dev/null 2>&1 &
xvfb_pid=$!
trap 'kill "$xvfb_pid" 2>/dev/null || true; rm -f "$display_file"' EXIT
for _ in $(seq 200); do
    [ -s "$display_file" ] && break
    sleep 0.05
done
[ -s "$display_file" ] || { echo "Xvfb did not start" >&2; exit 1; }
export DISPLAY=:$(cat "$display_file") QT_QPA_PLATFORM=xcb
"$@"
