#!/bin/sh
# Starts the program on the X display in DISPLAY, quits it with Alt+Q and
# passes on its exit code.
set -u
program=$1
"$program" &
pid=$!
trap 'kill "$pid" 2>/dev/null' EXIT

window=$(timeout 20 xdotool search --sync --onlyvisible --name '^Yarnspin, by Pendlewick$' | head -n 1)
if [ -z "$window" ]; then
    echo "the window did not appear"
    exit 1
fi
# No window manager here: give the window the keyboard ourselves.
xdotool windowfocus --sync "$window"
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
trap - EXIT
wait "$pid"
