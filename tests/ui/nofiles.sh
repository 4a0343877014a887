#!/bin/sh
# Plays a whole game with the real program on the X display in DISPLAY, file
# dialog included, under a fresh home and XDG folders, and fails if anything
# was made or changed in them. Run it inside its own D-Bus session, so that no
# bus is started on demand into the home folder.
set -u
. "$(dirname "$0")/xdriver.sh"
program=$1
story=$2

pid=
root=$(mktemp -d)
trap 'kill "$pid" 2>/dev/null; rm -rf "$root"' EXIT
for d in home config cache data state runtime stories; do mkdir -p "$root/$d"; done
chmod 700 "$root/runtime"
cp "$story" "$root/stories/game.yrn"
export HOME="$root/home" XDG_CONFIG_HOME="$root/config" XDG_CACHE_HOME="$root/cache"
export XDG_DATA_HOME="$root/data" XDG_STATE_HOME="$root/state" XDG_RUNTIME_DIR="$root/runtime"

(cd "$root/stories" && exec "$program") &
pid=$!

focus '^Yarnspin, by Pendlewick$'
xdotool key Return                        # Open, the default button
focus '^Open$'
xdotool type --delay 20 game.yrn
xdotool key Return
for word in red fox blue Ann; do
    focus '^Give me a$'
    xdotool type --delay 20 "$word"
    xdotool key Return
done
focus '^Yarnspin, by Pendlewick$'
sleep 0.5
xdotool key alt+q

wait_quit "$pid" || exit 1

made=$(cd "$root" && find home config cache data state runtime -mindepth 1)
if [ -n "$made" ]; then
    echo "the game left files behind:"
    echo "$made"
    exit 1
fi
