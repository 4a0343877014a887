#!/bin/sh
# Plays a whole game with the real program on the X display in DISPLAY, file
# dialog included, under a fresh home and XDG folders, and fails if anything
# was made or changed in them or in the temporary folder. Run it inside its own
# D-Bus session, so that no bus is started on demand into the home folder.
set -u
. "$(dirname "$0")/xdriver.sh"
. "$(dirname "$0")/freshhome.sh"
program=$1
story=$2

pid=
trap 'kill "$pid" 2>/dev/null; fresh_cleanup' EXIT
fresh_home
cp "$story" "$root/stories/game.yrn"

(cd "$root/stories" && exec env YARNSPIN_TEST_RUN="$root" "$program") &
pid=$!

play_story game.yrn red fox blue Ann     # Open is the default button: Return
sleep 0.5
xdotool key alt+q

wait_quit "$pid" || exit 1

check_nothing_left "after a whole game"
