# Shared by the whole-program tests: a private HOME, a stub xdg-open first on
# PATH that records what it is handed, and an Xvfb display of its own.
# Sourced; defines $work, $conf, fail, poll, remember, start_quorvel,
# wait_for_window, focus, window_size, wait_for_end.

work=$(mktemp -d)
trap 'kill "${app_pid:-}" "${xvfb_pid:-}" 2>/dev/null || true; rm -rf "$work"' EXIT
export HOME=$work/home XDG_CONFIG_HOME=$work/home/.config
# English, whatever the machine's locale: the tests know windows by title.
unset LC_ALL LC_MESSAGES LANGUAGE
export LANG=C.UTF-8
conf=$XDG_CONFIG_HOME/Quorvel/Quorvel.conf
mkdir -p "$XDG_CONFIG_HOME/Quorvel" "$work/bin"
cat > "$work/bin/xdg-open" <<STUB
#!/bin/sh
printf '%s\n' "\$@" >> "$work/opened"
STUB
chmod +x "$work/bin/xdg-open"
export PATH=$work/bin:$PATH

fail() { echo "FAIL: $*"; exit 1; }

# poll SECONDS COMMAND...: runs COMMAND until it succeeds, for at most SECONDS.
poll()
{
    local seconds=$1
    shift
    for _ in $(seq $(( seconds * 20 ))); do "$@" && return 0; sleep 0.05; done
    return 1
}

# The server picks a free display itself and writes its number once it
# accepts clients, so two tests never share one.
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$work/display" >/dev/null 2>&1 &
xvfb_pid=$!
poll 10 test -s "$work/display" || fail "Xvfb did not start"
export DISPLAY=:$(cat "$work/display") QT_QPA_PLATFORM=xcb

# remember FOLDER PATTERN: the settings file as a previous run left it.
remember()
{
    printf '[lastpath]\nrecent%%20path=%s\n\n[lastsrch]\nrecent%%20srch=%s\n' "$1" "$2" > "$conf"
}

# start_quorvel PROGRAM [FOLDER]: starts it with FOLDER as working folder.
start_quorvel() { (cd "${2:-$work}" && exec "$1") & app_pid=$!; }

# wait_for_window TITLE: prints the id of the visible window with that title,
# waiting up to 20 s. A window that vanishes while xdotool walks the tree
# ends that one search with an X error; the next one goes on.
wait_for_window()
{
    local id
    for _ in $(seq 200); do
        id=$(xdotool search --onlyvisible --name "^$1\$" 2>/dev/null | head -n 1) || true
        [ -n "$id" ] && { echo "$id"; return; }
        sleep 0.1
    done
}

# focus WINDOW: gives WINDOW the keyboard, as a click would without a
# window manager, and waits until it has it.
focus() { xdotool windowfocus --sync "$1"; }

# window_size WINDOW: prints its width and height.
window_size() { xdotool getwindowgeometry "$1" | sed -n 's/.*Geometry: \([0-9]*\)x\([0-9]*\).*/\1 \2/p'; }

# wait_for_end: the program must end by itself, successfully, within 10 s.
wait_for_end()
{
    if ! poll 10 eval '! kill -0 "$app_pid" 2>/dev/null'; then kill "$app_pid"; fail "the program did not end"; fi
    wait "$app_pid" || fail "the program ended with an error"
}
