#!/bin/sh
# find_baseline.sh FOLDER
# Prints, one per line and in find's own order, the full path of every file
# below FOLDER that Quorvel's search reports for "*.m3u": the name compared
# without regard to case (in a UTF-8 locale, as the program compares);
# hidden files and folders (names beginning with ".") skipped with everything
# inside them; links to folders not followed; links to regular files counted
# as files (by the link's own name); pipes, sockets and dangling links left
# out. FOLDER itself may be hidden or a link.
# Paths begin with FOLDER made absolute, without a trailing "/".
set -eu
if [ $# -ne 1 ]; then
    echo "usage: find_baseline.sh FOLDER" >&2
    exit 2
fi
root=$(CDPATH='' cd -- "$1" && pwd)
export LC_ALL=C.UTF-8
exec find -H "$root" -mindepth 1 -name '.*' -prune -o -iname '*.m3u' \( -type f -o -xtype f \) -print
