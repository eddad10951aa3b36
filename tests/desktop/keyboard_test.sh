#!/usr/bin/env bash
# The real program played with the keyboard alone: a bait put on through F10, the grip moved with the
# arrows, the rod tilted with Q, line let out with Z and wound in with C (the sinker readout changes),
# and "ゲームパッドの振動" switched off through F10 and kept.
set -uo pipefail
here=$(dirname "$(readlink -f "$0")")
source "$here/desktop_lib.sh"
game_build=$1
shots=$(mktemp -d)

shot() { import -window root "$shots/$1.png"; }
trap 'end_desktop; rm -rf "$shots"' EXIT

start_x 1280x1024x24
folder=$(new_game_folder "$game_build")
cp "$game_build"/background/* "$folder/background/"
start_program "$folder/kelvara" "$folder/stderr"
menu_height=$((HEIGHT - 750))
changed_since() { shot "$2" && region_differs "$shots/$1.png" "$shots/$2.png" "$3"; }
settled() {
    mv "$shots/$1.png" "$shots/$1.before.png" && shot "$1" && region_same "$shots/$1.before.png" "$shots/$1.png" "$2"
}

# スジエビ, the third bait.
check "F10 and the arrows choose a bait" choose_item エサの交換 2
check "F10 opens the menu bar again" open_menu_bar
check "the bait menu drops down" menu_entry エサの交換
menu_shot "$shots/baits.png"
check "スジエビ carries the mark" test "$(menu_marks "$shots/baits.png" | sed -n 3p)" = marked
xdotool key Escape
check "the menu closes" wait_for 10 menu_closed

field="800x300+0+$menu_height"
readout="200x45+10+$((menu_height + 85))"
shot before
hold_key Left
check "the left arrow moves the grip" wait_for 10 changed_since before moved "300x400+500+$menu_height"
check "the grip comes to rest" wait_for 10 settled moved "$field"
xdotool key q
check "Q tilts the rod" wait_for 10 changed_since moved tilted "$field"
check "the rod comes to rest" wait_for 10 settled tilted "$readout"
xdotool keydown z
check "Z lets line out (the sinker readout changes)" wait_for 10 changed_since tilted let_out "$readout"
xdotool keyup z
check "the line stops" wait_for 10 settled let_out "$readout"
xdotool keydown c
check "C winds it in" wait_for 10 changed_since let_out wound "$readout"
xdotool keyup c

# "ゲームパッドの振動", the fourth option, switched off and kept.
check "F10 switches the pad's rumble off" choose_item オプション 3
end_with_escape
check "the rumble option is saved off" grep -qx 'vibration_flag=0' "$folder/kelvara.ini"
rm -rf "$folder"

if [ "$FAILURES" -ne 0 ]; then
    kept=${KELVARA_TEST_SHOTS:-/tmp/kelvara-desktop-shots}
    mkdir -p "$kept" && cp "$shots"/*.png "$kept"/ && echo "the test's screenshots are in $kept too"
fi
[ "$FAILURES" -eq 0 ]
