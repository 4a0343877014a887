#!/bin/sh
# first_sound.sh [ROUNDS] [BUILD_DIR]
# The first press of Ctrl+R to the first sound, against spd-say of the same
# sentence, each round in a fresh home and runtime folder with PulseAudio of its
# own (tests/speech/soundserver.sh), so that neither finds a speech daemon
# running and each starts one, as on a desktop where nothing has spoken yet.
set -eu
rounds=${1:-10}
build=${2:-build}
here=$(cd "$(dirname "$0")" && pwd)
server=$here/../../tests/speech/soundserver.sh
bench=$build/bench/speech/bench_first_sound
[ -x "$bench" ] || { echo "build $bench first" >&2; exit 1; }
command -v spd-say >/dev/null || { echo "spd-say is not installed" >&2; exit 1; }

results=$(mktemp)
trap 'rm -f "$results"' EXIT
i=0
while [ "$i" -lt "$rounds" ]; do
    "$server" --sink "$bench" spd-say 2>/dev/null >>"$results"
    QT_QPA_PLATFORM=offscreen "$server" --sink "$bench" game 2>/dev/null >>"$results"
    i=$((i + 1))
done
for what in spd-say game game-again; do
    grep "^$what " "$results" | cut -d' ' -f2 | sort -n | awk -v what="$what" '
        { v[NR] = $1 }
        END {
            if (NR == 0) { printf "%-10s no runs\n", what; exit }
            printf "%-10s first sound after %.0f ms (median of %d; %.0f to %.0f)\n",
                   what, v[int((NR + 1) / 2)], NR, v[1], v[NR]
        }'
done
