#!/usr/bin/env bash
# Fuzzes the story core for SECONDS (default 60) from a fresh copy of the seeds.
# Needs `cmake --preset fuzz && cmake --build --preset fuzz` first. Exits non-zero
# on a crash, a leak or a timeout; the input that did it lands in build-fuzz/fuzz-artifacts/.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-60}
build=build-fuzz
corpus=$build/fuzz-corpus
artifacts=$build/fuzz-artifacts

rm -rf "$corpus"
mkdir -p "$corpus" "$artifacts"
# Seeds in the fuzz input's form: the story, then NUL NUL and the answers.
for story in tests/story/data/*.story; do
    name=$(basename "$story" .story)
    answers=tests/story/data/$name.answers
    {
        cat "$story"
        if [ -f "$answers" ]; then
            printf '\0\0'
            cat "$answers"
        fi
    } >"$corpus/$name"
done

exec "$build/fuzz/story_fuzz" \
    -max_total_time="$seconds" -timeout=20 -rss_limit_mb=2048 -max_len=4096 \
    -print_final_stats=1 -artifact_prefix="$artifacts/" "$corpus"
