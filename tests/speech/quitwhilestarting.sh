#!/bin/sh
# quitwhilestarting.sh PROGRAM ENGINE MS
# Quits while the engine starts, as the game does, and fails unless the program
# ends at once, by itself and with status 0, leaving its private folder behind
# it in none of the places it could be made.
set -u
root=$(mktemp -d)
trap 'rm -rf "$root"' EXIT
mkdir "$root/tmp"
start=$(date +%s%N)
env -u XDG_RUNTIME_DIR TMPDIR="$root/tmp" QT_QPA_PLATFORM=offscreen "$1" "$2" "$3"
status=$?
took=$((($(date +%s%N) - start) / 1000000))
echo "ended with status $status after $took ms"
[ "$status" -eq 0 ] || exit 1
[ "$took" -lt 5000 ] || { echo "it waited for the engine"; exit 1; }
left=$(ls -A "$root/tmp")
[ -z "$left" ] || { echo "left behind: $left"; exit 1; }
