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

trap end_desktop EXIT
start_x 1280x1024x24

folder=$(new_game_folder "$game_build")
cp "$game_build"/background/* "$folder/background/"
# The bait lamp is off: the mark the game sets at start-up must not run the command (a toggle).
printf '[Option]\nindicator_flag=0\n' >"$folder/kelvara.ini"
start_program "$folder/kelvara" "$folder/stderr"

# Keyboard: F10 opens the bar; "アタリ頻度" is the fourth entry, "５ (最多)" its fifth item.
check "F10 opens the menu bar" open_menu_bar
check "the bite-frequency menu drops down" menu_entry アタリ頻度
xdotool key Down Down Down Down Down Return
check "choosing with Return closes the menu" wait_for 10 menu_closed

# Mouse: "ヒット確率" on the bar, then "５ (最高)". Where they are is read off the screen: the entry's
# drop-down, opened with the keyboard first, hangs from the entry's left end just under the bar, and
# the drop-down's check boxes show where its rows are.
check "F10 opens the menu bar again" open_menu_bar
check "the keyboard shows where the hit-probability menu drops" menu_entry ヒット確率
hit_x=${MENU_X:-0}
bar_y=$(((BAR_Y + ${MENU_Y:-0}) / 2))
xdotool key Escape
check "Escape closes the menu" wait_for 10 menu_closed
menu_shown_at() {  # menu_shown_at <x>: a drop-down hangs from that point of the bar
    local id
    id=$(shown_menu) && menu_geometry "$id" && [ "$MENU_X" = "$1" ]
}
xdotool mousemove $((hit_x + 10)) "$bar_y" click 1
check "the hit-probability menu drops down" wait_for 10 menu_shown_at "$hit_x"
check "with its five rows" wait_for 10 menu_rows_shown 5 "$folder/hit.png"
read -r _ row_y _ row_height < <(menu_boxes "$folder/hit.png" | sed -n 5p)
xdotool mousemove $((MENU_X + MENU_WIDTH / 2)) $((MENU_Y + ${row_y:-0} + ${row_height:-0} / 2)) click 1
check "a click on the item closes the menu" wait_for 10 menu_closed
xdotool mousemove 400 400

# The fishing-spot dialog.
open_spot_dialog
water=$(screen_pixel 100 600)
# The second row of the list (fishing_port.bmp): a click into the list, then Home and Down whatever
# the rows' height; then "変更", the first of the two buttons at the dialog's bottom right (found
# from that corner).
xdotool mousemove $((X + 60)) $((Y + 83)) click 1
xdotool key Home Down
xdotool mousemove $((X + WIDTH - 140)) $((Y + HEIGHT - 25)) click 1
check "the dialog closes" wait_for 5 spot_dialog_gone
xdotool mousemove 400 400
spot_changed() { test "$(screen_pixel 100 600)" != "$water"; }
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
