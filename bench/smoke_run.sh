#!/bin/sh
# smoke_run.sh BENCH MAKE_TREE FIND_BASELINE
# Runs the benchmark once on the tiny tree, offscreen, and checks that the
# search found exactly the files find finds, with no message shown. Times
# are printed, never checked.
set -eu
bench=$(realpath -- "$1") make_tree=$(realpath -- "$2") find_baseline=$(realpath -- "$3")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failed=0
fail() { echo "FAIL: $*" >&2; failed=1; }

"$make_tree" tiny "$work/tiny" >/dev/null
QT_QPA_PLATFORM=offscreen "$bench" --runs 2 --warmup 1 --found "$work/ours" "$work/tiny" | tee "$work/report"
"$find_baseline" "$work/tiny" | LC_ALL=C sort >"$work/find"

diff -u "$work/find" "$work/ours" || fail "the search and find found different files"
[ -s "$work/ours" ] || fail "nothing found"
[ "$(grep -c '^run=' "$work/report")" -eq 2 ] || fail "not one line per timed run"
grep -q '^peak_rss_kib=[1-9]' "$work/report" || fail "no peak memory"
if grep -q '^message:' "$work/report"; then fail "a message was shown"; fi
grep -q 'settings_writes=0' "$work/report" || fail "settings were written"
exit $failed
