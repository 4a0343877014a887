#!/usr/bin/env bash
# Fuzzes the story core, SECONDS (default 60) for each target, from a fresh
# copy of the seeds: story_fuzz (stories in memory, held to the model), then
# file_fuzz (the file reader, files changing mid-pass, paths that fail).
# Further arguments go to libFuzzer (e.g. -fork=4). Needs `cmake --preset fuzz
# && cmake --build --preset fuzz` first (or YARNSPIN_FUZZ_BUILD=another build
# dir). Exits non-zero when either target finds a crash, a leak or a timeout;
# the input that did it lands in BUILD/fuzz-artifacts/TARGET/.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-60}
shift || true
build=${YARNSPIN_FUZZ_BUILD:-build-fuzz}
data=tests/story/data

# Bytes by their numbers; le16 N: N in two bytes, little-endian.
bytes() {
    local b
    for b in "$@"; do
        # shellcheck disable=SC2059
        printf "\\x$(printf %02x "$b")"
    done
}
le16() { bytes $(($1 & 255)) $(($1 >> 8 & 255)); }
size() { wc -c <"$1"; }

# story_fuzz's input: OPTIONS REPEAT LENGTH(2) STORY ANSWERS (see fuzz/story_fuzz.cpp).
story_seed() {
    local out=$1 options=$2 repeat=$3 story=$4 answers=${5:-}
    {
        bytes "$options" "$repeat"
        le16 "$(size "$story")"
        cat "$story"
        if [ -n "$answers" ]; then cat "$answers"; fi
    } >"$corpus/$out"
}

# file_fuzz's input: PATH CHANGE PIECES REPEAT LENGTH(2) AT(2) STORY REWRITTEN
# (see fuzz/file_fuzz.cpp).
file_seed() {
    local out=$1 path=$2 change=$3 pieces=$4 repeat=$5 at=$6 story=$7 rewritten=${8:-}
    {
        bytes "$path" "$change" "$pieces" "$repeat"
        le16 "$(size "$story")"
        le16 "$at"
        cat "$story"
        if [ -n "$rewritten" ]; then cat "$rewritten"; fi
    } >"$corpus/$out"
}

story_seeds() {
    # Every story fixture, in pieces of each size in turn, with its answers
    # where it has them: as it is, in UTF-16 LE, and rewritten into its
    # answers between the passes.
    local i=0 story name answers
    for story in "$data"/*.story; do
        name=$(basename "$story" .story)
        answers=$data/$name.answers
        if [ -f "$answers" ]; then
            story_seed "$name" $((i % 8 | 64)) 0 "$story" "$answers"
            story_seed "$name-utf16" $((i % 8 | 64 | 8)) 0 "$story" "$answers"
            story_seed "$name-changed" $((i % 8 | 128)) 0 "$story" "$answers"
        else
            story_seed "$name" $((i % 8)) 0 "$story"
        fi
        i=$((i + 1))
    done
    # A line of seven blanks repeated to a thousand of them.
    printf '[a][b][c][d][e][f][g]\n' >"$corpus/.line"
    story_seed thousand-blanks $((6 | 32)) 255 "$corpus/.line"
    rm "$corpus/.line"
}

file_seeds() {
    # Every story fixture from the memory file, or the link to it, through
    # pieces of each size or the run's own reader, changed at each point into
    # the next fixture from its middle on.
    local stories=("$data"/*.story) i story next
    for i in "${!stories[@]}"; do
        story=${stories[i]}
        next=${stories[(i + 1) % ${#stories[@]}]}
        file_seed "$(basename "$story" .story)" $((i % 2)) $((i % 4 | (i % 8) << 2)) \
            $((i % 8 | (i % 5 == 0 ? 128 : 0))) 0 $(($(size "$story") / 2)) "$story" "$next"
    done
    # Each path that fails, as the one chosen, and as where the link leads
    # from the second pass on.
    local path
    for path in $(seq 2 13); do
        file_seed "fails-$path" "$path" 0 0 0 0 "$data/kinds-by-first-byte.story"
        file_seed "fails-second-$path" $((1 | path << 4)) 0 0 0 0 "$data/kinds-by-first-byte.story"
    done
    # A line of seven blanks repeated until 32,767 of them (7 divides it), and
    # past it, read as UTF-8 and as UTF-16.
    printf '[a][b][c][d][e][f][g]\n' >"$corpus/.line"
    file_seed full-table 0 0 7 250 0 "$corpus/.line"
    file_seed over-full 0 0 7 251 0 "$corpus/.line"
    file_seed over-full-utf16 0 0 $((7 | 8)) 251 0 "$corpus/.line"
    rm "$corpus/.line"
}

# Recording a stack for every allocation costs a tenth of the runs; run the
# artifact again without this to see where a block came from.
export ASAN_OPTIONS=${ASAN_OPTIONS:-malloc_context_size=0}
# file_fuzz's folder of paths that fail, left here should it crash.
export TMPDIR=$PWD/$build/fuzz-tmp
rm -rf "$TMPDIR"
mkdir -p "$TMPDIR"

rm -rf "$build/fuzz-corpus"
status=0
for target in story_fuzz file_fuzz; do
    corpus=$build/fuzz-corpus/$target
    artifacts=$build/fuzz-artifacts/$target
    mkdir -p "$corpus" "$artifacts"
    case $target in
        story_fuzz) story_seeds ;;
        file_fuzz) file_seeds ;;
    esac
    echo "== $target: $seconds s"
    "$build/fuzz/$target" \
        -max_total_time="$seconds" -timeout=20 -rss_limit_mb=2048 -max_len=4096 \
        -dict=fuzz/story.dict -entropic_scale_per_exec_time=1 -print_final_stats=1 \
        -artifact_prefix="$artifacts/" "$@" "$corpus" || status=1
done
exit $status
