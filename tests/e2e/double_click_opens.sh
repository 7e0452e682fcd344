#!/usr/bin/env bash
# The real program, as a user meets it: a remembered folder, the window comes
# up with the results, a double-click hands that file to the desktop opener
# (a stub xdg-open first on PATH), the program ends and the settings file
# holds the folder and the pattern.
set -euo pipefail
quorvel=$1

work=$(mktemp -d)
trap 'kill "${xvfb_pid:-}" 2>/dev/null || true; rm -rf "$work"' EXIT
export HOME=$work/home XDG_CONFIG_HOME=$work/home/.config
mkdir -p "$XDG_CONFIG_HOME/Quorvel" "$work/bin" "$work/music/rock"
: > "$work/music/rock/only one.m3u"
: > "$work/music/rock/ignored.mp3"
cat > "$XDG_CONFIG_HOME/Quorvel/Quorvel.conf" <<CONF
[lastpath]
recent%20path=$work/music

[lastsrch]
recent%20srch=*.M3U
CONF
cat > "$work/bin/xdg-open" <<STUB
#!/bin/sh
printf '%s\n' "\$@" >> "$work/opened"
STUB
chmod +x "$work/bin/xdg-open"
export PATH=$work/bin:$PATH

display=:$(( 90 + RANDOM % 400 ))
Xvfb "$display" -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
xvfb_pid=$!
export DISPLAY=$display QT_QPA_PLATFORM=xcb
for _ in $(seq 50); do xdpyinfo >/dev/null 2>&1 && break; sleep 0.1; done

"$quorvel" &
app_pid=$!
window=$(timeout 20 xdotool search --sync --onlyvisible --name '^Quorvel$' | head -n 1)
sleep 0.5
# The first row of the result list, just below the menu bar.
xdotool mousemove --window "$window" 100 38 click --repeat 2 --delay 80 1

for _ in $(seq 100); do kill -0 "$app_pid" 2>/dev/null || break; sleep 0.1; done
if kill -0 "$app_pid" 2>/dev/null; then
    echo "FAIL: the program did not end after the double-click"; kill "$app_pid"; exit 1
fi
wait "$app_pid" || { echo "FAIL: the program ended with an error"; exit 1; }

expected="file://$work/music/rock/only%20one.m3u"
opened=$(cat "$work/opened" 2>/dev/null || true)
[ "$opened" = "$expected" ] || { echo "FAIL: opener got '$opened', expected '$expected'"; exit 1; }
grep -qx "recent%20path=$work/music" "$XDG_CONFIG_HOME/Quorvel/Quorvel.conf" || { echo "FAIL: folder not remembered"; cat "$XDG_CONFIG_HOME/Quorvel/Quorvel.conf"; exit 1; }
grep -qx 'recent%20srch=\*.M3U' "$XDG_CONFIG_HOME/Quorvel/Quorvel.conf" || { echo "FAIL: pattern not remembered"; exit 1; }
echo "PASS: double-click opened $opened and the folder and pattern were remembered"
