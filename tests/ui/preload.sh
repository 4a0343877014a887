# Sourced by the scripts that preload a library into the program.

# preload_list PROGRAM LIBRARY: the value of LD_PRELOAD that puts LIBRARY into
# PROGRAM. A program built with AddressSanitizer needs its runtime first among
# the libraries, so that goes before.
preload_list() {
    asan_runtime=$(ldd "$1" | awk '$1 ~ /^libasan\./ { print $3 }')
    echo "${asan_runtime:+$asan_runtime }$2"
}
