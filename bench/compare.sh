#!/usr/bin/env bash
# Times whole processes side by side with hyperfine, on generated stories
# (bench/stories.h), fill-story's output going to /dev/null:
#  (a) the 50 MB, 1,000,000-line story against `wc -l` on it (target: 4x at most);
#  (b) 32,767 blanks of one per-occurrence name against the same story without blanks;
#  (c) a story of the same size with two shared blanks in every fifth line against
#      `wc -l` (target: 6x at most);
#  (d) stories of 0.5 to 10 MB made to be slow against the same size with ordinary
#      names or answers (target: 3x at most): names that share a bucket of a fixed
#      hash, 100,000 lines whose answer names itself, 5,000,000 "[]";
#  (e) answers that name each other in a ring of 40, and an answer that names
#      itself with more text ("[A]x"), against 100,000 lines of plain answers:
#      each line takes many rounds, bounded by the 1000-round limit;
#  (f) six shared blanks on every line, 30-character answers, 30,000 names:
#      a lookup for every blank, in tables larger than the cache;
# then fill-story's peak memory on the 50 MB story (target: under 16 MiB).
# Usage: bench/compare.sh [BUILD_DIR]   (default: build, as ./test leaves it)
set -euo pipefail
cd "$(dirname "$0")/.."
# shellcheck source=../scripts/deps.sh
source scripts/deps.sh
yarnspin_ensure_packages hyperfine time
build=${1:-build}
cmake --build "$build" --target fill-story make-story >/dev/null
fill=$build/tests/fill-story
make=$build/bench/make-story

work=$(mktemp -d "${TMPDIR:-/tmp}/story-compare-XXXXXX")
trap 'rm -rf "$work"' EXIT
for kind in big one-name no-blanks pairs colliding colliding-plain self-naming \
    self-naming-plain empty-names empty-names-plain ring growing six-shared; do
    "$make" "$kind" "$work/$kind.yrn" "$work/$kind.answers"
done

run() {
    hyperfine -N --output=null --warmup 3 --runs 30 "$@"
}
story() {
    echo "$fill $work/$1.yrn $work/$1.answers"
}

echo "== (a) 50 MB story: fill-story against wc -l"
run -n "wc -l" "wc -l $work/big.yrn" -n "fill-story" "$(story big)"

echo "== (b) 32,767 blanks of one name against no blanks"
run -n "no blanks" "$fill $work/no-blanks.yrn" -n "32,767 blanks of one name" "$(story one-name)"

echo "== (c) two shared blanks in every fifth line: fill-story against wc -l"
run -n "wc -l" "wc -l $work/pairs.yrn" -n "fill-story" "$(story pairs)"

echo "== (d) stories made to be slow against ordinary ones of the same size"
for kind in colliding self-naming empty-names; do
    run -n "$kind-plain" "$(story "$kind-plain")" -n "$kind" "$(story "$kind")"
done

echo "== (e) answers in a ring, and an answer that grows, against plain answers"
run -n "self-naming-plain" "$(story self-naming-plain)" -n "ring" "$(story ring)" \
    -n "growing" "$(story growing)"

echo "== (f) six shared blanks on every line"
run -n "six-shared" "$(story six-shared)"

echo "== peak memory of fill-story on the 50 MB story"
# shellcheck disable=SC2046
/usr/bin/time -f "%M KiB" $(story big) >/dev/null
