#!/usr/bin/env bash
# The game's window under Wine: its title, its 800 x 750 picture under the menu bar on a 1024-high
# screen, and its menu bar and spot dialog in the language of the player's Windows: Japanese on a
# Japanese one, English on an English one (Wine takes it from the Unix locale). The titles are read
# off the screen with OCR, the dialog's title from its window. The close box ends the game without
# saving the options.
#
#   window_test.sh <game folder>
set -uo pipefail
here=$(dirname "$(readlink -f "$0")")
source "$here/desktop_lib.sh"
game=$1
join_session
english_menu_titles=(Quit Cooler Options "Bite frequency" "Hook-set chance" "Fishing spot" "Fishing time" Tackle
    Bait)

count_at_least() { [ "$1" -ge "$2" ]; }

# --- Japanese: the window, the picture, the bar and the dialog ---
folder=$(new_game_folder "$game")
# One fishing spot of one colour, so that where the picture lies is plain to see.
rm -f "$folder"/background/*
convert -size 800x750 xc:'rgb(48,112,176)' "$folder/background/sea.jpg"
start_game "$folder"
check "the title is Kelvara Ver1.00" test "$(xdotool getwindowname "$window")" = "Kelvara Ver1.00"
# The picture starts where the spot's colour does, under the menu bar.
bar=$(first_row_near $((X + 1)) "$Y" 60 48 112 176) || bar=0
echo "the window: ${WIDTH} x ${HEIGHT}, a menu bar of ${bar} above the picture"
check "the picture is 800 wide" test "$WIDTH" = 800
check "and 750 high under a menu bar" test "$bar" -gt 10 -a "$bar" -lt 60 -a $((HEIGHT - bar)) = 750
for point in "1 600" "100 749" "790 700"; do
    read -r px py <<<"$point"
    check "the fishing spot is drawn at ($px, $py) of the picture" \
        wait_for 10 screen_pixel_near $((PICTURE_X + px)) $((PICTURE_Y + py)) 48 112 176
done
# The Japanese model misreads a kanji or two at the menu's size, even across readings: most titles,
# not all, must read.
read_japanese=$(titles_read "$TEST_WORK/bar_rest.png" jpn "${menu_titles[@]}" | wc -l)
check "the menu bar reads the game's Japanese titles (${read_japanese} of ${#menu_titles[@]} read)" \
    count_at_least "$read_japanese" 7
check "and none of the English ones" \
    test -z "$(titles_read "$TEST_WORK/bar_rest.png" eng "${english_menu_titles[@]}")"
check "the spot dialog opens" open_spot_dialog 釣り場の変更
xdotool key Escape
check "Escape closes the dialog" wait_for 10 no_spot_dialog 釣り場の変更
end_with_escape

# --- English ---
mkdir -p "$TEST_WORK/locale"
localedef -i en_US -f UTF-8 "$TEST_WORK/locale/en_US.UTF-8" >/dev/null 2>&1
folder=$(new_game_folder "$game")
start_game "$folder" LOCPATH="$TEST_WORK/locale" LANG=en_US.UTF-8
check "the title is Kelvara Ver1.00 in English too" test "$(xdotool getwindowname "$window")" = "Kelvara Ver1.00"
read_english=$(titles_read "$TEST_WORK/bar_rest.png" eng "${english_menu_titles[@]}" | wc -l)
check "the menu bar reads all of the English titles" test "$read_english" = ${#english_menu_titles[@]}
check "the spot dialog opens with its English title" open_spot_dialog "Fishing spot"
# The buttons along the dialog's bottom, read as one block: the focus frame around the default
# button spoils a reading of the row as a single line.
convert "$TEST_WORK/dialog.png" -gravity South -crop "100%x12%+0+0" +repage -colorspace Gray -resize 300% \
    "$TEST_WORK/buttons.png"
read_buttons=$(tesseract "$TEST_WORK/buttons.png" - -l eng --psm 6 2>/dev/null | tr -s ' \n' ' ')
echo "  read: $read_buttons" >&2
buttons=$(for title in Change Cancel; do grep -qiF -- "$title" <<<"$read_buttons" && echo "$title"; done | tr '\n' ' ')
check "its buttons read \"Change\" and \"Cancel\"" test "$buttons" = "Change Cancel "
xdotool key Escape
check "Escape closes the dialog" wait_for 10 no_spot_dialog "Fishing spot"

# The close box ends the game as the player asked, without saving the options.
click_close_box "$window" "$X" "$Y" "$WIDTH"
wait_exit 30
check "the close box ends the game with status 0" test "$EXIT_STATUS" = 0
check "and saves no options" test -z "$(ini_value "$folder/kelvara.ini" atari_frequency)"

finish
