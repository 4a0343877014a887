#!/bin/sh
# On a desktop without a session bus, with and without a runtime folder, a
# start that opens the file dialog and quits starts no bus and makes no file
# or folder. Runs on the X display in DISPLAY.
set -u
. "$(dirname "$0")/xdriver.sh"
. "$(dirname "$0")/freshhome.sh"
program=$1

pid=
trap 'kill "$pid" 2>/dev/null; fresh_cleanup' EXIT
unset DBUS_SESSION_BUS_ADDRESS

for runtime in yes no; do
    fresh_home
    if [ "$runtime" = no ]; then
        unset XDG_RUNTIME_DIR
        rmdir "$root/runtime"
    fi

    env YARNSPIN_TEST_RUN="$root" "$program" &
    pid=$!
    focus '^Yarnspin, by Pendlewick$'
    xdotool key Return
    focus '^Open$'
    xdotool key Escape
    focus '^Yarnspin, by Pendlewick$'
    xdotool key alt+q
    wait_quit "$pid" || exit 1

    check_nothing_left "without a session bus, runtime folder: $runtime"
done
