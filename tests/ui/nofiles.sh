#!/bin/sh
# Plays a whole game with the real program on the X display in DISPLAY, file
# dialog included, under a fresh home and XDG folders, and fails if anything
# was made or changed in them. Run it inside its own D-Bus session, so that no
# bus is started on demand into the home folder.
set -u
program=$1
story=$2

root=$(mktemp -d)
trap 'kill "$pid" 2>/dev/null; rm -rf "$root"' EXIT
for d in home config cache data state runtime stories; do mkdir -p "$root/$d"; done
chmod 700 "$root/runtime"
cp "$story" "$root/stories/game.yrn"
export HOME="$root/home" XDG_CONFIG_HOME="$root/config" XDG_CACHE_HOME="$root/cache"
export XDG_DATA_HOME="$root/data" XDG_STATE_HOME="$root/state" XDG_RUNTIME_DIR="$root/runtime"

# Waits for a visible window of that title and gives it the keyboard (there
# is no window manager to do it).
focus() {
    w=$(timeout 20 xdotool search --sync --onlyvisible --name "$1" | tail -n 1)
    if [ -z "$w" ]; then
        echo "no window named $1"
        exit 1
    fi
    xdotool windowfocus --sync "$w"
}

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

i=0
while kill -0 "$pid" 2>/dev/null; do
    i=$((i + 1))
    if [ "$i" -gt 100 ]; then
        echo "still running after Alt+Q"
        exit 1
    fi
    sleep 0.1
done
wait "$pid" || exit 1

made=$(cd "$root" && find home config cache data state runtime -mindepth 1)
if [ -n "$made" ]; then
    echo "the game left files behind:"
    echo "$made"
    exit 1
fi
