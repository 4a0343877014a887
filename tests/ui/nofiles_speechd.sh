#!/bin/sh
# Started without a runtime folder, the program's private folder stands in for
# one, and the speech daemon started on demand for reading aloud puts its socket
# there. Reads a story aloud, quits, and fails if that daemon or anything else is
# left behind; then again, quitting while the daemon is still being started for
# the first reading, where the game must end with status 0 too. Runs on the X
# display in DISPLAY; skipped without speech-dispatcher.
set -u
. "$(dirname "$0")/xdriver.sh"
. "$(dirname "$0")/freshhome.sh"
. "$(dirname "$0")/../skip.sh"
program=$1
story=$2

tested="no speech daemon left behind"
command -v speech-dispatcher >/dev/null || skip "speech-dispatcher is not installed"

pid=
trap 'kill "$pid" 2>/dev/null; fresh_cleanup' EXIT

# play_without_runtime: starts the program in a fresh home with no runtime folder
# and plays the story to its end.
play_without_runtime() {
    fresh_home
    unset XDG_RUNTIME_DIR
    rmdir "$root/runtime"
    cp "$story" "$root/stories/game.yrn"
    (cd "$root/stories" && exec env YARNSPIN_TEST_RUN="$root" "$program") &
    pid=$!
    play_story game.yrn red fox blue Ann
    sleep 0.5
}

play_without_runtime
xdotool key ctrl+r

# The daemon inherits the program's environment, so left_behind finds it.
i=0
until left_behind | grep -q speech-dispatcher; do
    i=$((i + 1))
    if [ "$i" -gt 100 ]; then
        echo "no speech daemon was started; what is left:"
        left_behind
        exit 1
    fi
    sleep 0.1
done
# Time for the engine to finish starting: quitting during its start comes next.
sleep 3
xdotool key alt+q
wait_quit "$pid" || exit 1
pid=
check_nothing_left "after reading aloud without a runtime folder"
echo "no speech daemon left behind"

play_without_runtime
xdotool key ctrl+r alt+q
wait_quit "$pid"
status=$?
pid=
if [ "$status" -ne 0 ]; then
    echo "quitting while the speech daemon started ended the game with status $status"
    exit 1
fi
check_nothing_left "after quitting while the speech daemon started"
echo "nothing left behind after quitting while the speech daemon started"
