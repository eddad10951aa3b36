#!/usr/bin/env bash
# On a screen 768 pixels high the 800 x 750 picture and its menu bar would not fit: the game opens a
# smaller window, on the screen, whose picture keeps the shape of the game's and fills it. A Wine
# session of the test's own, since Wine takes the screen's size from the X server its session
# started with.
#
#   small_screen_test.sh <game folder>
set -uo pipefail
here=$(dirname "$(readlink -f "$0")")
source "$here/desktop_lib.sh"
game=$1
own_session 1024x768x24

folder=$(new_game_folder "$game")
rm -f "$folder"/background/*
convert -size 800x750 xc:'rgb(48,112,176)' "$folder/background/sea.jpg"
start_game "$folder"
# The picture starts where the spot's colour does, under the menu bar.
bar=$(first_row_near $((X + 1)) "$Y" 60 48 112 176) || bar=0
picture_height=$((HEIGHT - bar))
echo "the window: ${WIDTH} x ${HEIGHT} at ${X}, ${Y}; its picture ${WIDTH} x ${picture_height} under a bar of ${bar}"
check "the window is smaller than on a high screen" test "$WIDTH" -lt 800 -a "$HEIGHT" -lt 750
check "it has a menu bar" test "$bar" -gt 10 -a "$bar" -lt 60
check "its picture keeps the game's 800 : 750" test $(((WIDTH * 750 + 400) / 800 - picture_height)) -ge -1 \
    -a $(((WIDTH * 750 + 400) / 800 - picture_height)) -le 1
check "it is on the screen" test "$X" -ge 0 -a "$Y" -ge 0 -a $((X + WIDTH)) -le 1024 -a $((Y + HEIGHT)) -le 768
for point in "1 $((picture_height / 2))" "100 $((picture_height - 1))" "$((WIDTH - 10)) $((picture_height - 50))"; do
    read -r px py <<<"$point"
    check "the fishing spot is drawn at ($px, $py) of the picture" \
        wait_for 10 screen_pixel_near $((PICTURE_X + px)) $((PICTURE_Y + py)) 48 112 176
done
end_with_escape

finish
