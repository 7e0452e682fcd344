#!/bin/sh
# run_bench.sh [--trees DIR] [--runs N] [--kinds "nested flat wide big"]
#              [--platforms "offscreen xcb"] [--cold] [--threads N] [--build DIR]
# Times Quorvel's search beside GNU find (and fd, when fdfind is installed:
# its own default threads and -j8) on the benchmark trees: for each tree, on
# the offscreen platform and (when xvfb-run is there) under Xvfb, one warm-up
# round and then N rounds, the programs in turn. Checks that all found the
# same files and prints a table of medians per tree, with the search's
# processor time split into user and kernel time (it tells a slow run from
# one that other work on the machine held up).
# --cold drops the page cache before each run of each program (root only).
# --threads sets how many threads read folders ahead of the search's walk.
# Trees missing under DIR are made first (big: about 400 MiB, a few minutes).
set -eu

here=$(CDPATH='' cd -- "$(dirname -- "$0")" && pwd)

now_ns() { date +%s%N; }

# The processor time of this shell's finished children so far, written to
# $work/times.NAME; `times` must run in this shell itself, as a subshell
# (a command substitution too) counts only its own children.
note_children_time() {
    times >"$work/times.$1"
}
# "user kernel" in ms from a note.
children_ms() {
    awk 'NR == 2 { split($1, u, /[ms]/); split($2, k, /[ms]/); printf "%.0f %.0f\n", (u[1] * 60 + u[2]) * 1000, (k[1] * 60 + k[2]) * 1000 }' "$work/times.$1"
}

drop_page_cache() {
    sync
    echo 3 >/proc/sys/vm/drop_caches
}

# fd with find's rules: names compared without regard to case, hidden names
# skipped (fd's default), no ignore files, links not followed. fd cannot tell
# a link to a file from one to a folder without following links, so it lists
# every link and keep_file_links sorts them out after the clock has stopped.
fd_candidates() {
    jobs=$1 root=$(CDPATH='' cd -- "$2" && pwd)
    if [ "$jobs" = default ]; then set --; else set -- -j "$jobs"; fi
    fdfind "$@" --no-ignore --glob --ignore-case --type file --type symlink --absolute-path --color never '*.m3u' "$root"
}
keep_file_links() {
    perl -nle 'print unless -l && !-f'
}

# peer NAME OUT RAW PROGRAM COMMAND...: one timed run of COMMAND, which runs
# PROGRAM, a program the search is measured against; its found paths go to
# RAW, its times to OUT's NAME_ lines.
peer() {
    name=$1 peer_out=$2 raw=$3 program=$4
    shift 4
    if [ "$cold" = 1 ]; then
        drop_page_cache
        # The program's own files come back at once; only the tree stays cold.
        "$program" --version >/dev/null
    fi
    note_children_time before
    start=$(now_ns)
    "$@" >"$raw"
    end=$(now_ns)
    note_children_time after
    if [ $pair -gt 0 ]; then
        echo "$(children_ms before) $(children_ms after)" | awk -v n="$name" -v w=$(( (end - start) / 1000000 )) \
            '{ printf "%s_ms=%d %s_user_ms=%d %s_sys_ms=%d\n", n, w, n, $3 - $1, n, $4 - $2 }' >>"$peer_out"
    fi
}

