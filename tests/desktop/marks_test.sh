#!/usr/bin/env bash
# The menu's check marks, as the player sees them in each drop-down: the marks the game starts
# with, and how choosing an item moves its group's mark.
set -uo pipefail
here=$(dirname "$(readlink -f "$0")")
source "$here/desktop_lib.sh"
game_build=$1
shot=$(mktemp --suffix=.png)

# The drop-downs, by the bar's entry they hang from.
declare -A entry=([option]=オプション [frequency]=アタリ頻度 [hit]=ヒット確率 [time]=釣り時刻の設定
    [tackle]=仕掛けの交換 [bait]=エサの交換)

# marked <menu> <rows>: prints the rows of the drop-down whose box carries a mark; the drop-down,
# opened with the keyboard, must show that many rows, each with its box.
marked() {
    local menu=$1 rows=$2 mark row=0
    open_menu_bar || { echo "no menu bar"; return; }
    menu_entry "${entry[$menu]}" || { echo "no drop-down"; return; }
    if wait_for 10 menu_rows_shown "$rows" "$shot"; then
        # A marked box holds a dark tick; an empty one is white inside.
        for mark in $(menu_marks "$shot"); do
            [ "$mark" = marked ] && printf '%s ' "$row"
            row=$((row + 1))
        done
    else
        printf 'not %s rows ' "$rows"
    fi
    xdotool key Escape
    wait_for 10 menu_closed || printf 'and the menu stays '
    echo
}
# choose <menu> <row>
choose() { check "the keyboard chooses row $2 under ${entry[$1]}" choose_item "${entry[$1]}" "$2"; }

trap 'end_desktop; rm -f "$shot"' EXIT
start_x 1280x1024x24
folder=$(new_game_folder "$game_build")
start_program "$folder/kelvara" "$folder/stderr"

check "the four options start marked" test "$(marked option 4)" = "0 1 2 3 "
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
check "an option's mark goes with it" test "$(marked option 4)" = "1 2 3 "

end_with_escape
rm -rf "$folder"
[ "$FAILURES" -eq 0 ]
