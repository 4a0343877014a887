# Sourced: a CUPS daemon of our own in a temporary folder, stopped and removed on exit.
# Needs root: cupsd runs its filters as lp. Clients started after private_cupsd_setup
# talk to this daemon only.

# private_cupsd_require [TOOL...]: skips the test (skip, from tests/skip.sh) unless it
# runs as root and cupsd and the tools are installed.
private_cupsd_require() {
    [ "$(id -u)" -eq 0 ] || skip "it must run as root to start its own cupsd"
    for tool in cupsd "$@"; do
        PATH=$PATH:/usr/sbin command -v "$tool" >/dev/null || skip "$tool is not installed"
    done
}

# Sets cups_dir and the clients' environment, and writes the daemon's configuration.
private_cupsd_setup() {
    export PATH=$PATH:/usr/sbin
    # Short, as the socket's path must stay under 107 bytes; readable by lp for the filters.
    cups_dir=$(mktemp -d /tmp/yarnspin-cups.XXXXXX)
    chmod 0755 "$cups_dir"
    cupsd_pid=
    trap private_cupsd_cleanup EXIT
    trap 'exit 143' TERM
    trap 'exit 130' INT

    local socket=$cups_dir/cups.sock
    mkdir "$cups_dir/spool" "$cups_dir/cache" "$cups_dir/state" "$cups_dir/log" \
        "$cups_dir/home" "$cups_dir/tmp"
    mkdir -m 0700 "$cups_dir/run"
    chgrp lp "$cups_dir/tmp"
    chmod 1770 "$cups_dir/tmp"
    cat >"$cups_dir/cupsd.conf" <<CONF
Listen $socket
LogLevel warn
Browsing No
WebInterface No
<Location />
  Order allow,deny
  Allow all
</Location>
CONF
    cat >"$cups_dir/cups-files.conf" <<CONF
ServerRoot $cups_dir
RequestRoot $cups_dir/spool
TempDir $cups_dir/tmp
CacheDir $cups_dir/cache
StateDir $cups_dir/state
AccessLog $cups_dir/log/access_log
ErrorLog $cups_dir/log/error_log
PageLog $cups_dir/log/page_log
SystemGroup root
FileDevice Yes
CONF

    export CUPS_SERVER=$socket
    unset PRINTER LPDEST
    # Neither this machine's client.conf and lpoptions nor root's own choose a printer for us.
    export CUPS_SERVERROOT=$cups_dir HOME=$cups_dir/home
    export LANG=C LC_ALL=C QT_QPA_PLATFORM=offscreen XDG_RUNTIME_DIR=$cups_dir/run
}

private_cupsd_cleanup() {
    [ -n "$cupsd_pid" ] && private_cupsd_stop
    rm -rf "$cups_dir"
}

private_cupsd_start() {
    cupsd -f -c "$cups_dir/cupsd.conf" -s "$cups_dir/cups-files.conf" \
        </dev/null >>"$cups_dir/log/cupsd.out" 2>&1 &
    cupsd_pid=$!
    for _ in $(seq 100); do
        [ "$(lpstat -r 2>/dev/null)" = "scheduler is running" ] && return 0
        kill -0 "$cupsd_pid" 2>/dev/null || break
        sleep 0.05
    done
    echo "cupsd did not start:"
    cat "$cups_dir/log/cupsd.out" "$cups_dir/log/error_log" 2>/dev/null || true
    exit 1
}

private_cupsd_stop() {
    kill "$cupsd_pid" 2>/dev/null || true
    wait "$cupsd_pid" 2>/dev/null || true
    cupsd_pid=
}

# private_cupsd_add_queue NAME DEVICE-URI PPD
private_cupsd_add_queue() {
    # lpadmin warns that PPD drivers are deprecated; they still are how a queue gets a filter.
    if ! lpadmin -p "$1" -E -v "$2" -P "$3" 2>"$cups_dir/log/lpadmin.err"; then
        cat "$cups_dir/log/lpadmin.err"
        exit 1
    fi
}
