# Sourced by the test scripts that need what a machine may lack: root, cupsd, a speech
# daemon. Each sets `tested`, what it tests, before it calls skip.

# skip WHY: says that $tested is not tested and why, and exits 77, which ctest counts as
# skipped; under CI, where every test must run, fails instead.
skip() {
    echo "SKIPPED: $tested not tested: $1"
    if [ "${CI:-}" = true ]; then
        echo "FAILED: under CI this test must run"
        exit 1
    fi
    exit 77
}
