#!/usr/bin/env bash
# Prints from the real window through a CUPS daemon of our own, one case per process.
# Needs root and the cups, cups-pdf and poppler tools, and for the clicks Xvfb and xdotool.
# Exits 77 (skipped) when it cannot run, except under CI, where that is a failure.
#
#   cupsprint.sh <tst_cupsprint executable> <PPD of the PDF queue> <PPD of the Letter queue>
set -euo pipefail
test_exe=$1
pdf_ppd=$2
letter_ppd=$3
cups_pdf_ppd=/usr/share/ppd/cups-pdf/CUPS-PDF_noopt.ppd
source "$(dirname "$0")/../skip.sh"
source "$(dirname "$0")/private_cupsd.sh"

tested="printing through CUPS"
private_cupsd_require lpadmin lpstat cupsreject pdftotext pdfinfo
[ -f "$cups_pdf_ppd" ] || skip "printer-driver-cups-pdf is not installed"

private_cupsd_setup
# Qt reads LANGUAGE before the locale: the cases name their locale, not the tester's.
export LANGUAGE=
export YARNSPIN_PRINT_JOB_FILE=$cups_dir/job.pdf
anon_dir=$(sed -n 's/^AnonDirName[[:space:]]\+//p' /etc/cups/cups-pdf.conf 2>/dev/null || true)
export YARNSPIN_CUPS_PDF_DIR=${anon_dir:-/var/spool/cups-pdf/ANONYMOUS}
# cups-pdf files outside our folder: whatever it filed during this run goes, even when a case
# dies before it can remove its own, so that no run is failed by an earlier one's files.
touch "$cups_dir/started"
remove_filed_pdfs() {
    find "$YARNSPIN_CUPS_PDF_DIR" -maxdepth 1 -name '*.pdf' -newer "$cups_dir/started" \
        -delete 2>/dev/null || true
    private_cupsd_cleanup
}
trap remove_filed_pdfs EXIT

passed=0
failed=0
case_env=()
case_wrap=()
run_case() {
    echo "=== $2"
    if "${case_wrap[@]}" env "${case_env[@]}" "$test_exe" "$1"; then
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

# The queue's own paper, whatever the locale's: A4 by default, then Letter; then A4 all of
# which is printable (as cups-pdf has it), and A4 with margins wider than 15 mm.
private_cupsd_add_queue letter "file://$cups_dir/job.pdf" "$letter_ppd"
sed 's/"18 18 577 824"/"0 0 595 842"/' "$pdf_ppd" >"$cups_dir/wholepage.ppd"
private_cupsd_add_queue wholepage "file://$cups_dir/job.pdf" "$cups_dir/wholepage.ppd"
sed 's/"18 18 577 824"/"72 54 540 770"/' "$pdf_ppd" >"$cups_dir/widemargins.ppd"
private_cupsd_add_queue widemargins "file://$cups_dir/job.pdf" "$cups_dir/widemargins.ppd"
for queue in "yarnspin 595 842 18 18 577 824" "letter 612 792 18 36 594 756" \
    "wholepage 595 842 0 0 595 842" "widemargins 595 842 72 54 540 770"; do
    read -r name width height area <<<"$queue"
    lpadmin -d "$name"
    for locale in C en_US.UTF-8 de_DE.UTF-8; do
        case_env=(LANG="$locale" LC_ALL="$locale" YARNSPIN_PAPER="$width $height"
            YARNSPIN_PRINTABLE="$area")
        run_case print_takesTheQueuesPaperAndPrintableArea "queue $name, locale $locale"
    done
done
case_env=()

# Clicks have to come through a real window system to be kept back the way a user's are.
if command -v xvfb-run >/dev/null && command -v xdotool >/dev/null; then
    lpadmin -d yarnspin
    case_wrap=(xvfb-run -a)
    case_env=(QT_QPA_PLATFORM=xcb)
    run_case print_clicksDuringTheJob_makeNoMoreJobs "three quick clicks on Print, on an X server"
    case_wrap=()
    case_env=()
elif [ "${CI:-}" = true ]; then
    echo "FAILED: xvfb-run and xdotool are needed for the clicks during a job"
    failed=$((failed + 1))
else
    echo "SKIPPED: clicks during a job not tested: xvfb-run or xdotool is not installed"
fi
lpadmin -x letter
lpadmin -x wholepage
lpadmin -x widemargins
lpadmin -d yarnspin

cupsreject yarnspin
run_case print_rejectingQueue_showsCupsMessage "a queue that rejects jobs"

lpadmin -x yarnspin
case_env=(YARNSPIN_FAULT="No printer is set up|printer settings")
run_case print_noPrinter_showsNotValid "no queue at all"

# As no such account: cups-pdf files the job among its anonymous ones, not in a home folder.
private_cupsd_add_queue cupspdf cups-pdf:/ "$cups_pdf_ppd"
case_env=(CUPS_USER=yarnspin-print-test YARNSPIN_QUEUE=cupspdf)
run_case print_goesToTheChosenQueue "a queue, but no default: the job goes there"

private_cupsd_add_queue second "file://$cups_dir/job.pdf" "$pdf_ppd"
case_env=(YARNSPIN_FAULT="Several printers|none of them is the default: cupspdf, second|lpoptions -d NAME|printer settings")
run_case print_noPrinter_showsNotValid "two queues, neither the default"

# The user's own default (in the test's home folder) wins over the server's.
lpadmin -d cupspdf
mkdir -p "$HOME/.cups"
echo "Default second" >"$HOME/.cups/lpoptions"
case_env=(YARNSPIN_QUEUE=second)
run_case print_goesToTheChosenQueue "the user's default from lpoptions"
rm "$HOME/.cups/lpoptions"
lpadmin -x second

case_env=(CUPS_USER=yarnspin-print-test)
run_case print_cupsPdfQueue_givesAsManyPages "a cups-pdf queue"

case_env=(CUPS_SERVER="$cups_dir/no-such.sock" YARNSPIN_FAULT="is not running|install the cups")
run_case print_noPrinter_showsNotValid "no CUPS at all"

# The print service stops between finding the printer and taking the job; the case stops it.
case_env=(YARNSPIN_CUPSD_PID="$cupsd_pid")
run_case print_cupsStopsDuringTheJob_saysTheServiceStopped "the print service stops during the job"

private_cupsd_stop
case_env=(YARNSPIN_FAULT="is not running|systemctl start cups")
run_case print_noPrinter_showsNotValid "no daemon"
case_env=()

echo "cupsprint: $passed passed, $failed failed"
[ "$failed" -eq 0 ]
