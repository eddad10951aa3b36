#!/usr/bin/env bash
# The Windows build's benchmark (bench_windows.exe, bench/windows/windows_bench.cpp) under Wine,
# beside the Linux benchmarks of the same work, in turns, so that both see the machine as it is in
# the same minutes:
#   frame                one busy fishing tick drawn by the game's painter (Linux: bench_frame's frame)
#   present/W×H          the whole frame scaled into a W × H picture (Linux: bench_present's present)
#   present_window/W×H   the same, then copied whole to a real window with BitBlt (Windows only)
# Each turn runs bench_windows once (9 rounds a case), then bench_frame's frame and bench_present's
# present once (5 repetitions each); the summary gives each case's medians, one a turn, as a range.
# Wine runs in a session of its own: a prefix, an X server of 1920 × 1600 (the biggest window is
# 1600 × 1500) with no window manager, and a wineserver, all ended at the end.
#
#   bench/windows/run.sh [turns]      (3 unless given)
#
# KELVARA_BUILD and KELVARA_WINDOWS_BUILD name the Linux and Windows build folders (build and
# build-windows by default; the Windows one as scripts/windows.sh made it). The programs are built
# there first; the Windows folder is configured with its benchmarks for that.
set -euo pipefail
cd "$(dirname "$(readlink -f "$0")")/../.."
build=${KELVARA_BUILD:-build}
windows_build=${KELVARA_WINDOWS_BUILD:-build-windows}
turns=${1:-3}
[[ $turns =~ ^[0-9]+$ && $turns -gt 0 ]] || { echo "usage: $0 [turns]" >&2; exit 2; }
[ -f "$windows_build/CMakeCache.txt" ] ||
    { echo "no $windows_build: make the Windows build first (scripts/windows.sh --no-tests)" >&2; exit 1; }

cmake -S . -B "$build" -DKELVARA_TESTS=ON >/dev/null
cmake --build "$build" -j"$(nproc)" --target game bench_frame bench_present
cmake -S . -B "$windows_build" -DKELVARA_TESTS=ON >/dev/null
cmake --build "$windows_build" -j"$(nproc)" --target bench_windows

work=$(mktemp -d)
xvfb_pid='' server_pid=''
stop() {
    if [ -n "$server_pid" ]; then
        wineserver -k >/dev/null 2>&1 || true
        kill "$server_pid" 2>/dev/null || true
        wait "$server_pid" 2>/dev/null || true
    fi
    [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null && { wait "$xvfb_pid" 2>/dev/null || true; }
    server_pid='' xvfb_pid=''
}
trap 'stop; rm -rf "$work"' EXIT
trap 'exit 130' INT TERM HUP  # through the EXIT trap, so nothing is left running

mkfifo "$work/display"
Xvfb -displayfd 3 -screen 0 1920x1600x24 -nolisten tcp 3>"$work/display" >/dev/null 2>&1 &
xvfb_pid=$!
read -r -t 20 display <"$work/display" || { echo "Xvfb did not start" >&2; exit 1; }
export DISPLAY=":$display" WINEPREFIX=$work/prefix WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml=;winealsa.drv=d"
mkdir -p "$WINEPREFIX"
wineserver -f -p >/dev/null 2>&1 &
server_pid=$!
wineboot -i >/dev/null 2>&1

# median <file> <case>: the median a turn's output gives a case, in ms.
windows_median() { awk -v c="$2" '$1 == c { print $2 }' "$1"; }
linux_median() {  # Google Benchmark's CSV: "name",iterations,real_time,cpu_time,time_unit,...
    awk -F, -v c="$2" '{ name = $1; gsub(/"/, "", name) }
        name ~ "^" c "/.*_median$" { print ($5 == "ms" ? $3 : $3 / 1000) }' "$1"
}

cases=(frame present/734x688 present/800x750 present/1600x1500
       present_window/734x688 present_window/800x750 present_window/1600x1500)
declare -A on_windows on_linux
for turn in $(seq "$turns"); do
    echo "Turn $turn of $turns"
    wine "$windows_build/bench/windows/bench_windows.exe" 9 | tr -d '\r' | tee "$work/windows.txt"
    "$build/bench/bench_frame" --benchmark_filter='^frame/' --benchmark_format=csv >"$work/linux.csv" 2>/dev/null
    "$build/bench/bench_present" --benchmark_filter='^present/(734/688|800/750|1600/1500)/' \
        --benchmark_format=csv 2>/dev/null | tail -n +2 >>"$work/linux.csv"
    for c in "${cases[@]}"; do
        on_windows[$c]+=" $(windows_median "$work/windows.txt" "$c")"
        [[ $c == present_window/* ]] && continue
        on_linux[$c]+=" $(linux_median "$work/linux.csv" "${c/x//}")"
    done
    grep '_median' "$work/linux.csv" | awk -F, '{ printf "  Linux %-60s %8.3f %s\n", $1, $3, $5 }'
done

range() { tr ' ' '\n' | grep . | sort -g | awk 'NR == 1 { lo = $1 } { hi = $1 } END { printf "%.3f-%.3f", lo, hi }'; }
echo
echo "Medians over $turns turns, ms (load average at the end: $(cut -d ' ' -f 1-3 /proc/loadavg)):"
printf '  %-26s %-18s %-18s\n' case 'Windows (Wine)' Linux
for c in "${cases[@]}"; do
    linux=—
    [ -n "${on_linux[$c]:-}" ] && linux=$(range <<<"${on_linux[$c]}")
    printf '  %-26s %-18s %-18s\n' "$c" "$(range <<<"${on_windows[$c]}")" "$linux"
done
