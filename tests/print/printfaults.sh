#!/usr/bin/env bash
# The error boxes of the print faults in French, German and Spanish, and in English under C,
# through a CUPS daemon of our own with file queues only. One case per process.
# Needs root and the cups tools; exits 77 (skipped) when it cannot run, except under CI.
#
#   printfaults.sh <tst_printfaults executable> <PPD of a queue>
set -euo pipefail
test_exe=$1
ppd=$2
source "$(dirname "$0")/../skip.sh"
source "$(dirname "$0")/private_cupsd.sh"

tested="print faults"
private_cupsd_require lpadmin lpstat cupsreject

private_cupsd_setup
# Qt reads LANGUAGE before the locale: the cases name their locale, not the tester's.
export LANGUAGE=

passed=0
failed=0
# run_fault TEXT: the English of the message or detail the fault shows.
run_fault() {
    local locale language
    for locale in C fr_FR de_DE es_ES; do
        language=${locale%_*}
        [ "$locale" = C ] && language=en
        echo "=== $locale: $1"
        if env LANG="$locale.UTF-8" LC_ALL="$locale.UTF-8" YARNSPIN_LANGUAGE="$language" \
            YARNSPIN_FAULT="$1" "$test_exe"; then
            passed=$((passed + 1))
        else
            failed=$((failed + 1))
        fi
    done
}

private_cupsd_start
run_fault "No printer is set up. Add one in the desktop's printer settings."

private_cupsd_add_queue first "file://$cups_dir/job.pdf" "$ppd"
private_cupsd_add_queue second "file://$cups_dir/job.pdf" "$ppd"
run_fault "Several printers are set up and none of them is the default: %1."

lpadmin -x second
lpadmin -d first
cupsreject first
run_fault "The print job could not be started: %1"

private_cupsd_stop
run_fault "The print service (CUPS) is not running. Start it, for example with \"sudo systemctl start cups\", or install the cups package if it is missing."

echo "printfaults: $passed passed, $failed failed"
[ "$failed" -eq 0 ]
