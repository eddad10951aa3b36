#!/usr/bin/env bash
# The fish book in the real window, over a journal of kept catches: opened from the menu bar
# ("クーラー", then "釣り図鑑") and turned with the arrow keys and the wheel; left with Escape, which
# goes back to the harbour and does not end the game; opened again from the cooler view with left
# Shift, and left back to the cooler. The game leaves the journal as it was.
set -uo pipefail
here=$(dirname "$(readlink -f "$0")")
source "$here/desktop_lib.sh"
game_build=$1
shots=$(mktemp -d)

shot() { import -window root "$shots/$1.png"; }
trap 'end_desktop; rm -rf "$shots"' EXIT

# Two catches as the game journals them, each with its check.
journal="1	2027-01-04 10:15:00	sea.jpg	200001	10004	20003	30005	3.25	12.40	50004	45	2e1a456e
1	2027-01-05 18:40:12	sea.jpg	200002	10001	20002	30003	1.50	4.10	50001	20	ee83fd05
"

start_x 1280x1024x24
folder=$(new_game_folder "$game_build")
cp "$game_build"/background/* "$folder/background/"
printf '%s' "$journal" >"$folder/journal.txt"
start_program "$folder/kelvara" "$folder/stderr"
top=$((Y + HEIGHT - 750))  # the picture's first row, under the menu bar

# The book's cream page, left of the spine; the concrete floor of the cooler view (and of the book),
# where the harbour shows its water.
page_shown() {
    local r g b
    read -r r g b <<<"$(screen_pixel $((X + 200)) $((top + 600)))"
    [ -n "$b" ] && [ "$r" -gt 200 ] && [ "$g" -gt 190 ] && [ "$b" -gt 160 ] && [ $((r - b)) -gt 12 ]
}
floor_shown() {
    local r b
    read -r r _ b <<<"$(screen_pixel $((X + 3)) $((top + 740)))"
    [ -n "$b" ] && [ "$r" -gt 120 ] && [ $((r > b ? r - b : b - r)) -lt 40 ]
}
harbour_shown() { ! floor_shown; }
cooler_shown() { floor_shown && ! page_shown; }
left_page="340x560+$((X + 50))+$((top + 60))"
turned_from() { shot now && region_differs "$shots/$1.png" "$shots/now.png" "$left_page"; }

check "the book is chosen from the menu" choose_item クーラー 2
check "the book opens" wait_for 10 page_shown
sleep 0.5
shot cover
xdotool key Right
check "the right arrow turns the page" wait_for 10 turned_from cover
sleep 0.5
shot first_fish
xdotool mousemove $((X + 400)) $((top + 300)) click 5
check "the wheel turned back turns on" wait_for 10 turned_from first_fish
xdotool mousemove 400 400
hold_key Escape
check "Escape goes back to the harbour" wait_for 10 harbour_shown
sleep 1
check "and the game goes on" kill -0 "$pid"

check "the cooler is chosen from the menu" choose_item クーラー 0
check "the cooler opens" wait_for 10 cooler_shown
xdotool key Shift_L
check "left Shift opens the book over it" wait_for 10 page_shown
hold_key Escape
check "Escape goes back to the cooler" wait_for 10 cooler_shown
hold_key space
check "Space goes back to the harbour" wait_for 10 harbour_shown
end_with_escape
check "the game left the journal as it was" test "$(cat "$folder/journal.txt")" = "$(printf '%s' "$journal")"
rm -rf "$folder"

if [ "$FAILURES" -ne 0 ]; then
    kept=${KELVARA_TEST_SHOTS:-/tmp/kelvara-desktop-shots}
    mkdir -p "$kept" && cp "$shots"/*.png "$kept"/ && echo "the test's screenshots are in $kept too"
fi
[ "$FAILURES" -eq 0 ]
