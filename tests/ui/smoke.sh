#!/bin/sh
# Starts the program on the X display in DISPLAY, quits it with Alt+Q and
# passes on its exit code.
set -u
. "$(dirname "$0")/xdriver.sh"
program=$1
"$program" &
pid=$!
trap 'kill "$pid" 2>/dev/null' EXIT

focus '^Yarnspin, by Pendlewick$'
xdotool key alt+q
wait_quit "$pid"
status=$?
trap - EXIT
exit "$status"
