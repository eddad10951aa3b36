#!/usr/bin/env bash
# The real program played with the mouse and keyboard: the window's size on a low screen and when
# resized, the grip, the wheel and the reel, the cooler view of a kept catch, and the two ways to
# end that save the settings ("閉じる" and Escape).
set -uo pipefail
here=$(dirname "$(readlink -f "$0")")
source "$here/desktop_lib.sh"
game_build=$1
shots=$(mktemp -d)

shot() { import -window root "$shots/$1.png"; }

# start_game <folder>: starts the game there and waits until it draws.
start_game() { start_program "$1/kelvara" "$1/stderr"; }

trap 'end_desktop; rm -rf "$shots"' EXIT

# --- a 768-pixel screen gets a smaller window; resizing keeps the picture's shape ---
start_x 1024x768x24
folder=$(new_game_folder "$game_build")
cp "$game_build"/background/* "$folder/background/"
start_game "$folder"
check "a 768-pixel-high screen scales the window" test "$HEIGHT" -lt 750 -a "$HEIGHT" -gt 688
menu_height=$((HEIGHT - 688))
xdotool windowsize "$window" 1000 $((600 + menu_height))
resized() {
    eval "$(xdotool getwindowgeometry --shell "$window")"
    test "$WIDTH" = 1000 -a "$HEIGHT" = $((600 + menu_height))
}
check "the window takes the new size" wait_for 10 resized
# 600 rows high: the picture is 640 wide, centred between black bars of 180.
check "black bars left and right" wait_for 10 screen_pixel_near 170 $((menu_height + 300)) 0 0 0
check "the picture keeps 800 : 750" wait_for 10 screen_pixel_brighter 190 $((menu_height + 300)) 20
check "and ends on its right at 820" wait_for 10 screen_pixel_near 830 $((menu_height + 300)) 0 0 0
end_with_escape
rm -rf "$folder"
stop_x

start_x 1280x1024x24

# --- the grip follows the mouse, the wheel tilts the rod, the left button lets line out ---
folder=$(new_game_folder "$game_build")
cp "$game_build"/background/* "$folder/background/"
start_game "$folder"
menu_height=$((HEIGHT - 750))
# changed_since <name> <new name> <WxH+X+Y>: a new screenshot differs from the named one inside
# the region. (Left alone, the harbour stands still: only what the player did changes it.)
changed_since() { shot "$2" && region_differs "$shots/$1.png" "$shots/$2.png" "$3"; }
# settled <name> <WxH+X+Y>: the picture has come to rest inside the region: a new screenshot, kept
# as the named one, is the same there as the one taken before it.
settled() {
    mv "$shots/$1.png" "$shots/$1.before.png" && shot "$1" && region_same "$shots/$1.before.png" "$shots/$1.png" "$2"
}
shot before
for _ in $(seq 40); do xdotool mousemove_relative -- -2 0; sleep 0.02; done
check "moving the mouse moves the grip" wait_for 10 changed_since before moved "300x400+500+$menu_height"
# Each change is seen against a picture at rest, as the grip may follow the pointer over a few frames.
check "the grip comes to rest" wait_for 10 settled moved "800x300+0+$menu_height"
xdotool click 4 click 4
check "the wheel tilts the rod" wait_for 10 changed_since moved tilted "800x300+0+$menu_height"
readout="200x45+10+$((menu_height + 85))"
check "the rod comes to rest" wait_for 10 settled tilted "$readout"
xdotool mousedown 1
check "holding the left button lets line out (the sinker readout changes)" \
    wait_for 10 changed_since tilted let_out "$readout"
xdotool mouseup 1
end_with_escape
ini="$folder/kelvara.ini"
for key in atari_frequency hit_probability batelost_flag indicator_flag background background_effect background_time; do
    check "Escape saved $key" grep -q "^$key=" "$ini"
done
rm -rf "$folder"

# --- the cooler view of a kept catch ---
cooler_shot() {  # cooler_shot <name> <data.kvr contents>
    folder=$(new_game_folder "$game_build")
    printf '%b' "$2" >"$folder/data.kvr"
    start_game "$folder"
    menu_height=$((HEIGHT - 750))
    # "クーラー" is the second entry on the bar; "クーラーの中を見る" its first item.
    check "F10 opens the menu bar" open_menu_bar
    check "the cooler menu drops down" menu_entry クーラー
    xdotool key Down Return
    # The concrete floor of the cooler view instead of the water, bottom left.
    check "the cooler view opens" wait_for 10 screen_pixel_brighter 3 $((menu_height + 740)) 120
    shot "$1"
    end_with_escape
    rm -rf "$folder"
}
cooler_shot empty ""
cooler_shot kept "50004\n45\n400\n60\n1.57\n0\n50001\n20\n450\n20\n1.57\n1\n"
check "the cooler shows the kept catches" region_differs "$shots/empty.png" "$shots/kept.png" "560x243+120+$((60 + menu_height))"
check "and counts them" region_differs "$shots/empty.png" "$shots/kept.png" "300x40+50+$((410 + menu_height))"

# --- "閉じる" saves and ends with status 0 ---
folder=$(new_game_folder "$game_build")
start_game "$folder"
check "F10 opens the menu bar" open_menu_bar
xdotool key Return
wait_exit "$pid" 10
check "\"閉じる\" ends the game with status 0" test "$EXIT_STATUS" = 0
check "and saves the settings" grep -q '^atari_frequency=3' "$folder/kelvara.ini"
rm -rf "$folder"

if [ "$FAILURES" -ne 0 ]; then
    kept=${KELVARA_TEST_SHOTS:-/tmp/kelvara-desktop-shots}
    mkdir -p "$kept" && cp "$shots"/*.png "$kept"/ && echo "the test's screenshots are in $kept too"
fi
[ "$FAILURES" -eq 0 ]
