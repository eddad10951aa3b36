#!/usr/bin/env bash
# The menu bar and the fishing-spot dialog used as a player uses any Windows program: the keys (F10,
# the arrows, Return, Tab) and the mouse. What they chose is seen in the menu's check marks and in the
# options Escape saves; started again, the game shows the same choices, and saves them again.
#
#   menu_test.sh <game folder>
set -uo pipefail
here=$(dirname "$(readlink -f "$0")")
source "$here/desktop_lib.sh"
game=$1
join_session

# The scenery on the left, clear of the readouts, the rod and the line: where one spot differs from
# another, and a spot left alone stands still.
scenery="300x110+0+330"
shot_count=0
# settled_shot: a screenshot, kept as $TEST_WORK/settled.png, once the scenery looks the same in two in
# a row.
settled_shot() {
    shot_count=$((shot_count + 1))
    shoot "$TEST_WORK/shot$shot_count.png"
    [ $shot_count -gt 1 ] &&
        region_same "$TEST_WORK/shot$((shot_count - 1)).png" "$TEST_WORK/shot$shot_count.png" \
            "$(picture_region "$scenery")" &&
        cp "$TEST_WORK/shot$shot_count.png" "$TEST_WORK/settled.png"
}

folder=$(new_game_folder "$game")
start_game "$folder"

# --- the menus: the keys choose bite frequency ５, the mouse hit probability ５ ---
check "F10, Right and Down drop the bite-frequency menu, and Down and Return choose ５" \
    choose_by_keys アタリ頻度 4
check "a click on the hit-probability title drops its menu" open_menu_by_mouse ヒット確率
check "its mark is on ３, where the game starts" test "$(menu_marks 5)" = 2
check "a click on ５ chooses it and closes the menu" click_row 4 5
check "the bite-frequency mark moved to ５" test "$(marks_under アタリ頻度 5)" = 4
check "the hit-probability mark moved to ５" test "$(marks_under ヒット確率 5)" = 4

# --- the spot dialog: a spot picked with the keys and changed to ---
check "the spot dialog opens" open_spot_dialog 釣り場の変更
wait_for 10 settled_shot
cp "$TEST_WORK/settled.png" "$TEST_WORK/first_spot.png"
# The focus starts on "変更": Shift+Tab takes it to the list, Home and Down pick the second spot
# (fishing_port.bmp), Tab takes it back to "変更" and Space presses it.
xdotool key shift+Tab Home Down Tab space
check "変更 closes the dialog" wait_for 10 no_spot_dialog 釣り場の変更
new_spot_drawn() {
    settled_shot && region_differs "$TEST_WORK/first_spot.png" "$TEST_WORK/settled.png" "$(picture_region "$scenery")"
}
check "the picked spot is drawn" wait_for 15 new_spot_drawn
cp "$TEST_WORK/settled.png" "$TEST_WORK/chosen_spot.png"

# "キャンセル" and the close box leave the spot as it is, whatever was picked in the list.
check "the spot dialog opens again" open_spot_dialog 釣り場の変更
xdotool key shift+Tab Home
click_cancel
check "キャンセル closes the dialog" wait_for 10 no_spot_dialog 釣り場の変更
check "the spot dialog opens once more" open_spot_dialog 釣り場の変更
xdotool key shift+Tab Home
click_close_box "$DIALOG" "$DIALOG_X" "$DIALOG_Y" "$DIALOG_WIDTH"
check "the dialog's close box closes it" wait_for 10 no_spot_dialog 釣り場の変更
park_pointer
spot_unchanged() {
    settled_shot && region_same "$TEST_WORK/chosen_spot.png" "$TEST_WORK/settled.png" "$(picture_region "$scenery")"
}
check "the chosen spot is still drawn" wait_for 10 spot_unchanged

end_with_escape
ini="$folder/kelvara.ini"
check "Escape saved bite frequency ５" test "$(ini_value "$ini" atari_frequency)" = 5
check "and hit probability ５" test "$(ini_value "$ini" hit_probability)" = 2
check "and the spot chosen with 変更" test "$(ini_value "$ini" background)" = fishing_port.bmp

# --- started again, the game has the same choices ---
start_game "$folder"
check "the saved spot is drawn" wait_for 15 spot_unchanged
check "the bite-frequency mark is on ５" test "$(marks_under アタリ頻度 5)" = 4
check "the hit-probability mark is on ５" test "$(marks_under ヒット確率 5)" = 4
end_with_escape
check "and Escape saves them again" \
    test "$(ini_value "$ini" atari_frequency) $(ini_value "$ini" hit_probability) $(ini_value "$ini" background)" \
    = "5 2 fishing_port.bmp"

finish
