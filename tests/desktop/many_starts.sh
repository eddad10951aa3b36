#!/usr/bin/env bash
# Starts the game many times in a row on a private X server, each start to its first drawn frame and
# then ended with Escape, and counts those that did not end cleanly (a crash at start comes back
# here, not once a run). Not part of the suite: a tool for a fault that shows once in a hundred.
#
#   tests/desktop/many_starts.sh build/game 500 en_US.UTF-8     # 500 starts in English
set -uo pipefail
here=$(dirname "$(readlink -f "$0")")
source "$here/desktop_lib.sh"
game_build=$1
count=${2:-100}
locale=${3:-en_US.UTF-8}
trap 'end_desktop' EXIT

start_x 1024x768x24
folder=$(new_game_folder "$game_build")
cp "$game_build"/background/* "$folder/background/"
failed=0
for ((i = 1; i <= count; ++i)); do
    : >"$folder/stderr"
    LANG=$locale "$folder/kelvara" 2>"$folder/stderr" &
    pid=$!
    if wait_for 30 game_window && wait_for 15 screen_pixel_brighter 3 3 100; then
        xdotool keydown Escape
        wait_exit "$pid" 10
        xdotool keyup Escape
    else
        wait_exit "$pid" 5
        [ "$EXIT_STATUS" = 0 ] && EXIT_STATUS=no-window
    fi
    if [ "$EXIT_STATUS" != 0 ]; then
        failed=$((failed + 1))
        echo "start $i: ended with $EXIT_STATUS" >&2
        cat "$folder/stderr" >&2
    fi
done
rm -rf "$folder"
echo "$count starts in $locale, $failed did not end cleanly"
[ "$failed" -eq 0 ]
