#!/usr/bin/env bash
# The menu bar and the fishing-spot dialog of the real program, used with the keyboard and the
# mouse as a player would; what they changed is read back from the settings the game saves.
set -uo pipefail
here=$(dirname "$(readlink -f "$0")")
source "$here/desktop_lib.sh"
game_build=$1

ini_value() {  # ini_value <file> <key>
    sed -n "s/^$2=//p" "$1" | tr -d '\r' | head -n 1
}

trap stop_x EXIT
start_x 1280x1024x24

folder=$(new_game_folder "$game_build")
cp "$game_build"/background/* "$folder/background/"
# The bait lamp is off: the mark the game sets at start-up must not run the command (a toggle).
printf '[Option]\nindicator_flag=0\n' >"$folder/kelvara.ini"
"$folder/kelvara" 2>"$folder/stderr" &
pid=$!
check "the window opens" wait_for 30 game_window
check "the game is drawing" wait_for 15 screen_pixel_brighter 3 3 100
xdotool mousemove 400 400
sleep 0.5

# Keyboard: F10 opens the bar; "アタリ頻度" is the fourth entry, "５ (最多)" its fifth item.
check "F10 opens the menu bar" open_menu_bar
xdotool key Right Right Right
check "the bite-frequency menu drops down" wait_for 10 screen_pixel_brighter 300 140 230
xdotool key Down Down Down Down Down Return
sleep 0.5

# Mouse: "ヒット確率" on the bar, then "５ (最高)".
xdotool mousemove 325 10 click 1
check "the hit-probability menu drops down" wait_for 10 screen_pixel_brighter 385 140 230
xdotool mousemove 330 136 click 1
sleep 0.5
xdotool mousemove 400 400
sleep 0.4

# The fishing-spot dialog.
open_spot_dialog
import -window root "$folder/before.png"
# The second row of the list (fishing_port.bmp), then "変更".
xdotool mousemove $((X + 60)) $((Y + 83)) click 1
sleep 0.4
xdotool mousemove $((X + 160)) $((Y + 415)) click 1
check "the dialog closes" wait_for 5 spot_dialog_gone
xdotool mousemove 400 400
spot_changed() {
    import -window root "$folder/after.png" && test "$(pixel "$folder/before.png" 100 600)" != "$(pixel "$folder/after.png" 100 600)"
}
check "the new spot is drawn" wait_for 10 spot_changed

hold_key Escape
wait_exit "$pid" 10
check "Escape ends the game with status 0" test "$EXIT_STATUS" = 0
ini="$folder/kelvara.ini"
check "the keyboard chose bite frequency 5" test "$(ini_value "$ini" atari_frequency)" = 5
check "the mouse chose hit probability 5" test "$(ini_value "$ini" hit_probability)" = 2
check "a mark set by the game ran no command" test "$(ini_value "$ini" indicator_flag)" = 0
check "the chosen spot is saved" test "$(ini_value "$ini" background)" = fishing_port.bmp
check "the new spot got its depth" grep -q '^fishing_port.bmp=[0-9]*\.[0-9]$' "$ini"
[ "$FAILURES" -eq 0 ] || cat "$folder/stderr"
rm -rf "$folder"

[ "$FAILURES" -eq 0 ]
