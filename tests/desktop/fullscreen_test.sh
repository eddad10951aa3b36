#!/usr/bin/env bash
# F11 under a real window manager: the game fills the screen with its picture letterboxed and the
# menu bar kept, F11 again gives the window back as it was, and Escape still ends the game.
set -uo pipefail
here=$(dirname "$(readlink -f "$0")")
source "$here/desktop_lib.sh"
game_build=$1
wm_pid=
trap 'end_desktop; [ -n "$wm_pid" ] && kill "$wm_pid" 2>/dev/null' EXIT

geometry() {
    eval "$(xdotool getwindowgeometry --shell "$window")"
    echo "${WIDTH}x${HEIGHT}"
}
is_size() { test "$(geometry)" = "$1"; }
not_black() { ! screen_pixel_near "$1" "$2" 0 0 0; }
wm_running() { xprop -root _NET_SUPPORTING_WM_CHECK | grep -q 'window id'; }

start_x 1280x1024x24
openbox --sm-disable >/dev/null 2>&1 &
wm_pid=$!
check "a window manager runs" wait_for 20 wm_running

folder=$(new_game_folder "$game_build")
cp "$game_build"/background/* "$folder/background/"
"$folder/kelvara" 2>"$folder/stderr" &
pid=$!
check "the window opens" wait_for 30 game_window
window=$(game_window)
check "the game draws" wait_for 15 screen_pixel_brighter 640 400 20
xdotool windowactivate --sync "$window" 2>/dev/null
windowed=$(geometry)
echo "windowed: $windowed"

xdotool key F11
check "F11 fills the screen" wait_for 10 is_size 1280x1024
eval "$(xdotool getwindowgeometry --shell "$window")"
check "the window sits at the screen's corner" test "$X" = 0 -a "$Y" = 0
# The picture is letterboxed below the menu bar: black bars left and right, the harbour between.
check "a black bar on the left" wait_for 10 screen_pixel_near 40 600 0 0 0
check "a black bar on the right" wait_for 10 screen_pixel_near 1240 600 0 0 0
check "the harbour in the middle" wait_for 10 screen_pixel_brighter 640 600 20
check "the menu bar is kept above it" not_black 40 8

xdotool key F11
check "F11 again restores the window" wait_for 10 is_size "$windowed"

xdotool mousemove --window "$window" 200 200
hold_key Escape
wait_exit "$pid" 10
check "Escape still ends the game with status 0" test "$EXIT_STATUS" = 0
rm -rf "$folder"
[ "$FAILURES" -eq 0 ]
