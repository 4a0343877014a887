#!/usr/bin/env bash
# check_translations.sh LUPDATE SCRATCH SOURCES_LIST "LUPDATE OPTIONS" TS_FILE...
# Runs lupdate as yarnspin_update_translations does, on copies of the translation
# files in SCRATCH, and fails when a copy comes out other than its file (a text was
# added, changed or removed without the update), or holds an entry that is not
# translated or whose text has gone. lrelease would build such files without a word.
set -euo pipefail
lupdate=$1
scratch=$2
sources=$3
read -ra options <<<"$4"
shift 4

rm -rf "$scratch"
mkdir -p "$scratch"
copies=()
for ts in "$@"; do
    cp "$ts" "$scratch/"
    copies+=("$scratch/$(basename "$ts")")
done
"$lupdate" -silent "${options[@]}" "@$sources" -ts "${copies[@]}"

status=0
for ts in "$@"; do
    copy=$scratch/$(basename "$ts")
    if ! diff -u "$ts" "$copy"; then
        echo "FAIL: $ts is not up to date: build the target yarnspin_update_translations"
        status=1
    fi
    # Each entry left to do, by its source text.
    left=$(awk '/<source>/ { source = $0 }
                /type="(unfinished|vanished|obsolete)"/ { print "    " source " " $0 }' "$copy")
    if [ -n "$left" ]; then
        echo "FAIL: $(basename "$ts") has entries to translate or to remove:"
        echo "$left"
        status=1
    fi
done
[ "$status" -eq 0 ] && echo "PASS: $# translation files up to date and complete"
exit "$status"
