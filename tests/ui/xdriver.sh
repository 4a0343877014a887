# Sourced by the scripts that drive the real program on the X display in
# DISPLAY with xdotool. There is no window manager there, so they give
# windows the keyboard themselves.

# focus TITLE: waits up to twenty seconds for a visible window whose name
# matches TITLE and gives it the keyboard. A window that closes while xdotool
# looks at it (a dialog going) fails the search with BadWindow: it looks again.
focus() {
    i=0
    until w=$(xdotool search --onlyvisible --name "$1" 2>/dev/null | tail -n 1) && [ -n "$w" ]; do
        i=$((i + 1))
        if [ "$i" -gt 200 ]; then
            echo "no window named $1"
            exit 1
        fi
        sleep 0.1
    done
    xdotool windowfocus --sync "$w"
}

# open_story FILE: in the main window, opens the story by typing its name in the
# file dialog.
open_story() {
    focus '^Yarnspin, by Pendlewick$'
    xdotool key Return
    focus '^Open$'
    xdotool type --delay 20 "$1"
    xdotool key Return
}

# play_story FILE [WORD...]: opens the story and gives each prompt the next word;
# returns once the main window has the keyboard again.
play_story() {
    open_story "$1"
    shift
    for word in "$@"; do
        focus '^Give me a$'
        xdotool type --delay 20 "$word"
        xdotool key Return
    done
    focus '^Yarnspin, by Pendlewick$'
}

# wait_quit PID: waits up to ten seconds for the program to end, and
# returns its exit code.
wait_quit() {
    wait_end "$1" Alt+Q
}

# wait_end PID WHAT: the same after WHAT ended it.
wait_end() {
    i=0
    while kill -0 "$1" 2>/dev/null; do
        i=$((i + 1))
        if [ "$i" -gt 100 ]; then
            echo "still running after $2"
            return 1
        fi
        sleep 0.1
    done
    wait "$1"
}
