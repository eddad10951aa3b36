#!/usr/bin/env bash
# The real program's CPU use while it fishes at 60 frames a second in a real X window (Xvfb):
# utime + stime from /proc/<pid>/stat over a number of seconds (10 unless given), after a few
# seconds to settle, as a share of one core; the X server's share too, since it puts the frames on
# its screen, and the game's resident memory at the end.
#
#   bench/cpu_under_xvfb.sh [seconds]      (KELVARA_BUILD names the build folder, build by default)
#
# The game runs from a copy of its folder, so the player's settings and cooler are never touched.
set -euo pipefail
cd "$(dirname "$(readlink -f "$0")")/.."
build=${KELVARA_BUILD:-build}
seconds=${1:-10}
game_dir=$build/game
[ -x "$game_dir/kelvara" ] || { echo "no $game_dir/kelvara: build the game first" >&2; exit 1; }

folder=$(mktemp -d)
game_pid= xvfb_pid=
cleanup() {
    [ -n "$game_pid" ] && kill "$game_pid" 2>/dev/null && { wait "$game_pid" 2>/dev/null || true; }
    [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null && { wait "$xvfb_pid" 2>/dev/null || true; }
    game_pid= xvfb_pid=
    rm -rf "$folder"
}
trap cleanup EXIT
cp -r "$game_dir/kelvara" "$game_dir/res" "$game_dir/background" "$folder/"

# A private X server on a free display; a 1024 × 768 screen gives the 734 × 688 window.
fifo=$folder/display
mkfifo "$fifo"
Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$fifo" >/dev/null 2>&1 &
xvfb_pid=$!
read -r -t 20 display <"$fifo" || { echo "Xvfb did not start" >&2; exit 1; }
export DISPLAY=":$display"

"$folder/kelvara" >/dev/null 2>&1 &
game_pid=$!
sleep 3  # start-up and the first frames

ticks() { awk '{ print $14 + $15 }' "/proc/$1/stat"; }  # utime + stime, in clock ticks
hz=$(getconf CLK_TCK)
game0=$(ticks "$game_pid") xvfb0=$(ticks "$xvfb_pid") t0=$(date +%s.%N)
sleep "$seconds"
game1=$(ticks "$game_pid") xvfb1=$(ticks "$xvfb_pid") t1=$(date +%s.%N)
rss=$(awk '/^VmRSS:/ { printf "%.1f", $2 / 1024 }' "/proc/$game_pid/status")
size=$(xdotool search --name '^Kelvara Ver1\.00$' getwindowgeometry 2>/dev/null |
       awk '/Geometry/ { print $2 }' | head -n 1 || true)

awk -v g="$((game1 - game0))" -v x="$((xvfb1 - xvfb0))" -v hz="$hz" -v t0="$t0" -v t1="$t1" \
    -v rss="$rss" -v size="${size:-?}" 'BEGIN {
    wall = t1 - t0
    printf "game CPU      %5.1f %% of one core over %.1f s (window %s)\n", 100 * g / hz / wall, wall, size
    printf "X server CPU  %5.1f %% of one core\n", 100 * x / hz / wall
    printf "game resident %5.1f MB\n", rss
}'
cleanup
trap - EXIT
