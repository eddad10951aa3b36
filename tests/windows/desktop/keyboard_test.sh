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
# settled <region>: three screenshots of the region in a row are the same (the last one is kept as
# rest.png): whatever the last key set moving has come to rest there, even where a loaded machine
# draws a frame less often than the screenshots come. REST_SAME counts the shots alike so far.
REST_SAME=0
settled() {
    mv -f "$TEST_WORK/rest.png" "$TEST_WORK/rest.before.png" 2>/dev/null
    shoot "$TEST_WORK/rest.png" "$1" || return 1
    if region_same "$TEST_WORK/rest.before.png" "$TEST_WORK/rest.png" "${1%%+*}+0+0"; then
        REST_SAME=$((REST_SAME + 1))
    else
        REST_SAME=0
    fi
    [ "$REST_SAME" -ge 2 ]
}
# moved_from_rest <region>: the region differs from rest.png.
moved_from_rest() {
    shoot "$TEST_WORK/now.png" "$1" && region_differs "$TEST_WORK/rest.png" "$TEST_WORK/now.png" "${1%%+*}+0+0"
}
# changed_by <key> <region>: once the region has come to rest, holding the key changes it; the key is
# held until the change is seen (the game reads the keys once a tick, however slow the machine).
# Compared with a region still moving, any motion would pass.
changed_by() {
    rm -f "$TEST_WORK/rest.png"
    REST_SAME=0
    wait_for 20 settled "$2" || { echo "  the region never came to rest"; return 1; }
    xdotool keydown "$1"
    wait_for 10 moved_from_rest "$2"
    local result=$?
    xdotool keyup "$1"
    return $result
}
check "the left arrow moves the grip" changed_by Left "$field"
check "Q tilts the rod" changed_by q "$field"
check "Z lets line out (the sinker readout changes)" changed_by z "$readout"
check "C winds it in" changed_by c "$readout"

check "F10 switches the pad's rumble off, the fourth option" choose_by_keys オプション 3
end_with_escape
check "and it is kept" test "$(ini_value "$folder/kelvara.ini" vibration_flag)" = 0

finish
