#!/usr/bin/env bash
# The Windows sound output heard under Wine, through a sound server of the test's own: a private
# PulseAudio with a null sink, whose monitor is recorded and measured. The tone play_tone.exe plays
# arrives at the level it was played; a server killed while it plays leaves the program silent and
# ending on time; with no server at all the program is silent from the start, says nothing and ends
# on time.
#
#     sound_heard_test.sh <play_tone.exe>
#
# Needs wine (64-bit), pulseaudio, pulseaudio-utils (pactl, parec) and sox. Everything it starts it
# ends by pid, and whatever Wine still runs in its own prefix with wineserver -k.
set -uo pipefail

if [ $# -ne 1 ] || [ ! -f "$1" ]; then
    echo "usage: $0 <play_tone.exe>" >&2
    exit 2
fi
program=$(readlink -f "$1")
work=$(mktemp -d -t kelvara-sound-heard.XXXXXX)
pulse_pid=
program_pid=

# A Wine of the test's own, quiet, asking nothing at its first start, and playing through its
# PulseAudio driver only. The program opens no window.
export WINEPREFIX="$work/wine" WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml=;winealsa.drv=d"
unset DISPLAY WAYLAND_DISPLAY
# No client of this test starts a sound server by itself when it finds none.
printf 'autospawn = no\n' >"$work/client.conf"
export PULSE_CLIENTCONFIG="$work/client.conf"

stop_pulse() {
    [ -n "$pulse_pid" ] && kill "$1" "$pulse_pid" 2>/dev/null && wait "$pulse_pid" 2>/dev/null
    pulse_pid=
}
cleanup() {
    [ -n "$program_pid" ] && kill "$program_pid" 2>/dev/null && wait "$program_pid" 2>/dev/null
    [ -d "$WINEPREFIX" ] && wineserver -k 2>/dev/null
    stop_pulse -TERM
    rm -rf "$work"
}
trap cleanup EXIT

FAILURES=0
check() {
    local what=$1
    shift
    if "$@"; then
        echo "ok: $what"
    else
        echo "FAILED: $what"
        FAILURES=$((FAILURES + 1))
    fi
}

# wait_for <seconds> <command...>: until the command succeeds; fails when the time is up.
wait_for() {
    local deadline=$((SECONDS + $1))
    shift
    until "$@" >/dev/null 2>&1; do
        [ $SECONDS -ge $deadline ] && return 1
        sleep 0.1
    done
}

# A sound server whose sink plays into nothing, and whose monitor hears everything played.
start_pulse() {
    mkdir -p "$work/pulse"
    HOME="$work/pulse" XDG_RUNTIME_DIR="$work/pulse" PULSE_RUNTIME_PATH="$work/pulse" \
        PULSE_STATE_PATH="$work/pulse" pulseaudio -n --daemonize=no --exit-idle-time=-1 --use-pid-file=no \
        -L "module-native-protocol-unix auth-anonymous=1 socket=$work/pulse/native" \
        -L "module-null-sink sink_name=kv rate=48000 channels=2" >"$work/pulse.log" 2>&1 &
    pulse_pid=$!
    export PULSE_SERVER="unix:$work/pulse/native"
    wait_for 20 pactl info
}

# start_program <name> <seconds>: play_tone in the background, its output in $work/<name>.out/.err.
start_program() {
    wine "$program" "$2" >"$work/$1.out" 2>"$work/$1.err" &
    program_pid=$!
}

# end_program <name> <seconds>: waits for the program; fails if it has to be killed or exits
# otherwise than with 0. Shows what it said.
end_program() {
    local deadline=$((SECONDS + $2)) status
    while kill -0 "$program_pid" 2>/dev/null && [ $SECONDS -lt $deadline ]; do sleep 0.1; done
    if kill -0 "$program_pid" 2>/dev/null; then
        kill "$program_pid" 2>/dev/null
        echo "  (still running after $2 s)"
    fi
    wait "$program_pid"
    status=$?
    program_pid=
    sed "s/\r\$//; s/^/  $1: /" "$work/$1.out" "$work/$1.err"
    [ "$status" -eq 0 ]
}

# A Windows program ends its lines with CR LF.
said() { tr -d '\r' <"$work/$1.out" | grep -qx "$2"; }
said_nothing() { [ ! -s "$work/$1.err" ]; }

# level_near <raw recording> <rms> <dB>: the recording's RMS is within so many dB of the level.
stat_of() { sox -t raw -r 48000 -e signed -b 16 -c 1 "$1" -n stat 2>&1; }
level_near() {
    stat_of "$1" | awk -v want="$2" -v db="$3" '/RMS +amplitude/ { rms = $3 }
        END { if (rms <= 0) exit 1; d = 20 * log(rms / want) / log(10); exit !(d <= db && d >= -db) }'
}
# peak_frequency <raw recording>: the frequency of the strongest bin of the recording's power
# spectrum, summed over sox's 4096-sample blocks (bins 11.7 Hz apart at 48 kHz). A recording that
# loses or repeats a few milliseconds on a loaded machine breaks the wave's zero crossings, which
# sox's rough frequency counts, but leaves the tone's peak where it is.
peak_frequency() {
    sox -t raw -r 48000 -e signed -b 16 -c 1 "$1" -n stat -freq 2>&1 |
        awk 'NF == 2 && $1 ~ /^[0-9.]+$/ && $2 ~ /^[0-9.e+-]+$/ { power[$1] += $2 }
            END { for (f in power) if (power[f] > best) { best = power[f]; at = f }; if (best > 0) print at; else exit 1 }'
}
# frequency_near <raw recording> <hz>: the spectrum's peak is within 3 % of it (both bins beside a
# 440 Hz tone lie within 1.5 % of it; a semitone off is 6 %).
frequency_near() {
    local f
    f=$(peak_frequency "$1") && awk -v f="$f" -v want="$2" 'BEGIN { exit !(f >= want * 0.97 && f <= want * 1.03) }'
}

# --- a sound server: the tone is heard at the level played ---
check "a private sound server starts" start_pulse
# The prefix is made while the server is there, so that Wine finds its sound device.
timeout 120 wineboot -i >/dev/null 2>&1
wine reg add 'HKCU\Software\Wine\WineDbg' /v ShowCrashDialog /t REG_DWORD /d 0 /f >/dev/null 2>&1

start_program heard 5
check "the output plays" wait_for 30 said heard "state playing after .*"
# The first moments after opening may be lost on their way to the server: listen a second later.
sleep 1
timeout 1.5 parec -d kv.monitor --raw --format=s16le --rate=48000 --channels=1 >"$work/heard.raw" 2>/dev/null
sox -t raw -r 48000 -e signed -b 16 -c 1 "$work/heard.raw" -t raw "$work/heard-steady.raw" trim 0.25
stat_of "$work/heard-steady.raw" | grep -E "RMS +amplitude" | sed 's/^/  recorded: /'
echo "  recorded: spectrum's peak at $(peak_frequency "$work/heard-steady.raw") Hz"
# The tone's peak is 0.5, so its RMS 0.5/√2.
check "the tone is heard at the level played, within 3 dB" level_near "$work/heard-steady.raw" 0.35355 3
check "the tone is heard at 440 Hz" frequency_near "$work/heard-steady.raw" 440
check "the program ends by itself" end_program heard 30
check "and was playing to the end" said heard "ended playing"

# --- the server killed while the program plays: the device is lost mid-game ---
start_program lost 8
check "the output plays again" wait_for 30 said lost "state playing after .*"
sleep 1
stop_pulse -KILL
check "with its server killed, the program ends by itself" end_program lost 30
check "the output went silent" said lost "state silent after .*"
check "and ended silent" said lost "ended silent"

# --- no sound server at all, in a Wine started afresh ---
wineserver -k 2>/dev/null
export PULSE_SERVER="unix:$work/pulse/none"
start_program nothing 2
check "with no sound server, the program ends by itself" end_program nothing 30
check "the output went silent" said nothing "state silent after .*"
check "without ever playing" bash -c "! grep -q playing '$work/nothing.out'"
check "and said nothing about it" said_nothing nothing

[ "$FAILURES" -eq 0 ]
