#!/usr/bin/env bash
# Runs bench_print against a CUPS daemon of our own whose default queue takes PDF jobs and
# throws them away. Needs root.
#
#   bench/print/cups_bench.sh [bench_print executable] [benchmark options...]
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
bench_exe=${1:-$here/../../build/bench/print/bench_print}
shift || true
source "$here/../../tests/print/private_cupsd.sh"

[ "$(id -u)" -eq 0 ] || { echo "cups_bench.sh must run as root to start its own cupsd"; exit 1; }
private_cupsd_setup
private_cupsd_start
private_cupsd_add_queue bench file:///dev/null "$here/../../tests/print/data/pdfqueue.ppd"
lpadmin -d bench
"$bench_exe" "$@"
