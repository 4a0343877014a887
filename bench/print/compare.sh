#!/usr/bin/env bash
# The first click on Print in a fresh process, cold, against QTextDocument::print of the same
# text to the same queue, side by side in one run: stories of 20 lines (one page), 90 lines
# (three pages), 10,000 and 30,000 lines, each program run ROUNDS times in turn (default 7),
# medians in milliseconds. The queue is a CUPS daemon of our own whose default queue takes PDF
# jobs and throws them away. Needs root. Targets: the click at 10,000 lines at most as long as
# QTextDocument::print (a ratio of 1.00 at most); the three-page click within 1.2 times that of
# the print device of two threads that the print job replaced (20.4 ms against 19.1 ms for the
# job, medians of 11 rounds side by side when it was replaced).
#
#   bench/print/compare.sh [BUILD_DIR] [ROUNDS]   (default: build, as ./test leaves it)
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
build=${1:-$here/../../build}
rounds=${2:-7}
exe=$build/bench/print/bench_print_first_click
source "$here/../../tests/print/private_cupsd.sh"

[ "$(id -u)" -eq 0 ] || { echo "compare.sh must run as root to start its own cupsd"; exit 1; }
cmake --build "$build" --target bench_print_first_click >/dev/null
private_cupsd_setup
private_cupsd_start
private_cupsd_add_queue bench file:///dev/null "$here/../../tests/print/data/pdfqueue.ppd"
lpadmin -d bench

median() { sort -n | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }

printf '%8s %7s | %-23s | %-23s | %s\n' lines rows "click: first, second" \
    "QTextDocument::print" "first click / print"
for lines in 20 90 10000 30000; do
    : >"$cups_dir/click" && : >"$cups_dir/document"
    for _ in $(seq "$rounds"); do
        for mode in click document; do
            "$exe" "$mode" "$lines" 2>/dev/null >>"$cups_dir/$mode"
            while [ -n "$(lpstat -o)" ]; do sleep 0.05; done
        done
    done
    rows=$(awk '{ print $3 }' "$cups_dir/click" | head -n 1)
    c1=$(awk '{ print $4 }' "$cups_dir/click" | median)
    c2=$(awk '{ print $5 }' "$cups_dir/click" | median)
    d1=$(awk '{ print $4 }' "$cups_dir/document" | median)
    d2=$(awk '{ print $5 }' "$cups_dir/document" | median)
    printf '%8s %7s | %9s ms %9s ms | %9s ms %9s ms | %s\n' "$lines" "$rows" "$c1" "$c2" \
        "$d1" "$d2" "$(awk -v a="$c1" -v b="$d1" 'BEGIN { printf "%.2f", a / b }')"
done
