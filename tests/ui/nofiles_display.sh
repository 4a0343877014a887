#!/bin/sh
# The X server goes away while the program asks for a word: the program ends
# and leaves nothing behind. Starts an X server of its own for that.
#
#   nofiles_display.sh PROGRAM STORY
set -u
. "$(dirname "$0")/xdriver.sh"
. "$(dirname "$0")/freshhome.sh"
program=$1
story=$2

pid=
xvfb=
trap 'kill "$pid" "$xvfb" 2>/dev/null; fresh_cleanup' EXIT
fresh_home
cp "$story" "$root/stories/game.yrn"

Xvfb -displayfd 3 -nolisten tcp -screen 0 1024x768x24 3>"$root/display" >/dev/null 2>&1 &
xvfb=$!
i=0
until [ -s "$root/display" ]; do
    i=$((i + 1))
    [ "$i" -gt 100 ] && echo "Xvfb did not start" && exit 1
    sleep 0.1
done
export DISPLAY=":$(cat "$root/display")"
rm "$root/display"

(cd "$root/stories" && exec env YARNSPIN_TEST_RUN="$root" "$program") &
pid=$!
focus '^Yarnspin, by Pendlewick$'
xdotool key Return
focus '^Open$'
xdotool type --delay 20 game.yrn
xdotool key Return
focus '^Give me a$'

kill "$xvfb"
wait "$xvfb" 2>/dev/null
xvfb=
wait_end "$pid" "the X server went away" >/dev/null
status=$?
pid=
[ "$status" -ne 0 ] || { echo "ended with 0, as if the game had been played"; exit 1; }
check_nothing_left "after the X server went away"
