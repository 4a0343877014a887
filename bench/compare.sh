#!/usr/bin/env bash
# Times whole processes side by side with hyperfine, on generated stories:
#  (a) fill-story on a 50 MB, 1,000,000-line CR LF story (2,000 shared names,
#      30,000 per-occurrence blanks) against `wc -l` on the same file;
#  (b) a story with 32,767 blanks of one per-occurrence name against the same
#      story without blanks.
# fill-story's output goes to /dev/null (hyperfine's --output=null).
# Usage: bench/compare.sh [BUILD_DIR]   (default: build, as ./test leaves it)
set -euo pipefail
cd "$(dirname "$0")/.."
# shellcheck source=../scripts/deps.sh
source scripts/deps.sh
yarnspin_ensure_packages hyperfine
build=${1:-build}
cmake --build "$build" --target fill-story make-story >/dev/null
fill=$build/tests/fill-story
make=$build/bench/make-story

work=$(mktemp -d "${TMPDIR:-/tmp}/story-compare-XXXXXX")
trap 'rm -rf "$work"' EXIT
for kind in big one-name no-blanks; do
    "$make" "$kind" "$work/$kind.yrn" "$work/$kind.answers"
done

echo "== (a) 50 MB story: fill-story against wc -l"
hyperfine -N --output=null --warmup 3 --runs 30 \
    -n "wc -l" "wc -l $work/big.yrn" \
    -n "fill-story" "$fill $work/big.yrn $work/big.answers"

echo "== (b) 32,767 blanks of one name against no blanks"
hyperfine -N --output=null --warmup 3 --runs 30 \
    -n "no blanks" "$fill $work/no-blanks.yrn" \
    -n "32,767 blanks of one name" "$fill $work/one-name.yrn $work/one-name.answers"
