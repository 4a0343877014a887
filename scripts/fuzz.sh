#!/usr/bin/env bash
# Fuzzes the story core for SECONDS (default 60) from a fresh copy of the seeds;
# further arguments go to libFuzzer (e.g. -fork=4). Needs `cmake --preset fuzz
# && cmake --build --preset fuzz` first (or YARNSPIN_FUZZ_BUILD=another build dir).
# Exits non-zero on a crash, a leak or a timeout; the input that did it lands
# in BUILD/fuzz-artifacts/.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-60}
shift || true
build=${YARNSPIN_FUZZ_BUILD:-build-fuzz}
corpus=$build/fuzz-corpus
artifacts=$build/fuzz-artifacts

rm -rf "$corpus"
mkdir -p "$corpus" "$artifacts"

# One seed in the fuzz input's form: OPTIONS REPEAT LENGTH(2 bytes) STORY ANSWERS
# (see fuzz/story_fuzz.cpp).
seed() {
    local out=$1 options=$2 repeat=$3 story=$4 answers=${5:-}
    local size
    size=$(wc -c <"$story")
    {
        printf "\\x$(printf %02x "$options")\\x$(printf %02x "$repeat")"
        printf "\\x$(printf %02x $((size & 255)))\\x$(printf %02x $((size >> 8 & 255)))"
        cat "$story"
        if [ -n "$answers" ]; then cat "$answers"; fi
    } >"$corpus/$out"
}

# Every story fixture, read from each source in turn (memory in pieces of
# several sizes, or the file), with its answers where it has them.
i=0
for story in tests/story/data/*.story; do
    name=$(basename "$story" .story)
    answers=tests/story/data/$name.answers
    options=$((i % 8))
    if [ -f "$answers" ]; then
        seed "$name" $((options | 64)) 0 "$story" "$answers"
        # The same in UTF-16 LE, and rewritten into its answers during the
        # run: between the passes, in the first, or in the second.
        seed "$name-utf16" $((options | 64 | 8)) 0 "$story" "$answers"
        seed "$name-changed" $((options | 128)) $((i % 4)) "$story" "$answers"
    else
        seed "$name" "$options" 0 "$story"
    fi
    i=$((i + 1))
done
# A full table: a line of seven blanks repeated until 32,767 of them (7 divides
# it), and past it.
printf '[a][b][c][d][e][f][g]\n' >"$corpus/.line"
seed full-table $((6 | 32)) 254 "$corpus/.line"
seed over-full $((6 | 32)) 255 "$corpus/.line"
rm "$corpus/.line"

# Recording a stack for every allocation costs a tenth of the runs; run the
# artifact again without this to see where a block came from.
export ASAN_OPTIONS=${ASAN_OPTIONS:-malloc_context_size=0}
exec "$build/fuzz/story_fuzz" \
    -max_total_time="$seconds" -timeout=20 -rss_limit_mb=2048 -max_len=4096 \
    -dict=fuzz/story.dict -entropic_scale_per_exec_time=1 -print_final_stats=1 -artifact_prefix="$artifacts/" "$@" "$corpus"
