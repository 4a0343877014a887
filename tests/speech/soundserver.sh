#!/bin/sh
# soundserver.sh --sink|--no-sink TEST [ARGS...]
# Runs TEST in a fresh home and runtime folder with a sound server of its own:
# PulseAudio whose only output is a null sink, or no sound output at all. The
# test learns which from YARNSPIN_TEST_SINK: 1 (a sink), 0 (none, as asked),
# or "missing" when PulseAudio is not installed or would not start. With a
# sink, what plays into it is recorded as it comes, mono samples of two bytes at
# 16 kHz, into the file YARNSPIN_TEST_RECORDING names. Afterwards the server
# ends, and so does any speech-dispatcher the test started.
set -u
mode=$1
shift

root=$(mktemp -d)
pulse=
recorder=
silence=
cleanup() {
    for p in $recorder $silence; do kill "$p" 2>/dev/null; done
    pidfile="$root/runtime/speech-dispatcher/pid/speech-dispatcher.pid"
    if [ -f "$pidfile" ]; then
        dispatcher=$(cat "$pidfile")
        kill "$dispatcher" 2>/dev/null
        # One stuck on a sound output that never takes its speech ignores TERM.
        i=0
        while kill -0 "$dispatcher" 2>/dev/null && [ $i -lt 20 ]; do
            sleep 0.1
            i=$((i + 1))
        done
        kill -9 "$dispatcher" 2>/dev/null
    fi
    if [ -n "$pulse" ]; then
        kill "$pulse" 2>/dev/null
        wait "$pulse" 2>/dev/null
    fi
    rm -rf "$root"
}
trap cleanup EXIT

for d in home config cache data state runtime; do mkdir -p "$root/$d"; done
chmod 700 "$root/runtime"
export HOME="$root/home" XDG_CONFIG_HOME="$root/config" XDG_CACHE_HOME="$root/cache"
export XDG_DATA_HOME="$root/data" XDG_STATE_HOME="$root/state" XDG_RUNTIME_DIR="$root/runtime"
unset PULSE_SERVER
# No client may start a server of the desktop's kind behind the test's back.
printf 'autospawn = no\n' >"$root/client.conf"
export PULSE_CLIENTCONFIG="$root/client.conf"

YARNSPIN_TEST_SINK=0
if [ "$mode" = --sink ]; then
    YARNSPIN_TEST_SINK=missing
    if command -v pulseaudio >/dev/null 2>&1; then
        pulseaudio --daemonize=no -n --exit-idle-time=-1 --log-target=stderr --log-level=error \
            --load=module-null-sink --load=module-native-protocol-unix 2>"$root/pulse.log" &
        pulse=$!
        i=0
        while [ ! -S "$XDG_RUNTIME_DIR/pulse/native" ] && [ $i -lt 100 ]; do
            sleep 0.1
            i=$((i + 1))
        done
        if [ -S "$XDG_RUNTIME_DIR/pulse/native" ]; then
            YARNSPIN_TEST_SINK=1
            # Silence played all along keeps the sink running, so that the recording
            # has each moment as it comes, sound or not.
            format="--raw --format=s16le --rate=16000 --channels=1 --latency-msec=10"
            # shellcheck disable=SC2086
            pacat --playback -d null $format </dev/zero &
            silence=$!
            export YARNSPIN_TEST_RECORDING="$root/sink.raw"
            # shellcheck disable=SC2086
            parec -d null.monitor $format >"$YARNSPIN_TEST_RECORDING" &
            recorder=$!
            i=0
            while [ ! -s "$YARNSPIN_TEST_RECORDING" ] && [ $i -lt 100 ]; do
                sleep 0.1
                i=$((i + 1))
            done
            [ -s "$YARNSPIN_TEST_RECORDING" ] || unset YARNSPIN_TEST_RECORDING
        else
            cat "$root/pulse.log" >&2
        fi
    fi
fi
export YARNSPIN_TEST_SINK

"$@"
