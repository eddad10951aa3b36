#!/usr/bin/env bash
# The menu's check marks, as the player sees them in each drop-down: the marks the game starts
# with, and how choosing an item moves its group's mark.
set -uo pipefail
here=$(dirname "$(readlink -f "$0")")
source "$here/desktop_lib.sh"
game_build=$1
shot=$(mktemp --suffix=.png)

# Drop-downs on the bar: where to click, and the left edge of their check boxes.
declare -A bar_x=([option]=160 [frequency]=245 [hit]=325 [time]=510 [tackle]=610 [bait]=700)
declare -A box_x=([option]=131 [frequency]=211 [hit]=293 [time]=468 [tackle]=573 [bait]=666)
# Rows are 24 pixels apart; the two menus whose items have brackets are a pixel taller a row.
declare -A pitch=([option]=24 [frequency]=25 [hit]=25 [time]=24 [tackle]=24 [bait]=24)
row_y() { echo $((36 + pitch[$1] * $2)); }

# marked <menu> <rows>: prints the rows of the drop-down whose box carries a mark.
marked() {
    local menu=$1 rows=$2 row
    xdotool mousemove "${bar_x[$menu]}" 10 click 1
    wait_for 10 screen_pixel_brighter $((box_x[$menu] - 4)) 30 230
    sleep 0.2
    import -window root "$shot"
    for ((row = 0; row < rows; ++row)); do
        # A marked box holds a dark tick; an empty one is white inside.
        local mean
        mean=$(convert "$shot" -crop "8x8+$((box_x[$menu] + 3))+$(($(row_y "$menu" "$row") - 4))" -colorspace Gray \
            -threshold 50% -format '%[fx:mean]' info:)
        [ "${mean%%.*}" = 0 ] && printf '%s ' "$row"
    done
    xdotool key Escape
    sleep 0.3
    echo
}
# choose <menu> <row>
choose() {
    xdotool mousemove "${bar_x[$1]}" 10 click 1
    wait_for 10 screen_pixel_brighter $((box_x[$1] - 4)) 30 230
    xdotool mousemove $((box_x[$1] + 40)) "$(row_y "$1" "$2")" click 1
    sleep 0.3
    xdotool mousemove 400 400
}

trap 'stop_x; rm -f "$shot"' EXIT
start_x 1280x1024x24
folder=$(new_game_folder "$game_build")
"$folder/kelvara" 2>"$folder/stderr" &
pid=$!
check "the window opens" wait_for 30 game_window
check "the game draws" wait_for 15 screen_pixel_brighter 3 3 100

check "the three options start marked" test "$(marked option 3)" = "0 1 2 "
check "bite frequency starts at ３" test "$(marked frequency 5)" = "2 "
check "hit probability starts at ３" test "$(marked hit 5)" = "2 "
check "no fishing time is marked" test "$(marked time 6)" = ""
check "hook ３ and split shot ５B start marked" test "$(marked tackle 12)" = "2 9 "
check "no bait is marked" test "$(marked bait 11)" = ""

choose frequency 0
check "choosing １ moves the bite-frequency mark" test "$(marked frequency 5)" = "0 "
choose time 3
check "choosing night with the lamp marks it alone" test "$(marked time 6)" = "3 "
choose tackle 0
choose tackle 11
check "hook １ and no sinker carry the tackle marks" test "$(marked tackle 12)" = "0 11 "
choose bait 3
check "the krill carries the bait mark" test "$(marked bait 11)" = "3 "
choose option 0
check "an option's mark goes with it" test "$(marked option 3)" = "1 2 "

xdotool mousemove 400 400
hold_key Escape
wait_exit "$pid" 10
check "Escape ends the game with status 0" test "$EXIT_STATUS" = 0
rm -rf "$folder"
[ "$FAILURES" -eq 0 ]
