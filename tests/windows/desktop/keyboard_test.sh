#!/usr/bin/env bash
# The Windows game played with the keyboard alone: a bait put on through F10 and the arrows, the grip
# moved with the arrows, the rod tilted with Q, line let out with Z and wound in with C (the sinker
# readout changes), and "ゲームパッドの振動" switched off through F10 and kept.
#
#   keyboard_test.sh <game folder>
set -uo pipefail
here=$(dirname "$(readlink -f "$0")")
source "$here/desktop_lib.sh"
game=$1
join_session

folder=$(new_game_folder "$game")
start_game "$folder"

check "F10 and the arrows put スジエビ on, the third bait" choose_by_keys エサの交換 2
check "スジエビ carries the bait mark" test "$(marks_under エサの交換 11)" = 2

field=$(picture_region "800x300+0+0")
readout=$(picture_region "200x45+10+85")
# changed_by <key> <region>: holding the key changes the picture inside the region.
changed_by() {
    shoot "$TEST_WORK/before.png"
    xdotool keydown "$1"
    sleep 0.4
    xdotool keyup "$1"
    wait_for 10 screen_differs "$TEST_WORK/before.png" "$2"
}
check "the left arrow moves the grip" changed_by Left "$field"
sleep 0.5
check "Q tilts the rod" changed_by q "$field"
sleep 0.5
check "Z lets line out (the sinker readout changes)" changed_by z "$readout"
sleep 0.5
check "C winds it in" changed_by c "$readout"

check "F10 switches the pad's rumble off, the fourth option" choose_by_keys オプション 3
end_with_escape
check "and it is kept" test "$(ini_value "$folder/kelvara.ini" vibration_flag)" = 0

finish
