#!/usr/bin/env bash
# The story core's line coverage by each fuzz target's corpus, as scripts/fuzz.sh
# left it in build-fuzz/fuzz-corpus/, and by both together, from clang's
# source-based coverage. Builds build-fuzz-coverage/ for it.
set -euo pipefail
cd "$(dirname "$0")/.."
corpora=${YARNSPIN_FUZZ_BUILD:-build-fuzz}/fuzz-corpus
build="build-fuzz-coverage"
cmake --preset fuzz -B "$build" -DYARNSPIN_FUZZ_COVERAGE=ON >/dev/null
cmake --build "$build" >/dev/null

profiles=$build/profiles
rm -rf "$profiles"
mkdir -p "$profiles"
export TMPDIR=$PWD/$build
export ASAN_OPTIONS=malloc_context_size=0
for target in story_fuzz file_fuzz; do
    LLVM_PROFILE_FILE=$profiles/$target.profraw \
        "$build/fuzz/$target" -runs=0 "$corpora/$target" >/dev/null 2>&1
    llvm-profdata merge -sparse "$profiles/$target.profraw" -o "$profiles/$target.profdata"
    echo "== $target"
    llvm-cov report "$build/fuzz/$target" -instr-profile="$profiles/$target.profdata" \
        -show-region-summary=false -show-branch-summary=false story/
done
llvm-profdata merge -sparse "$profiles"/*.profraw -o "$profiles/both.profdata"
echo "== both"
llvm-cov report "$build/fuzz/story_fuzz" -object "$build/fuzz/file_fuzz" \
    -instr-profile="$profiles/both.profdata" -show-region-summary=false \
    -show-branch-summary=false story/