# measure PLATFORM TREE OUT: a warm-up round (none when cold), then $runs
# rounds; writes the peers' and ours' "run=" lines to OUT, the found sets
# to OUT.find, OUT.ours, OUT.fd and OUT.fd8.
measure() {
    platform=$1 tree=$2 out=$3
    : >"$out"
    if [ "$cold" = 1 ]; then pair=1; else pair=0; fi
    warmups=$((1 - pair))
    while [ $pair -le "$runs" ]; do
        peer find "$out" "$out.find.raw" find "$find_baseline" "$tree"
        if [ "$cold" = 1 ]; then drop_page_cache; fi
        QT_QPA_PLATFORM=$platform "$bench" --runs 1 --warmup "$warmups" --threads "$threads" --found "$out.ours" "$tree" \
            >"$out.run" 2>"$out.err" || { cat "$out.err" >&2; return 1; }
        if [ $pair -gt 0 ]; then cat "$out.run" >>"$out"; fi
        if [ "$fd" = 1 ]; then
            peer fd "$out" "$out.fd.raw" fdfind fd_candidates default "$tree"
            peer fd8 "$out" "$out.fd8.raw" fdfind fd_candidates 8 "$tree"
        fi
        pair=$((pair + 1))
    done
    LC_ALL=C sort "$out.find.raw" >"$out.find"
    if [ "$fd" = 1 ]; then
        keep_file_links <"$out.fd.raw" | LC_ALL=C sort >"$out.fd"
        keep_file_links <"$out.fd8.raw" | LC_ALL=C sort >"$out.fd8"
    fi
}

# Inside xvfb-run: the same measurement, under the X server it started; the
# settings come through the environment.
if [ "${1:-}" = --measure-inner ]; then
    work=$5
    measure "$2" "$3" "$4"
    exit
fi

trees=${TMPDIR:-/tmp}/quorvel-trees
runs=5
kinds="nested flat wide big"
platforms=
cold=0
threads=-1
build=$here/../build
while [ $# -gt 0 ]; do
    case $1 in
    --trees) trees=$2; shift 2 ;;
    --runs) runs=$2; shift 2 ;;
    --kinds) kinds=$2; shift 2 ;;
    --platforms) platforms=$2; shift 2 ;;
    --cold) cold=1; shift ;;
    --threads) threads=$2; shift 2 ;;
    --build) build=$2; shift 2 ;;
    *) sed -n '2,13s/^# \{0,1\}//p' "$0" >&2; exit 2 ;;
    esac
done

if [ "$cold" = 1 ]; then
    if [ "$(id -u)" -ne 0 ]; then
        echo "run_bench.sh: --cold drops the page cache, which only root may do; skipping." >&2
        exit 0
    fi
    if ! { sync && echo 3 >/proc/sys/vm/drop_caches; } 2>/dev/null; then
        echo "run_bench.sh: --cold: the system refused the write to /proc/sys/vm/drop_caches (a container without that right?); skipping." >&2
        exit 0
    fi
fi

if [ ! -x "$build/bench/quorvel_bench" ] || [ ! -x "$build/bench/quorvel_make_tree" ]; then
    cmake -S "$here/.." -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
    cmake --build "$build" --target quorvel_bench quorvel_make_tree -j2 >/dev/null
fi
bench=$build/bench/quorvel_bench
make_tree=$build/bench/quorvel_make_tree
find_baseline=$here/find_baseline.sh
if command -v fdfind >/dev/null 2>&1; then fd=1; else fd=0; fi
export runs bench find_baseline cold fd threads

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# None of the programs may touch the user's own settings.
export HOME="$work/home" XDG_CONFIG_HOME="$work/home/.config" XDG_RUNTIME_DIR="$work/runtime"
mkdir -p "$HOME" "$XDG_RUNTIME_DIR"
chmod 700 "$XDG_RUNTIME_DIR"

# The median of the numbers on standard input.
median() {
    sort -n | awk '{ v[NR] = $1 } END { if (NR == 0) print "-"; else if (NR % 2) print v[(NR + 1) / 2]; else print (v[NR / 2] + v[NR / 2 + 1]) / 2 }'
}

field() { sed -n "s/.*\\b$1=\\([0-9.]*\\).*/\\1/p" "$2"; }

# Which programs found other files than find: "yes" when none did.
same_files() {
    out=$1 differ=
    cmp -s "$out.find" "$out.ours" || differ="ours"
    if [ "$fd" = 1 ]; then
        cmp -s "$out.find" "$out.fd" || differ="$differ fd"
        cmp -s "$out.find" "$out.fd8" || differ="$differ fd8"
    fi
    if [ -z "$differ" ]; then echo yes; else echo "NO:$differ"; fi
}

