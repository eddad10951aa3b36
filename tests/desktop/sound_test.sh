#!/usr/bin/env bash
# The game heard through a real sound server: a private PulseAudio with a null sink, whose monitor
# is recorded and measured. Winding the reel is clearly louder than the harbour alone, "効果音" off
# is silence, and with no sound server at all the game plays and ends as always, saying nothing.
set -uo pipefail
here=$(dirname "$(readlink -f "$0")")
source "$here/desktop_lib.sh"
game_build=$1
work=$(mktemp -d)
pulse_pid=

stop_pulse() {
    [ -n "$pulse_pid" ] && kill "$pulse_pid" 2>/dev/null && wait "$pulse_pid" 2>/dev/null
    pulse_pid=
}
trap 'end_desktop; stop_pulse; rm -rf "$work"' EXIT

# A sound server of this test's own, whatever the machine has: its sink plays into nothing, and
# its monitor hears everything played.
start_pulse() {
    mkdir -p "$work/pulse"
    export PULSE_RUNTIME_PATH="$work/pulse" PULSE_STATE_PATH="$work/pulse" PULSE_SERVER="unix:$work/pulse/native"
    pulseaudio -n --daemonize=no --exit-idle-time=-1 --use-pid-file=no \
        -L "module-null-sink sink_name=kv rate=48000 channels=2" \
        -L "module-native-protocol-unix auth-anonymous=1 socket=$work/pulse/native" \
        >"$work/pulse.log" 2>&1 &
    pulse_pid=$!
    wait_for 20 pactl info
}

# level <seconds>: the RMS level (0..1) of what the server played over the next seconds.
level() {
    local raw="$work/recorded.raw"
    timeout "$1" parec -d kv.monitor --raw --format=s16le --rate=48000 --channels=1 >"$raw" 2>/dev/null
    sox -t raw -r 48000 -e signed -b 16 -c 1 "$raw" -n stat 2>&1 | awk '/RMS +amplitude/ { print $3 }'
}
louder() { awk -v a="$1" -v b="$2" -v f="$3" 'BEGIN { exit !(a > b * f) }'; }
below() { awk -v a="$1" -v b="$2" 'BEGIN { exit !(a < b) }'; }

start_x 1280x1024x24
check "a private sound server starts" start_pulse

# game_stream: the game plays into the server (its stream is connected).
game_stream() { [ -n "$(pactl list short sink-inputs 2>/dev/null)" ]; }

folder=$(new_game_folder "$game_build")
start_program "$folder/kelvara" "$folder/stderr"
check "the game plays into the sound server" wait_for 20 game_stream

harbour=$(level 2)
echo "the harbour alone: RMS $harbour"
check "the harbour is heard" louder "$harbour" 0.0005 1

# Let line out for a while (held as long as a player would), then wind it in fast while listening.
xdotool mousedown 1
sleep 3
xdotool mouseup 1
xdotool mousedown 3
winding=$(level 1.2)
xdotool mouseup 3
echo "winding the reel: RMS $winding"
check "winding the reel is clearly louder than standing still" louder "$winding" "$harbour" 2

# "効果音" is the third item under "オプション".
check "\"効果音\" is chosen from the menu" choose_item オプション 2
xdotool mousedown 1
muted=$(level 1.5)
xdotool mouseup 1
echo "sound effects off, letting line out: RMS $muted"
check "sound effects off is near silence" below "$muted" 0.001

hold_key Escape
wait_exit "$pid" 10
check "Escape ends the game with status 0" test "$EXIT_STATUS" = 0
check "the option is saved off" grep -qx 'sound_flag=0' "$folder/kelvara.ini"
rm -rf "$folder"

# --- no sound server at all: the same game, silently ---
stop_pulse
folder=$(new_game_folder "$game_build")
PULSE_SERVER="unix:$work/none" start_program "$folder/kelvara" "$folder/stderr"
readout="200x45+10+$((HEIGHT - 750 + 85))"
shoot "$work/standing.png"
# Played on: the left button lets line out, as the sinker readout shows.
xdotool mousedown 1
check "without a sound server the game plays" wait_for 10 screen_region_differs "$work/standing.png" "$readout"
xdotool mouseup 1
end_with_escape
check "and nothing is said about sound" bash -c "! grep -qiE 'sound|audio|alsa|pulse|sdl' '$folder/stderr'"
[ -s "$folder/stderr" ] && sed 's/^/  stderr: /' "$folder/stderr"
rm -rf "$folder"
[ "$FAILURES" -eq 0 ]
