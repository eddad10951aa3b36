#!/usr/bin/env bash
# The real program in a real X window: its title and menu bar, the fishing spot drawn, and the ways
# it ends (Escape, the close box, no display at all).
set -uo pipefail
here=$(dirname "$(readlink -f "$0")")
source "$here/desktop_lib.sh"
game_build=$1
wm_close=$2

trap end_desktop EXIT
start_x 1280x1024x24

# --- the window, the menu bar and the fishing spot; Escape ends with 0 ---
folder=$(new_game_folder "$game_build")
convert -size 800x750 xc:'rgb(48,112,176)' "$folder/background/sea.jpg"
"$folder/kelvara" 2>"$folder/stderr" &
pid=$!
check "the window opens" wait_for 30 game_window
window=$(game_window)
check "the title is Kelvara Ver1.00" test "$(xdotool getwindowname "$window")" = "Kelvara Ver1.00"
check "the window has its icon" wait_for 10 bash -c "xprop -id $window WM_HINTS | grep -q 'bitmap id # to use for icon'"
eval "$(xdotool getwindowgeometry --shell "$window")"
menu_height=$((HEIGHT - 750))
check "the picture is 800 x 750 under a menu bar" test "$WIDTH" = 800 -a "$menu_height" -gt 10 -a "$menu_height" -lt 60
check "the menu bar is drawn above the picture" wait_for 10 screen_pixel_brighter 3 3 100
check "the fishing spot is drawn" wait_for 10 screen_pixel_near 100 $((menu_height + 600)) 48 112 176
xdotool mousemove --window "$window" 400 400
hold_key Escape
wait_exit "$pid" 10
check "Escape ends the game with status 0" test "$EXIT_STATUS" = 0
rm -rf "$folder"

# --- the close box ends with 0 and saves no options ---
folder=$(new_game_folder "$game_build")
"$folder/kelvara" 2>"$folder/stderr" &
pid=$!
check "the window opens again" wait_for 30 game_window
[ -z "$(game_window)" ] && { cat "$folder/stderr"; ps -o stat,etime,cmd -p "$pid"; xdotool search --name Kelvara; pgrep -a kelvara; }
check "and the game draws" wait_for 15 screen_pixel_brighter 3 3 100
"$wm_close" "$(game_window)"
wait_exit "$pid" 10
check "the close box ends the game with status 0" test "$EXIT_STATUS" = 0
check "the close box saves no options" bash -c "! grep -qi atari_frequency '$folder/kelvara.ini' 2>/dev/null"
rm -rf "$folder"

# --- no display: a clear line and −1, nothing written ---
folder=$(new_game_folder "$game_build")
status=0
env -u DISPLAY -u WAYLAND_DISPLAY "$folder/kelvara" 2>"$folder/stderr" || status=$?
check "without a display the game ends with -1" test "$status" = 255
check "and says why" grep -q "cannot open the display" "$folder/stderr"
check "and writes nothing" test ! -e "$folder/kelvara.ini" -a ! -e "$folder/data.kvr"
rm -rf "$folder"

[ "$FAILURES" -eq 0 ]
