# Sourced by the scripts that must know how the program ended. A shell reports
# 128 plus the number both for an end by a signal and for an exit with that
# code: perl (essential on Debian) starts the program and writes the real wait
# status to $status_file, and its pid to $status_file.pid. Needs $root.

status_file=
# start_watched COMMAND...: starts the command in the background and sets pid.
start_watched() {
    status_file=$root/status
    rm -f "$status_file" "$status_file.pid"
    perl -e 'my $out = shift; my $pid = fork; defined $pid or die "fork: $!";
        if (!$pid) { exec { $ARGV[0] } @ARGV; exit 127 }
        open my $f, ">", "$out.pid" or die; print $f $pid; close $f;
        waitpid $pid, 0; open $f, ">", "$out.tmp" or die; print $f $?; close $f;
        rename "$out.tmp", $out or die' "$status_file" "$@" &
    i=0
    until [ -s "$status_file.pid" ]; do
        i=$((i + 1))
        [ "$i" -gt 100 ] && { echo "the program did not start"; exit 1; }
        sleep 0.05
    done
    pid=$(cat "$status_file.pid")
}

# wait_watched SECONDS: waits that long at most for the program's end, and sets
# status to its wait status; returns 1 when it is still running.
wait_watched() {
    i=0
    until [ -s "$status_file" ]; do
        i=$((i + 1))
        [ "$i" -gt $(($1 * 10)) ] && return 1
        sleep 0.1
    done
    status=$(cat "$status_file")
    rm -f "$status_file" "$status_file.pid"
    pid=
}
