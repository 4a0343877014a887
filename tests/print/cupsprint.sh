#!/usr/bin/env bash
# Prints from the real window through a CUPS daemon of our own, one case per process.
# Needs root and the cups, cups-pdf and poppler tools. Exits 77 (skipped) when it cannot
# run, except under CI, where that is a failure.
#
#   cupsprint.sh <cupsprint_test executable> <PPD of the PDF queue>
set -euo pipefail
test_exe=$1
pdf_ppd=$2
cups_pdf_ppd=/usr/share/ppd/cups-pdf/CUPS-PDF_noopt.ppd
source "$(dirname "$0")/private_cupsd.sh"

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
    PATH=$PATH:/usr/sbin command -v "$tool" >/dev/null || skip "$tool is not installed"
done
[ -f "$cups_pdf_ppd" ] || skip "printer-driver-cups-pdf is not installed"

private_cupsd_setup
export YARNSPIN_PRINT_JOB_FILE=$cups_dir/job.pdf
anon_dir=$(sed -n 's/^AnonDirName[[:space:]]\+//p' /etc/cups/cups-pdf.conf 2>/dev/null || true)
export YARNSPIN_CUPS_PDF_DIR=${anon_dir:-/var/spool/cups-pdf/ANONYMOUS}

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
        tail -n 30 "$cups_dir/log/error_log" 2>/dev/null || true
    fi
}

private_cupsd_start
private_cupsd_add_queue yarnspin "file://$cups_dir/job.pdf" "$pdf_ppd"
lpadmin -d yarnspin
run_case print_reachesTheDefaultQueueAsTheViewShowsIt "a file queue gets the view's rows, twice"

cupsreject yarnspin
run_case print_rejectingQueue_showsCupsMessage "a queue that rejects jobs"

lpadmin -x yarnspin
run_case print_noPrinter_showsNotValid "no queue at all"

private_cupsd_add_queue cupspdf cups-pdf:/ "$cups_pdf_ppd"
run_case print_noPrinter_showsNotValid "a queue, but no default"

lpadmin -d cupspdf
# As no such account: cups-pdf files the job among its anonymous ones, not in a home folder.
case_env=(CUPS_USER=yarnspin-print-test)
run_case print_cupsPdfQueue_givesAsManyPages "a cups-pdf queue"
case_env=()

private_cupsd_stop
run_case print_noPrinter_showsNotValid "no daemon"

echo "cupsprint: $passed passed, $failed failed"
[ "$failed" -eq 0 ]
