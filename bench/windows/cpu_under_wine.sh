#!/usr/bin/env bash
# The Windows program under Wine in a real X window (Xvfb): how many frames the window really shows,
# how evenly, and what that costs, as bench/cpu_under_xvfb.sh measures the Linux program. For each
# case, over a number of seconds (10 unless given) after a few to settle:
#   frames shown   counted where they land, with the X DAMAGE extension (bench/frames_shown.cpp of
#                  the Linux build), as frames a second, intervals in ticks of 1/60 s and the
#                  longest gap
#   CPU            utime + stime from /proc/<pid>/stat as a share of one core: the game (the Wine
#                  process that runs kelvara.exe), the wineserver, which carries every message,
#                  timer and wait of the game, the rest of the session's Wine processes (explorer,
#                  services), the X server, and their sum
#   memory         the game's resident memory at the end
# The cases:
#   still      the harbour left alone, 1024 × 768 screen, the window as the game sizes it
#   grip       the pointer circling in the window so the grip moves every tick, same window
# and the budget beside them: every changed frame shown (60 a second with the grip moving) with no
# gap over two ticks. The session is a private one: its own Wine prefix, X server (no window
# manager, as for the Linux program) and wineserver, all ended when it ends.
#
#   bench/windows/cpu_under_wine.sh [seconds [case...]]     (both cases unless named)
#
# KELVARA_WINDOWS_BUILD names the Windows build folder whose game/ is measured (build-windows by
# default; relative to the current folder). KELVARA_TOOLS names the Linux build folder that holds
# bench/frames_shown (build by default; the program is built there when missing). The game runs
# from a copy of its folder, so the player's settings and cooler are never touched.
set -euo pipefail
root=$(cd "$(dirname "$(readlink -f "$0")")/../.." && pwd)
build=$(realpath -m "${KELVARA_WINDOWS_BUILD:-$root/build-windows}")
tools=$(realpath -m "${KELVARA_TOOLS:-$root/build}")
seconds=${1:-10}
cases=("${@:2}")
[ ${#cases[@]} -gt 0 ] || cases=(still grip)
settle=5  # Wine's start-up, the game's and its first frames
game_dir=$build/game
frames_shown=$tools/bench/frames_shown
usage() { echo "usage: $0 [whole seconds [still|grip...]]" >&2; exit 2; }
[[ $seconds =~ ^[0-9]+$ && $seconds -gt 0 ]] || usage
for c in "${cases[@]}"; do [[ $c =~ ^(still|grip)$ ]] || usage; done
wanted() { [[ " ${cases[*]} " == *" $1 "* ]]; }
[ -f "$game_dir/kelvara.exe" ] || { echo "no $game_dir/kelvara.exe: build it first (scripts/windows.sh --no-tests)" >&2; exit 1; }
if [ ! -x "$frames_shown" ]; then
    cmake --build "$tools" --target frames_shown >/dev/null 2>&1 || {
        echo "no $frames_shown, and it could not be built there: set KELVARA_TOOLS to a Linux build" \
             "folder of this tree (cmake --build <folder> --target frames_shown)" >&2
        exit 1
    }
fi

work=$(mktemp -d)
game_pid='' xvfb_pid='' server_pid='' meter_pid=''
stop() {
    local pid
    for pid in "$meter_pid" "$game_pid"; do
        [ -n "$pid" ] && kill "$pid" 2>/dev/null && { wait "$pid" 2>/dev/null || true; }
    done
    # The session's other Wine processes (explorer, services) end with their wineserver.
    if [ -n "$server_pid" ]; then
        wineserver -k >/dev/null 2>&1 || true
        kill "$server_pid" 2>/dev/null || true
        wait "$server_pid" 2>/dev/null || true
    fi
    [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null && { wait "$xvfb_pid" 2>/dev/null || true; }
    meter_pid='' game_pid='' server_pid='' xvfb_pid=''
}
trap 'stop; rm -rf "$work"' EXIT
trap 'exit 130' INT TERM HUP  # through the EXIT trap, so nothing is left running

# A Wine of its own: prefix, Japanese locale (made privately, as the Windows tests make it), no
# Mono or Gecko prompt, no ALSA (there is no sound device to play to), no debugger on a crash.
export WINEPREFIX=$work/prefix WINEDEBUG=${WINEDEBUG:--all} WINEDLLOVERRIDES="mscoree,mshtml=;winealsa.drv=d"
mkdir -p "$work/locale"
localedef -i ja_JP -f UTF-8 "$work/locale/ja_JP.UTF-8" >/dev/null 2>&1 || true
export LOCPATH=$work/locale LANG=ja_JP.UTF-8
unset LC_ALL LANGUAGE

# start <screen WxHxD>: a private X server on a free display, the session's wineserver and prefix,
# and the game from a fresh copy of its folder; sets window to the game's window once it is there.
start() {
    local fifo=$work/display display folder
    folder=$(mktemp -d -p "$work")
    cp -r "$game_dir/." "$folder/"
    rm -f "$fifo"
    mkfifo "$fifo"
    Xvfb -displayfd 3 -screen 0 "$1" -nolisten tcp 3>"$fifo" >/dev/null 2>&1 &
    xvfb_pid=$!
    read -r -t 20 display <"$fifo" || { echo "Xvfb did not start" >&2; exit 1; }
    export DISPLAY=":$display"
    mkdir -p "$WINEPREFIX"
    wineserver -f -p >/dev/null 2>&1 &
    server_pid=$!
    wineboot -i >/dev/null 2>&1
    wine reg add 'HKCU\Software\Wine\WineDbg' /v ShowCrashDialog /t REG_DWORD /d 0 /f >/dev/null 2>&1
    (cd "$folder" && exec wine ./kelvara.exe) >"$work/game.log" 2>&1 &
    game_pid=$!
    local deadline=$((SECONDS + 60))
    window=
    until window=$(xdotool search --name '^Kelvara Ver1\.00$' 2>/dev/null | head -n 1) && [ -n "$window" ]; do
        [ $SECONDS -ge $deadline ] && { echo "the game's window did not appear" >&2; exit 1; }
        kill -0 "$game_pid" 2>/dev/null || { echo "the game exited at start" >&2; cat "$work/game.log" >&2; exit 1; }
        sleep 0.2
    done
    # wine hands the program on to the loader by exec, so the process started is the game's.
    grep -q 'kelvara\.exe' "/proc/$game_pid/cmdline" ||
        { echo "process $game_pid is not the game: $(tr '\0' ' ' <"/proc/$game_pid/cmdline")" >&2; exit 1; }
}

ticks() { awk '{ print $14 + $15 }' "/proc/$1/stat"; }  # utime + stime, in clock ticks
# The session's Wine processes other than the game and the wineserver: those started with its
# prefix, less the X server, which was too.
others() {
    local file pid sum=0 t
    while IFS= read -r -d '' file; do
        pid=${file#/proc/} pid=${pid%/environ}
        case $pid in "$game_pid" | "$server_pid" | "$xvfb_pid") continue ;; esac
        t=$(ticks "$pid" 2>/dev/null) || continue
        sum=$((sum + t))
    done < <(grep -lZszFx "WINEPREFIX=$WINEPREFIX" /proc/[0-9]*/environ)
    echo "$sum"
}
hz=$(getconf CLK_TCK)
summary=()

# measure <case> <still|grip> <what it is>
measure() {
    local name=$1 mode=$2 what=$3 out=$work/$1.txt
    kill -0 "$game_pid" 2>/dev/null || { echo "the game has exited" >&2; exit 1; }
    local game0 server0 others0 xvfb0 t0 game1 server1 others1 xvfb1 t1 rss
    game0=$(ticks "$game_pid") server0=$(ticks "$server_pid") others0=$(others) xvfb0=$(ticks "$xvfb_pid")
    t0=$(date +%s.%N)
    timeout $((seconds + 15)) "$frames_shown" "$window" "$seconds" "$mode" >"$out" &
    meter_pid=$!
    wait "$meter_pid" || { meter_pid=; echo "frames_shown failed in case $name" >&2; exit 1; }
    meter_pid=
    kill -0 "$game_pid" 2>/dev/null || { echo "the game exited during case $name" >&2; exit 1; }
    game1=$(ticks "$game_pid") server1=$(ticks "$server_pid") others1=$(others) xvfb1=$(ticks "$xvfb_pid")
    t1=$(date +%s.%N)
    rss=$(awk '/^VmRSS:/ { printf "%.1f", $2 / 1024 }' "/proc/$game_pid/status")

    awk -v line="$work/line" -v name="$name" -v mode="$mode" -v what="$what" \
        -v g="$((game1 - game0))" -v s="$((server1 - server0))" -v o="$((others1 - others0))" \
        -v x="$((xvfb1 - xvfb0))" -v hz="$hz" -v t0="$t0" -v t1="$t1" -v rss="$rss" '
        { v[$1] = $2 }
        END {
            wall = t1 - t0
            game = 100 * g / hz / wall; ws = 100 * s / hz / wall; rest = 100 * o / hz / wall
            xs = 100 * x / hz / wall; sum = game + ws + rest + xs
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
            printf "  wineserver CPU %6.1f %% of one core\n", ws
            printf "  other Wine     %6.1f %% of one core\n", rest
            printf "  X server CPU   %6.1f %% of one core\n", xs
            printf "  all            %6.1f %%\n", sum
            printf "  game resident  %6.1f MB\n\n", rss
            printf "%-6s %-9s %6.1f %5d %5d %5d %5d %7.2f %6.1f %6.1f %6.1f %6.1f %6.1f %6.1f\n", name, v["window"],
                v["frames_per_second"], v["intervals_le_1.5_ticks"], v["intervals_le_2.5_ticks"],
                v["intervals_le_3.5_ticks"], v["intervals_more"], v["longest_gap_ticks"], game, ws, rest, xs,
                sum, rss > line
        }' "$out"
    summary+=("$(cat "$work/line")")
}

start 1024x768x24
sleep "$settle"
wanted still && measure still still "still harbour, 1024 × 768 screen"
wanted grip && measure grip grip "grip moving every tick, 1024 × 768 screen"
stop

# Other work on the machine takes cores from the game and the servers: the load says how much.
echo "load average at the end: $(cut -d ' ' -f 1-3 /proc/loadavg)"
echo "Summary (frames a second, intervals in ticks ≤1.5 ≤2.5 ≤3.5 more, longest gap in ticks," \
     "CPU % of one core: game, wineserver, other Wine, X, sum; MB):"
printf '  %-6s %-9s %6s %5s %5s %5s %5s %7s %6s %6s %6s %6s %6s %6s\n' \
    case window fps '≤1.5' '≤2.5' '≤3.5' more gap game wsrv wine X sum rss
printf '%s\n' "${summary[@]}" | sed 's/^/  /'
