# Sourced by the scripts that check that the program leaves nothing behind.

# fresh_home: makes a fresh home, XDG folders and temporary folder under a new
# $root and points the environment at them; fresh_cleanup removes them.
root=
fresh_parent=${TMPDIR:-/tmp}
fresh_home() {
    fresh_cleanup
    root=$(mktemp -d "$fresh_parent/yarnspin-test.XXXXXX") || exit 1
    for d in home config cache data state runtime tmp stories; do mkdir -p "$root/$d"; done
    chmod 700 "$root/runtime"
    export HOME="$root/home" XDG_CONFIG_HOME="$root/config" XDG_CACHE_HOME="$root/cache"
    export XDG_DATA_HOME="$root/data" XDG_STATE_HOME="$root/state"
    export XDG_RUNTIME_DIR="$root/runtime" TMPDIR="$root/tmp"
}

fresh_cleanup() {
    [ -n "$root" ] && rm -rf "$root"
    root=
}

# left_behind: what was made in the folders, and what is still running of
# what was started with YARNSPIN_TEST_RUN=$root in its environment (the
# program, and so whatever it started).
left_behind() {
    for d in home config cache data state runtime tmp; do
        [ -d "$root/$d" ] && (cd "$root" && find "$d" -mindepth 1)
    done
    for p in /proc/[0-9]*; do
        if { tr '\0' '\n' <"$p/environ" | grep -qxF "YARNSPIN_TEST_RUN=$root"; } 2>/dev/null; then
            echo "still running: $(tr '\0' ' ' <"$p/cmdline")"
        fi
    done
}

# check_nothing_left WHEN: fails, saying what, if anything was left behind.
check_nothing_left() {
    made=$(left_behind)
    if [ -n "$made" ]; then
        echo "$1: the game left this behind:"
        echo "$made"
        exit 1
    fi
}
