#!/usr/bin/env bash
# The command line of the real program: --help and --version answer without
# a display, a missing or unreachable display ends it with one line and exit
# status 1, and arguments it does not know are refused before the display is
# looked for; each answer in the language of the user's locale.
# Usage: command_line.sh PROGRAM VERSION
set -euo pipefail
program=$1 version=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
out=$work/out err=$work/err
failures=0

# An X display number no server listens on.
unused=:$(( 500 + RANDOM % 400 ))
while [ -e "/tmp/.X11-unix/X${unused#:}" ]; do unused=:$(( ${unused#:} + 1 )); done

# check NAME STATUS STREAM PATTERN LINES ENV... -- ARGS...: runs the program with
# ARGS in a setting where no window can open unless ENV (VAR=value words)
# provides one; STREAM (out or err) must match the extended regular expression
# PATTERN and hold LINES lines (any number when LINES is "-").
check()
{
    local name=$1 status=$2 stream=$3 pattern=$4 lines=$5
    shift 5
    local environment=()
    while [ "$1" != -- ]; do environment+=("$1"); shift; done
    shift
    local got=0
    env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM -u LC_ALL -u LC_MESSAGES -u LANGUAGE LANG=C.UTF-8 \
        XDG_RUNTIME_DIR="$work" \
        ${environment[@]+"${environment[@]}"} timeout 20 "$program" "$@" > "$out" 2> "$err" || got=$?
    local text
    text=$(cat "$([ "$stream" = out ] && echo "$out" || echo "$err")")
    if [ "$got" -ne "$status" ]; then
        echo "FAIL: $name: exit status $got, expected $status"
    elif ! grep -Eq -- "$pattern" <<< "$text"; then
        echo "FAIL: $name: std$stream lacks /$pattern/"
    elif [ "$lines" != - ] && [ "$(grep -c '' <<< "$text")" -ne "$lines" ]; then
        echo "FAIL: $name: std$stream holds $(grep -c '' <<< "$text") lines, expected $lines"
    else
        echo "PASS: $name"
        return
    fi
    sed 's/^/  out: /' "$out"; sed 's/^/  err: /' "$err"
    failures=$((failures + 1))
}

check "--help without a display" 0 out '^Usage: .*quorvel \[options\]$' - -- --help
check "-h lists --version" 0 out '^ +-v, --version' - -- -h
check "--help-all without a display" 0 out '^Usage: ' - -- --help-all
check "--version without a display" 0 out "^Quorvel $version\$" 1 -- --version
check "-v beside a window-system option" 0 out "^Quorvel $version\$" 1 -- -style fusion -v
check "no display at all" 1 err '^Quorvel: no display to open the window on \(neither DISPLAY nor WAYLAND_DISPLAY is set\)$' 1 --
check "a display nobody serves" 1 err "^Quorvel: no display to open the window on \(.*${unused}.*\)\$" 1 DISPLAY=$unused --
check "an unknown option" 1 err "^Quorvel: Unknown option 'bogus'\.\$" - QT_QPA_PLATFORM=offscreen -- --bogus
check "a stray argument" 1 err "^Quorvel: Unexpected argument 'music'\.\$" - QT_QPA_PLATFORM=offscreen -- -style fusion music
check "an unknown option without a display" 1 err "^Quorvel: Unknown option 'bogus'\.\$" 1 -- --bogus
check "a stray argument without a display" 1 err "^Quorvel: Unexpected argument 'music'\.\$" 1 -- -style=fusion music
check "window-system options without a display" 1 err '^Quorvel: no display' 1 -- -style fusion -reverse -name q -qwindowtitle t
check "--help in German" 0 out '^Findet unterhalb eines Ordners die Dateien' - LANG=de_DE.UTF-8 -- --help
check "an unknown option in German" 1 err "^Quorvel: Unbekannte Option 'bogus'\.\$" 1 LANG=de_DE.UTF-8 -- --bogus
check "no display in German" 1 err '^Quorvel: kein Display, auf dem sich das Fenster öffnen lässt \(weder DISPLAY' 1 LANG=de_DE.UTF-8 --
check "a stray argument in French" 1 err '^Quorvel: Argument inattendu "music"\.$' 1 LANG=fr_FR.UTF-8 -- music
check "English first among the user's languages" 0 out '^Finds the files' - LANG=de_DE.UTF-8 LANGUAGE=en:de -- --help
check "--help in Japanese, Qt's usage line too" 0 out '^使い方: .*quorvel \[オプション\]$' - LANG=ja_JP.UTF-8 -- --help
check "--help in Brazilian Portuguese, Qt's usage line too" 0 out '^Uso: .*quorvel \[opções\]$' - LANG=pt_BR.UTF-8 -- --help
check "--help in Swedish, which Qt's usage lacks" 0 out '^Hittar filerna som matchar' - LANG=sv_SE.UTF-8 -- --help
check "a stray argument in Chinese" 1 err '^Quorvel: 意外的参数“music”。$' 1 LANG=zh_CN.UTF-8 -- music
check "no display in Russian" 1 err '^Quorvel: нет дисплея, на котором можно открыть окно \(не задана' 1 LANG=ru_RU.UTF-8 --
check "a language Quorvel lacks after one it speaks" 0 out '^Trova in una cartella' - LANG=C.UTF-8 LANGUAGE=ko:it -- --help

[ "$failures" -eq 0 ] || { echo "$failures failed"; exit 1; }
