#!/usr/bin/env bash
# The game heard through Wine's PulseAudio driver: a private sound server with a null sink, whose
# monitor is recorded and measured. The harbour is heard, winding the reel is clearly louder; with no
# sound server at all the game plays and ends as always.
#
#   sound_test.sh <game folder>
set -uo pipefail
here=$(dirname "$(readlink -f "$0")")
source "$here/desktop_lib.sh"
game=$1
join_session

# A sound server of this test's own, whatever the machine has: its sink plays into nothing, and its
# monitor hears everything played. Only this test's commands and game are told of it.
pulse_pid=
stop_pulse() {
    [ -n "$pulse_pid" ] && kill "$pulse_pid" 2>/dev/null && wait "$pulse_pid" 2>/dev/null
    pulse_pid=
}
trap 'stop_pulse; end_test' EXIT
pulse="$TEST_WORK/pulse"
mkdir -p "$pulse"
pulse_env=(PULSE_RUNTIME_PATH="$pulse" PULSE_STATE_PATH="$pulse" PULSE_SERVER="unix:$pulse/native")
env "${pulse_env[@]}" pulseaudio -n --daemonize=no --exit-idle-time=-1 --use-pid-file=no \
    -L "module-null-sink sink_name=kv rate=48000 channels=2" \
    -L "module-native-protocol-unix auth-anonymous=1 socket=$pulse/native" >"$TEST_WORK/pulse.log" 2>&1 &
pulse_pid=$!
check "a private sound server starts" wait_for 20 env "${pulse_env[@]}" pactl info

# game_stream: the game plays into the server (its stream is connected).
game_stream() { [ -n "$(env "${pulse_env[@]}" pactl list short sink-inputs 2>/dev/null)" ]; }
# level <seconds>: the RMS level (0..1) of what the server played over the next seconds.
level() {
    timeout "$1" env "${pulse_env[@]}" parec -d kv.monitor --raw --format=s16le --rate=48000 --channels=1 \
        >"$TEST_WORK/recorded.raw" 2>/dev/null
    sox -t raw -r 48000 -e signed -b 16 -c 1 "$TEST_WORK/recorded.raw" -n stat 2>&1 |
        awk '/RMS +amplitude/ { print $3 }'
}
louder() { awk -v a="$1" -v b="$2" -v f="$3" 'BEGIN { exit !(a > b * f) }'; }

folder=$(new_game_folder "$game")
start_game "$folder" "${pulse_env[@]}"
check "the game plays into the sound server" wait_for 20 game_stream
harbour=$(level 2)
echo "the harbour alone: RMS $harbour"
# A null sink gives exact silence: anything above the last bit is the game's.
check "the harbour is heard" louder "${harbour:-0}" 0.0005 1

# Line let out for a while, as a player would, then wound in while listening.
xdotool mousemove $((PICTURE_X + 400)) $((PICTURE_Y + 400)) mousedown 1
sleep 3
xdotool mouseup 1 mousedown 3
winding=$(level 1.2)
xdotool mouseup 3
echo "winding the reel: RMS $winding"
check "winding the reel is clearly louder than the harbour" louder "${winding:-0}" "${harbour:-0}" 2
park_pointer
end_with_escape
stop_pulse

# --- no sound server at all: the same game, silently ---
folder=$(new_game_folder "$game")
start_game "$folder" PULSE_SERVER="unix:$TEST_WORK/no-server"
shoot "$TEST_WORK/standing.png"
# Played on: the left button lets line out, as the sinker readout shows.
xdotool mousemove $((PICTURE_X + 400)) $((PICTURE_Y + 400)) mousedown 1
check "without a sound server the game plays on" \
    wait_for 10 screen_differs "$TEST_WORK/standing.png" "$(picture_region 200x45+10+85)"
xdotool mouseup 1
park_pointer
end_with_escape

finish
