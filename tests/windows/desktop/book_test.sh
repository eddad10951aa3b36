#!/usr/bin/env bash
# The fish book in the real window: opened from the menu bar ("クーラー", then "釣り図鑑") over a
# journal of kept catches, turned with the arrow keys, and left with Escape, which goes back to the
# harbour and does not end the game; the game leaves the journal as it was.
#
#   book_test.sh <game folder>
set -uo pipefail
here=$(dirname "$(readlink -f "$0")")
source "$here/desktop_lib.sh"
game=$1
join_session

# Two catches as the game journals them, each with its check.
journal="1	2027-01-04 10:15:00	sea.jpg	200001	10004	20003	30005	3.25	12.40	50004	45	2e1a456e
1	2027-01-05 18:40:12	sea.jpg	200002	10001	20002	30003	1.50	4.10	50001	20	ee83fd05
"

# The book's cream page, left of the spine.
page_shown() {
    local r g b
    read -r r g b <<<"$(screen_pixel $((PICTURE_X + 200)) $((PICTURE_Y + 600)))"
    [ -n "$b" ] && [ "$r" -gt 200 ] && [ "$g" -gt 190 ] && [ "$b" -gt 160 ] && [ $((r - b)) -gt 12 ]
}
harbour_shown() { ! page_shown; }

folder=$(new_game_folder "$game")
printf '%s' "$journal" >"$folder/journal.txt"
start_game "$folder"
check "the book is chosen from the menu with the keys" choose_by_keys クーラー 2
check "the book opens" wait_for 10 page_shown
sleep 0.5
shoot "$TEST_WORK/cover.png"
xdotool key Right
check "the right arrow turns the page" wait_for 10 screen_differs "$TEST_WORK/cover.png" "$(picture_region 340x560+50+60)"
shoot "$TEST_WORK/first_fish.png"
xdotool key Escape
check "Escape goes back to the harbour" wait_for 10 harbour_shown
sleep 1
check "and the game goes on" kill -0 "$game_pid"
end_with_escape
check "the game left the journal as it was" test "$(cat "$folder/journal.txt")" = "$(printf '%s' "$journal")"

finish
