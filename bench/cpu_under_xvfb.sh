#!/usr/bin/env bash
# The real program in a real X window (Xvfb): how many frames the window really shows, how evenly,
# and what that costs. For each case, over a number of seconds (10 unless given) after a few to
# settle:
#   frames shown   counted where they land, with the X DAMAGE extension (bench/frames_shown.cpp),
#                  as frames a second, intervals in ticks of 1/60 s and the longest gap
#   CPU            utime + stime from /proc/<pid>/stat as a share of one core, for the game and for
#                  the X server, which puts the frames on its screen, and their sum
#   memory         the game's resident memory at the end
# The cases:
#   still      the harbour left alone, 1024 × 768 screen, the window as the game sizes it
#   grip       the pointer circling in the window so the grip moves every tick, same window
#   grip_big   the same in a 3840 × 2100 window on a 3840 × 2160 screen
# and the budgets beside them: every changed frame shown (60 a second with the grip moving, at
# both sizes) with no gap over two ticks, a still harbour ≤ 15 % of one core for game + X, the grip
# moving ≤ 40 % at the 1024 × 768 screen's window.
#
#   bench/cpu_under_xvfb.sh [seconds [case...]]     (all three cases unless named)
#
# KELVARA_BUILD names the build folder whose game/ is measured (build by default; relative to the
# current folder). KELVARA_TOOLS names the build folder that holds bench/frames_shown (the same
# by default; the program is built there when missing), so another tree's game can be measured
# with this tree's instrument. The game runs from a copy of its folder, so the player's settings
# and cooler are never touched.
set -euo pipefail
root=$(cd "$(dirname "$(readlink -f "$0")")/.." && pwd)
build=$(realpath -m "${KELVARA_BUILD:-$root/build}")
tools=$(realpath -m "${KELVARA_TOOLS:-$build}")
seconds=${1:-10}
cases=("${@:2}")
[ ${#cases[@]} -gt 0 ] || cases=(still grip grip_big)
settle=3
game_dir=$build/game
frames_shown=$tools/bench/frames_shown
usage() { echo "usage: $0 [whole seconds [still|grip|grip_big...]]" >&2; exit 2; }
[[ $seconds =~ ^[0-9]+$ && $seconds -gt 0 ]] || usage
for c in "${cases[@]}"; do [[ $c =~ ^(still|grip|grip_big)$ ]] || usage; done
wanted() { [[ " ${cases[*]} " == *" $1 "* ]]; }
[ -x "$game_dir/kelvara" ] || { echo "no $game_dir/kelvara: build the game first" >&2; exit 1; }
if [ ! -x "$frames_shown" ]; then
    cmake --build "$tools" --target frames_shown >/dev/null 2>&1 || {
        echo "no $frames_shown, and it could not be built there: set KELVARA_TOOLS to a build folder" \
             "of this tree (cmake --build <folder> --target frames_shown)" >&2
        exit 1
    }
fi

work=$(mktemp -d)
game_pid='' xvfb_pid='' meter_pid=''
stop() {
    local pid
    for pid in "$meter_pid" "$game_pid" "$xvfb_pid"; do
        [ -n "$pid" ] && kill "$pid" 2>/dev/null && { wait "$pid" 2>/dev/null || true; }
    done
    meter_pid='' game_pid='' xvfb_pid=''
}
trap 'stop; rm -rf "$work"' EXIT
trap 'exit 130' INT TERM HUP  # through the EXIT trap, so nothing is left running

# start <screen WxHxD>: a private X server on a free display and the game from a fresh copy of its
# folder; sets window to the game's window once it is there.
start() {
    local fifo=$work/display display folder
    folder=$(mktemp -d -p "$work")
    cp -r "$game_dir/kelvara" "$game_dir/res" "$folder/"
    [ -d "$game_dir/sound" ] && cp -r "$game_dir/sound" "$folder/"
    if [ -d "$game_dir/background" ]; then cp -r "$game_dir/background" "$folder/"; else mkdir "$folder/background"; fi
    rm -f "$fifo"
    mkfifo "$fifo"
    Xvfb -displayfd 3 -screen 0 "$1" -nolisten tcp 3>"$fifo" >/dev/null 2>&1 &
    xvfb_pid=$!
    read -r -t 20 display <"$fifo" || { echo "Xvfb did not start" >&2; exit 1; }
    export DISPLAY=":$display"
    "$folder/kelvara" >/dev/null 2>&1 &
    game_pid=$!
    local deadline=$((SECONDS + 20))
    window=
    until window=$(xdotool search --name '^Kelvara Ver1\.00$' 2>/dev/null | head -n 1) && [ -n "$window" ]; do
        [ $SECONDS -ge $deadline ] && { echo "the game's window did not appear" >&2; exit 1; }
        kill -0 "$game_pid" 2>/dev/null || { echo "the game exited at start" >&2; exit 1; }
        sleep 0.2
    done
}

geometry() { xdotool getwindowgeometry "$window" 2>/dev/null | awk '/Geometry/ { print $2 }'; }

# resize <W> <H>: the window at the screen's corner and of that size (no window manager, so the
# request is carried out as made; GTK follows the new size).
resize() {
    xdotool windowmove "$window" 0 0 windowsize "$window" "$1" "$2"
    local deadline=$((SECONDS + 10))
    until [ "$(geometry)" = "$1x$2" ]; do
        [ $SECONDS -ge $deadline ] && { echo "the window stayed $(geometry), not $1x$2" >&2; exit 1; }
        sleep 0.2
    done
}

ticks() { awk '{ print $14 + $15 }' "/proc/$1/stat"; }  # utime + stime, in clock ticks
hz=$(getconf CLK_TCK)
summary=()

# measure <case> <still|grip> <what it is> <CPU budget, % of one core, or ->
measure() {
    local name=$1 mode=$2 what=$3 cpu_budget=$4 out=$work/$1.txt
    kill -0 "$game_pid" 2>/dev/null || { echo "the game has exited" >&2; exit 1; }
    local game0 xvfb0 t0 game1 xvfb1 t1 rss
    game0=$(ticks "$game_pid") xvfb0=$(ticks "$xvfb_pid") t0=$(date +%s.%N)
    timeout $((seconds + 15)) "$frames_shown" "$window" "$seconds" "$mode" >"$out" &
    meter_pid=$!
    wait "$meter_pid" || { meter_pid=; echo "frames_shown failed in case $name" >&2; exit 1; }
    meter_pid=
    kill -0 "$game_pid" 2>/dev/null || { echo "the game exited during case $name" >&2; exit 1; }
    game1=$(ticks "$game_pid") xvfb1=$(ticks "$xvfb_pid") t1=$(date +%s.%N)
    rss=$(awk '/^VmRSS:/ { printf "%.1f", $2 / 1024 }' "/proc/$game_pid/status")

    awk -v line="$work/line" -v name="$name" -v mode="$mode" -v what="$what" -v budget="$cpu_budget" \
               -v g="$((game1 - game0))" -v x="$((xvfb1 - xvfb0))" -v hz="$hz" -v t0="$t0" -v t1="$t1" \
               -v rss="$rss" '
        { v[$1] = $2 }
        END {
            wall = t1 - t0
            game = 100 * g / hz / wall; xs = 100 * x / hz / wall; sum = game + xs
            n = v["intervals_le_1.5_ticks"] + v["intervals_le_2.5_ticks"] + v["intervals_le_3.5_ticks"] + v["intervals_more"]
            if (n == 0) n = 1
            printf "%s, window %s, %.1f s\n", what, v["window"], v["seconds"]
            # With the grip moving every tick, every frame changes: all 60 must be shown, and a
            # gap of two ticks (one frame missed) is the most allowed; half-tick bounds absorb the
            # jitter of when a frame is seen.
            if (mode == "grip") {
                shown_verdict = v["frames_per_second"] >= 59.5 ? "meets" : "MISSES"
                gap_verdict = v["longest_gap_ticks"] <= 2.5 ? "meets" : "MISSES"
                shown_budget = "budget 60 a second"
                gap_budget = "budget ≤ 2 ticks"
            } else {
                shown_verdict = gap_verdict = ""
                shown_budget = "every changed frame"
                gap_budget = ""
            }
            printf "  frames shown   %6.1f a second (%d)         %-22s %s\n", v["frames_per_second"], v["frames"], shown_budget, shown_verdict
            printf "  intervals      ≤ 1.5 ticks %3.0f %%, ≤ 2.5 %3.0f %%, ≤ 3.5 %3.0f %%, more %3.0f %% (%d under half a tick)\n",
                100 * v["intervals_le_1.5_ticks"] / n, 100 * v["intervals_le_2.5_ticks"] / n,
                100 * v["intervals_le_3.5_ticks"] / n, 100 * v["intervals_more"] / n, v["intervals_le_0.5_ticks"]
            printf "  longest gap    %6.2f ticks (%.1f ms)       %-22s %s\n", v["longest_gap_ticks"], v["longest_gap_ms"], gap_budget, gap_verdict
            printf "  game CPU       %6.1f %% of one core\n", game
            printf "  X server CPU   %6.1f %% of one core\n", xs
            if (budget != "-")
                printf "  game + X       %6.1f %%                     %-22s %s\n", sum, "budget ≤ " budget " %", (sum <= budget ? "meets" : "MISSES")
            else
                printf "  game + X       %6.1f %%\n", sum
            printf "  game resident  %6.1f MB\n\n", rss
            printf "%-9s %-10s %6.1f %5d %5d %5d %5d %7.2f %6.1f %6.1f %6.1f %6.1f\n", name, v["window"],
                v["frames_per_second"], v["intervals_le_1.5_ticks"], v["intervals_le_2.5_ticks"],
                v["intervals_le_3.5_ticks"], v["intervals_more"], v["longest_gap_ticks"], game, xs, sum, rss > line
        }' "$out"
    summary+=("$(cat "$work/line")")
}

if wanted still || wanted grip; then
    start 1024x768x24
    sleep "$settle"  # start-up and the first frames
    wanted still && measure still still "still harbour, 1024 × 768 screen" 15
    wanted grip && measure grip grip "grip moving every tick, 1024 × 768 screen" 40
    stop
fi
if wanted grip_big; then
    start 3840x2160x24
    resize 3840 2100
    sleep "$settle"
    measure grip_big grip "grip moving every tick, 3840 × 2160 screen" -
    stop
fi

# Other work on the machine takes cores from the game and the server: the load says how much.
echo "load average at the end: $(cut -d ' ' -f 1-3 /proc/loadavg)"
echo "Summary (frames a second, intervals in ticks ≤1.5 ≤2.5 ≤3.5 more, longest gap in ticks, CPU % of one core, MB):"
printf '  %-9s %-10s %6s %5s %5s %5s %5s %7s %6s %6s %6s %6s\n' \
    case window fps '≤1.5' '≤2.5' '≤3.5' more gap game X sum rss
printf '%s\n' "${summary[@]}" | sed 's/^/  /'
