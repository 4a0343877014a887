#!/bin/sh
# Ends the real program with SIGTERM, SIGINT, SIGHUP, SIGQUIT and SIGABRT while
# a print job's spool is written and waits to be taken by CUPS, and fails unless
# its parent sees it ended by that signal and it leaves neither the spool nor
# anything else behind; a signal ignored at the start (nohup) stays ignored. The spool
# is held with HOLD_PRINT preloaded; a CUPS daemon of our own gives the program
# a default printer. Needs root for the daemon, and the X display in DISPLAY.
# Exits 77 (skipped) when it cannot run, except under CI, where that is a
# failure.
#
#   nofiles_signals.sh PROGRAM HOLD_PRINT PPD STORY
set -u
here=$(dirname "$0")
program=$1
hold_print=$2
ppd=$3
story=$4
. "$here/xdriver.sh"
. "$here/freshhome.sh"
. "$here/watched.sh"
. "$here/preload.sh"
. "$here/../skip.sh"
. "$here/../print/private_cupsd.sh"

tested="ending during a print"
private_cupsd_require
private_cupsd_setup
pid=
trap 'kill "$pid" 2>/dev/null; fresh_cleanup; private_cupsd_cleanup' EXIT
export QT_QPA_PLATFORM=xcb
private_cupsd_start
private_cupsd_add_queue yarnspin file:///dev/null "$ppd"
lpadmin -d yarnspin

# print_and_hold ENV_OPTION: starts the program in a fresh home with the env
# option for its signals, opens the story and prints it, and returns once the
# spool waits to be taken.
print_and_hold() {
    fresh_home
    cp "$story" "$root/stories/story.txt"
    held=$cups_dir/held
    rm -f "$held"
    cd "$root/stories"
    start_watched env "$1" YARNSPIN_TEST_RUN="$root" \
        YARNSPIN_HELD_SPOOL="$held" LD_PRELOAD="$(preload_list "$program" "$hold_print")" "$program"
    cd - >/dev/null
    play_story story.txt
    sleep 0.3
    xdotool key alt+p

    i=0
    until [ -s "$held" ]; do
        i=$((i + 1))
        if [ "$i" -gt 100 ]; then
            echo "$case: the print job did not reach CUPS"
            exit 1
        fi
        sleep 0.1
    done
    spool=$(cat "$held")
    case "$spool" in
        "$root"/runtime/yarnspin-*/*) ;;
        *) echo "$case: the spool is not in the program's own folder: $spool"; exit 1 ;;
    esac
    if [ "$(head -c 5 "$spool")" != "%PDF-" ]; then
        echo "$case: no spooled pages in $spool"
        exit 1
    fi
}

# ended_by SIGNAL: waits for the program's end and checks that it was ended by
# that signal, as its parent sees it, and left nothing behind.
ended_by() {
    wait_watched 10 || { echo "$case: still running"; exit 1; }
    # The low seven bits are the signal that ended it (128 is the core flag).
    if [ $((status & 127)) -ne "$1" ]; then
        echo "$case: wait status $status, not ended by signal $1"
        exit 1
    fi
    check_nothing_left "$case"
    echo "$case: ended by signal $1 (wait status $status), nothing left"
}

# end_with SIGNAL NUMBER: sends the signal and checks how the program ended.
end_with() {
    kill -s "$1" "$pid"
    ended_by "$2"
}

# A core dump of SIGQUIT or SIGABRT is the system's business, not the test's.
ulimit -c 0

# Started with the signals' default actions: a shell ignores SIGINT and SIGQUIT in what it
# starts in the background, and so would the program.
for signal in "TERM 15" "INT 2" "HUP 1" "QUIT 3" "ABRT 6"; do
    case="SIG${signal% *}"
    print_and_hold --default-signal=INT,QUIT
    end_with "${signal% *}" "${signal#* }"
done

case="HUP ignored at the start"
print_and_hold --ignore-signal=HUP
kill -s HUP "$pid"
sleep 0.5
kill -0 "$pid" 2>/dev/null || { echo "$case: SIGHUP ended the program"; exit 1; }
end_with TERM 15

# Without any display Qt gives up with SIGABRT: that too leaves nothing behind.
case="no display at all"
fresh_home
start_watched env DISPLAY=:nosuchdisplay QT_QPA_PLATFORM=xcb YARNSPIN_TEST_RUN="$root" "$program"
ended_by 6
