#!/bin/sh
# The X server goes away in the middle of a game: the program ends, with
# exit(1) as Qt's X11 plugin ends it, not by a crash, and leaves nothing behind.
# Starts an X server of its own for each run.
#
#   nofiles_display.sh PROGRAM STORY
#       while it asks for a word.
#   nofiles_display.sh --print PROGRAM HOLD_PRINT PPD [RUNS]
#       during a print, RUNS times (default 10), at a later moment each time:
#       while the rows are taken and drawn, and last while a print server holds
#       the job (HOLD_PRINT preloaded). A CUPS daemon of our own gives the
#       program a default printer; that needs root. Exits 77 (skipped) when it
#       cannot run, except under CI, where that is a failure.
set -u
here=$(dirname "$0")
. "$here/xdriver.sh"
. "$here/freshhome.sh"
. "$here/watched.sh"
. "$here/preload.sh"
. "$here/../skip.sh"
. "$here/../print/private_cupsd.sh"

mode=prompt
if [ "$1" = --print ]; then
    mode=print
    shift
fi
program=$1

pid=
xvfb=
cleanup() {
    kill "$pid" "$xvfb" 2>/dev/null
    fresh_cleanup
}
trap cleanup EXIT

start_x() {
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
}

stop_x() {
    kill "$xvfb"
    wait "$xvfb" 2>/dev/null
    xvfb=
}

# ended_by_exit1 WHEN: fails unless the program ended as Qt ends it when the
# display goes away, and left nothing behind.
ended_by_exit1() {
    if ! wait_watched 15; then
        echo "$1: still running after the X server went away"
        exit 1
    fi
    # exit(1) is 256; a crash or a sanitizer's report gives another status.
    if [ "$status" -ne 256 ]; then
        echo "$1: wait status $status, not exit(1)"
        exit 1
    fi
    check_nothing_left "$1"
}

if [ "$mode" = prompt ]; then
    story=$2
    fresh_home
    cp "$story" "$root/stories/game.yrn"
    start_x
    cd "$root/stories"
    start_watched env YARNSPIN_TEST_RUN="$root" "$program"
    cd - >/dev/null
    open_story game.yrn
    focus '^Give me a$'
    stop_x
    ended_by_exit1 "the X server gone during a prompt"
    echo "the X server gone during a prompt: exit(1), nothing left"
    exit 0
fi

hold_print=$2
ppd=$3
runs=${4:-10}
tested="the display going away during a print"
private_cupsd_require
private_cupsd_setup
trap 'cleanup; private_cupsd_cleanup' EXIT
export QT_QPA_PLATFORM=xcb
private_cupsd_start
private_cupsd_add_queue yarnspin file:///dev/null "$ppd"
lpadmin -d yarnspin

run=1
while [ "$run" -le "$runs" ]; do
    fresh_home
    # Long enough that taking the rows, drawing and handing over each take a while.
    awk 'BEGIN { for (i = 1; i <= 8000; i++)
        printf "Line %d of a long story, with words enough to wrap in the view now and then.\n", i }' \
        >"$root/stories/long.txt"
    start_x
    cd "$root/stories"
    start_watched env YARNSPIN_TEST_RUN="$root" YARNSPIN_HELD_SPOOL="$root/held" \
        LD_PRELOAD="$(preload_list "$program" "$hold_print")" "$program"
    cd - >/dev/null
    play_story long.txt
    sleep 0.3
    xdotool key alt+p
    if [ "$run" -lt "$runs" ]; then
        # From at once to half a second on: while the rows are taken and drawn.
        sleep "$(awk -v r="$run" 'BEGIN { printf "%.2f", (r - 1) * 0.06 }')"
    else
        # The last run waits until the print server holds the job.
        i=0
        until [ -s "$root/held" ]; do
            i=$((i + 1))
            [ "$i" -gt 200 ] && { echo "run $run: the print job did not reach CUPS"; exit 1; }
            sleep 0.05
        done
    fi
    stop_x
    ended_by_exit1 "run $run"
    echo "run $run: exit(1), nothing left$([ -s "$root/held" ] || echo ', before the job was handed over')"
    run=$((run + 1))
done