report() {
    kind=$1 platform=$2 out=$3
    find_ms=$(field find_ms "$out" | median)
    fd_ms=$(field fd_ms "$out" | median)
    fd8_ms=$(field fd8_ms "$out" | median)
    ours_ms=$(field wall_ms "$out" | median)
    user_ms=$(field user_ms "$out" | median)
    sys_ms=$(field sys_ms "$out" | median)
    ui_user_ms=$(field ui_user_ms "$out" | median)
    ui_sys_ms=$(field ui_sys_ms "$out" | median)
    find_user_ms=$(field find_user_ms "$out" | median)
    find_sys_ms=$(field find_sys_ms "$out" | median)
    peak_kib=$(field peak_rss_kib "$out" | sort -n | tail -n 1)
    text_bytes=$(field result_text_bytes "$out" | tail -n 1)
    yields=$(field yields "$out" | median)
    pause=$(field longest_pause_ms "$out" | sort -n | tail -n 1)
    found=$(field found "$out" | tail -n 1)
    same=$(same_files "$out")
    if grep -q '^message:' "$out"; then same="$same (message: $(sed -n 's/^message: //p' "$out" | head -n 1))"; fi
    awk -v k="$kind" -v p="$platform" -v f="$find_ms" -v d="$fd_ms" -v d8="$fd8_ms" -v o="$ours_ms" -v u="$user_ms" \
        -v s="$sys_ms" -v ui="$(echo "$ui_user_ms $ui_sys_ms" | awk '{ print $1 + $2 }')" \
        -v fu="$find_user_ms" -v fs="$find_sys_ms" -v m="$peak_kib" -v t="$text_bytes" \
        -v y="$yields" -v l="$pause" -v n="$found" -v same="$same" '
        function ms(v) { return v == "-" ? "-" : sprintf("%.0f", v) }
        function ratio(a, b) { return (a == "-" || b == "-" || b == 0) ? "-" : sprintf("%.2f", a / b) }
        BEGIN {
        printf "%-7s %-9s %7s %7s %7s %7s %5s %5s %6s %6s %6s %6s %6s %6.1f %6.2f %6d %6.1f %7d  %s\n",
            k, p, ms(f), ms(d), ms(d8), ms(o), ratio(o, f), ratio(o, d8), ms(u), ms(s), ms(ui), ms(fu), ms(fs),
            m / 1024, t / 1048576, y, l, n, same }'
}

if [ -z "$platforms" ]; then
    platforms=offscreen
    if command -v xvfb-run >/dev/null 2>&1; then platforms="offscreen xcb"; fi
fi

if [ "$cold" = 1 ]; then
    echo "cold: the page cache dropped before each run of each program; $runs rounds, no warm-up"
else
    echo "warm: one warm-up round, then $runs rounds"
fi
[ "$fd" = 1 ] || echo "fdfind is not installed: no fd columns"
echo "times in ms, medians; /find and /fd8: ours' ratio to them; usr and sys: processor time in user and kernel mode; ui: the part the interface thread took"
printf '%-7s %-9s %7s %7s %7s %7s %5s %5s %6s %6s %6s %6s %6s %6s %6s %6s %6s %7s  %s\n' tree platform find fd fd-j8 ours \
    /find /fd8 "usr" "sys" "ui" "f-usr" "f-sys" "peakMB" "textMB" yields pause found "same files"
for kind in $kinds; do
    tree=$trees/$kind
    if [ ! -d "$tree" ]; then
        echo "making the $kind tree in $tree ..." >&2
        "$make_tree" "$kind" "$tree" >&2
    fi
    for platform in $platforms; do
        out=$work/$kind.$platform
        if [ "$platform" = xcb ]; then
            # One X server for all runs of this tree; the function runs inside it.
            xvfb-run -a -s "-screen 0 1280x1024x24" "$0" --measure-inner "$platform" "$tree" "$out" "$work"
        else
            measure "$platform" "$tree" "$out"
        fi
        report "$kind" "$platform" "$out"
    done
done
