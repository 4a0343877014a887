#!/usr/bin/env bash
# Prints from the real window through a CUPS daemon of our own, one case per process.
# Needs root (the daemon runs filters as lp) and the cups, cups-pdf and poppler tools.
# Exits 77 (skipped) when it cannot run, except under CI, where that is a failure.
#
#   cupsprint.sh <cupsprint_test executable> <PPD of the PDF queue>
set -euo pipefail
test_exe=$1
pdf_ppd=$2
cups_pdf_ppd=/usr/share/ppd/cups-pdf/CUPS-PDF_noopt.ppd

skip() {
    echo "SKIPPED: printing through CUPS not tested: $1"
    if [ "${CI:-}" = true ]; then
        echo "FAILED: under CI this test must run"
        exit 1
    fi
    exit 77
}

[ "$(id -u)" -eq 0 ] || skip "it must run as root to start its own cupsd"
for tool in cupsd lpadmin lpstat cupsreject pdftotext pdfinfo; do
    command -v "$tool" >/dev/null || PATH=$PATH:/usr/sbin command -v "$tool" >/dev/null ||
        skip "$tool is not installed"
done
export PATH=$PATH:/usr/sbin
[ -f "$cups_pdf_ppd" ] || skip "printer-driver-cups-pdf is not installed"

# Short, as the socket's path must stay under 107 bytes; readable by lp, who runs the filters.
dir=$(mktemp -d /tmp/yarnspin-cups.XXXXXX)
chmod 0755 "$dir"
cupsd_pid=
cleanup() {
    if [ -n "$cupsd_pid" ]; then
        kill "$cupsd_pid" 2>/dev/null || true
        wait "$cupsd_pid" 2>/dev/null || true
    fi
    rm -rf "$dir"
}
trap cleanup EXIT

socket=$dir/cups.sock
mkdir "$dir/spool" "$dir/cache" "$dir/state" "$dir/log" "$dir/home" "$dir/tmp"
mkdir -m 0700 "$dir/run"
chgrp lp "$dir/tmp"
chmod 1770 "$dir/tmp"
cat >"$dir/cupsd.conf" <<CONF
Listen $socket
LogLevel warn
Browsing No
WebInterface No
<Location />
  Order allow,deny
  Allow all
</Location>
CONF
cat >"$dir/cups-files.conf" <<CONF
ServerRoot $dir
RequestRoot $dir/spool
TempDir $dir/tmp
CacheDir $dir/cache
StateDir $dir/state
AccessLog $dir/log/access_log
ErrorLog $dir/log/error_log
PageLog $dir/log/page_log
SystemGroup root
FileDevice Yes
CONF

export CUPS_SERVER=$socket
unset PRINTER LPDEST
# Neither this machine's client.conf and lpoptions nor root's own choose a printer for us.
export CUPS_SERVERROOT=$dir HOME=$dir/home
export LANG=C LC_ALL=C QT_QPA_PLATFORM=offscreen XDG_RUNTIME_DIR=$dir/run
export YARNSPIN_PRINT_JOB_FILE=$dir/job.pdf
anon_dir=$(sed -n 's/^AnonDirName[[:space:]]\+//p' /etc/cups/cups-pdf.conf 2>/dev/null || true)
export YARNSPIN_CUPS_PDF_DIR=${anon_dir:-/var/spool/cups-pdf/ANONYMOUS}

start_daemon() {
    cupsd -f -c "$dir/cupsd.conf" -s "$dir/cups-files.conf" </dev/null >>"$dir/log/cupsd.out" 2>&1 &
    cupsd_pid=$!
    for _ in $(seq 100); do
        [ "$(lpstat -r 2>/dev/null)" = "scheduler is running" ] && return 0
        kill -0 "$cupsd_pid" 2>/dev/null || break
        sleep 0.05
    done
    echo "cupsd did not start:"
    cat "$dir/log/cupsd.out" "$dir/log/error_log" 2>/dev/null || true
    exit 1
}

stop_daemon() {
    kill "$cupsd_pid"
    wait "$cupsd_pid" || true
    cupsd_pid=
}

add_queue() {
    # lpadmin warns that PPD drivers are deprecated; they still are how a queue gets a filter.
    if ! lpadmin -p "$1" -E -v "$2" -P "$3" 2>"$dir/log/lpadmin.err"; then
        cat "$dir/log/lpadmin.err"
        exit 1
    fi
}

passed=0
failed=0
case_env=()
run_case() {
    echo "=== $2"
    if env "${case_env[@]}" "$test_exe" "$1"; then
        passed=$((passed + 1))
    else
        failed=$((failed + 1))
        echo "--- the daemon's log:"
        tail -n 30 "$dir/log/error_log" 2>/dev/null || true
    fi
}

start_daemon
add_queue yarnspin "file://$dir/job.pdf" "$pdf_ppd"
lpadmin -d yarnspin
run_case print_reachesTheDefaultQueueAsTheViewShowsIt "a file queue gets the view's rows, twice"

cupsreject yarnspin
run_case print_rejectingQueue_showsCupsMessage "a queue that rejects jobs"

lpadmin -x yarnspin
run_case print_noPrinter_showsNotValid "no queue at all"

add_queue cupspdf cups-pdf:/ "$cups_pdf_ppd"
run_case print_noPrinter_showsNotValid "a queue, but no default"

lpadmin -d cupspdf
# As no such account: cups-pdf files the job among its anonymous ones, not in a home folder.
case_env=(CUPS_USER=yarnspin-print-test)
run_case print_cupsPdfQueue_givesAsManyPages "a cups-pdf queue"
case_env=()

stop_daemon
run_case print_noPrinter_showsNotValid "no daemon"

echo "cupsprint: $passed passed, $failed failed"
[ "$failed" -eq 0 ]
