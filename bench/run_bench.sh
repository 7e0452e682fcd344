#!/bin/sh
# run_bench.sh [--trees DIR] [--runs N] [--kinds "nested flat wide big"] [--build DIR]
# Times Quorvel's search beside GNU find on the benchmark trees: for each
# tree, on the offscreen platform and (when xvfb-run is there) under Xvfb,
# one warm-up pair and then N pairs, ours and find's in turn. Checks that both
# found the same files and prints a table of medians per tree (the pause is
# the longest over all timed runs; "ours cpu" is the search's processor time,
# which tells a slow run from one that other work on the machine held up).
# Trees missing under DIR are made first (big: about 4 GiB, a few minutes).
set -eu

here=$(CDPATH='' cd -- "$(dirname -- "$0")" && pwd)
trees=${TMPDIR:-/tmp}/quorvel-trees
runs=5
kinds="nested flat wide big"
build=$here/../build

now_ns() { date +%s%N; }

# measure PLATFORM TREE OUT: warm-up pair, then $runs pairs; writes
# "find_ms=" and ours' "run=" lines to OUT, found sets to OUT.find/OUT.ours.
measure() {
    platform=$1 tree=$2 out=$3
    : >"$out"
    pair=0
    while [ $pair -le "$runs" ]; do
        start=$(now_ns)
        "$find_baseline" "$tree" >"$out.find.raw"
        end=$(now_ns)
        QT_QPA_PLATFORM=$platform "$bench" --runs 1 --warmup 1 --found "$out.ours" "$tree" \
            >"$out.run" 2>"$out.err" || { cat "$out.err" >&2; return 1; }
        if [ $pair -gt 0 ]; then
            echo "find_ms=$(( (end - start) / 1000000 ))" >>"$out"
            cat "$out.run" >>"$out"
        fi
        pair=$((pair + 1))
    done
    LC_ALL=C sort "$out.find.raw" >"$out.find"
}

# Inside xvfb-run: the same measurement, under the X server it started.
if [ "${1:-}" = --measure-inner ]; then
    runs=$5 bench=$6 find_baseline=$7
    measure "$2" "$3" "$4"
    exit
fi

while [ $# -gt 0 ]; do
    case $1 in
    --trees) trees=$2; shift 2 ;;
    --runs) runs=$2; shift 2 ;;
    --kinds) kinds=$2; shift 2 ;;
    --build) build=$2; shift 2 ;;
    *) sed -n '2,10s/^# \{0,1\}//p' "$0" >&2; exit 2 ;;
    esac
done

if [ ! -x "$build/bench/quorvel_bench" ] || [ ! -x "$build/bench/quorvel_make_tree" ]; then
    cmake -S "$here/.." -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
    cmake --build "$build" --target quorvel_bench quorvel_make_tree -j2 >/dev/null
fi
bench=$build/bench/quorvel_bench
make_tree=$build/bench/quorvel_make_tree
find_baseline=$here/find_baseline.sh

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# Neither program may touch the user's own settings.
export HOME="$work/home" XDG_CONFIG_HOME="$work/home/.config" XDG_RUNTIME_DIR="$work/runtime"
mkdir -p "$HOME" "$XDG_RUNTIME_DIR"
chmod 700 "$XDG_RUNTIME_DIR"

# The median of the numbers on standard input.
median() {
    sort -n | awk '{ v[NR] = $1 } END { if (NR == 0) print "-"; else if (NR % 2) print v[(NR + 1) / 2]; else print (v[NR / 2] + v[NR / 2 + 1]) / 2 }'
}

field() { sed -n "s/.*\\b$1=\\([0-9.]*\\).*/\\1/p" "$2"; }

report() {
    kind=$1 platform=$2 out=$3
    find_ms=$(field find_ms "$out" | median)
    ours_ms=$(field wall_ms "$out" | median)
    cpu_ms=$(field cpu_ms "$out" | median)
    peak_kib=$(field peak_rss_kib "$out" | sort -n | tail -n 1)
    text_bytes=$(field result_text_bytes "$out" | tail -n 1)
    yields=$(field yields "$out" | median)
    pause=$(field longest_pause_ms "$out" | sort -n | tail -n 1)
    found=$(field found "$out" | tail -n 1)
    if cmp -s "$out.find" "$out.ours"; then same=yes; else same=NO; fi
    if grep -q '^message:' "$out"; then same="$same (message: $(sed -n 's/^message: //p' "$out" | head -n 1))"; fi
    awk -v k="$kind" -v p="$platform" -v f="$find_ms" -v o="$ours_ms" -v c="$cpu_ms" -v m="$peak_kib" -v t="$text_bytes" \
        -v y="$yields" -v l="$pause" -v n="$found" -v s="$same" 'BEGIN {
        printf "%-7s %-9s %9.0f %9.0f %9.0f %6.2f %9.1f %9.2f %7d %9.1f %7d  %s\n",
            k, p, f, o, c, o / f, m / 1024, t / 1048576, y, l, n, s }'
}

platforms=offscreen
if command -v xvfb-run >/dev/null 2>&1; then platforms="offscreen xcb"; fi

printf '%-7s %-9s %9s %9s %9s %6s %9s %9s %7s %9s %7s  %s\n' tree platform "find ms" "ours ms" "ours cpu" ratio \
    "peak MiB" "text MiB" yields "pause ms" found "same files"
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
            xvfb-run -a -s "-screen 0 1280x1024x24" \
                "$0" --measure-inner "$platform" "$tree" "$out" "$runs" "$bench" "$find_baseline"
        else
            measure "$platform" "$tree" "$out"
        fi
        report "$kind" "$platform" "$out"
    done
done
