# Shared by the whole-program tests: a private HOME, a stub xdg-open first on
# PATH that records what it is handed, and an Xvfb display of its own.
# Sourced; defines $work, $conf, fail, poll, remember, start_quorvel,
# start_window_manager, mount_hostile_fs, wait_for_window, focus,
# window_size, wait_for_end. Whatever it started ends with the script.

work=$(mktemp -d)
end_session()
{
    kill "${app_pid:-}" "${wm_pid:-}" "${fs_pid:-}" "${xvfb_pid:-}" 2>/dev/null || true
    if [ -n "${fs_pid:-}" ]; then
        wait "$fs_pid" 2>/dev/null || true
        umount -l "$work/mount" 2>/dev/null || true
    fi
    rm -rf "$work"
}
trap end_session EXIT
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

# start_window_manager: openbox, once it manages windows.
start_window_manager()
{
    openbox >/dev/null 2>&1 &
    wm_pid=$!
    manager_runs() { xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; }
    poll 10 manager_runs || fail "openbox did not start"
}

# mount_hostile_fs TREE FOLDERS: the hostile test file system at
# $work/mount (see tests/support/hostile_fs.py), TREE and FOLDERS its
# configuration's JSON values; its control folder is $work/control. Exits
# 77 (skipped) where FUSE cannot be used.
mount_hostile_fs()
{
    [ -w /dev/fuse ] || { echo "SKIP: /dev/fuse is missing"; exit 77; }
    /usr/bin/python3 -I -c 'import pyfuse3' 2>/dev/null || { echo "SKIP: pyfuse3 is missing"; exit 77; }
    mkdir -p "$work/mount" "$work/control"
    printf '{"control": "%s", "tree": %s, "folders": %s}\n' "$work/control" "$1" "$2" > "$work/fs.json"
    /usr/bin/python3 -I "$(dirname "${BASH_SOURCE[0]}")/../support/hostile_fs.py" "$work/mount" "$work/fs.json" >/dev/null 2>&1 &
    fs_pid=$!
    poll 20 test -e "$work/control/mounted" || { echo "SKIP: the test file system did not mount"; exit 77; }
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
