#!/bin/sh
# smoke_tree.sh MAKE_TREE FIND_BASELINE EXPECTED_LIST
# Makes the tiny tree and checks that the find baseline reports exactly the
# expected files, so the benchmark's reference stays right.
set -eu
make_tree=$(realpath -- "$1") find_baseline=$(realpath -- "$2") expected=$3
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
tree=$work/tiny
failed=0
fail() { echo "FAIL: $*" >&2; failed=1; }

counts=$("$make_tree" tiny "$tree")
[ "$counts" = "folders=17 files=26 links=10 others=1 hidden=6 matching=14" ] \
    || fail "unexpected counts: $counts"
[ "${counts##*matching=}" -eq "$(wc -l <"$expected")" ] \
    || fail "matching count differs from the expected list"

LC_ALL=C sort "$expected" | sed "s|^|$tree/|" >"$work/want"
"$find_baseline" "$tree" | LC_ALL=C sort >"$work/got"
diff -u "$work/want" "$work/got" || fail "find baseline differs from the expected list"

# The same folder named relatively, with a trailing slash, and through a link.
(cd "$work" && "$find_baseline" tiny/) | LC_ALL=C sort >"$work/relative"
cmp -s "$work/want" "$work/relative" || fail "relative folder gives other paths"
ln -s tiny "$work/via-link"
"$find_baseline" "$work/via-link" | sed "s|^$work/via-link/|$tree/|" | LC_ALL=C sort >"$work/linked"
cmp -s "$work/want" "$work/linked" || fail "a linked folder is not searched"

# A second tree may not be written over the first.
if "$make_tree" tiny "$tree" 2>/dev/null; then fail "wrote into a non-empty folder"; fi
"$find_baseline" "$tree" | LC_ALL=C sort | cmp -s "$work/want" - || fail "refused run changed the tree"
if "$make_tree" huge "$work/other" 2>/dev/null; then fail "accepted an unknown kind"; fi

exit $failed
