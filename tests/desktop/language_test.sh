#!/usr/bin/env bash
# The game speaks the desktop's language: started with an English locale its menu bar and the spot
# dialog read in English (read off the screen with OCR); with a Japanese locale and in the C locale
# they are the game's own Japanese, pixel for pixel the same. Neither locale need be installed.
set -uo pipefail
here=$(dirname "$(readlink -f "$0")")
source "$here/desktop_lib.sh"
game_build=$1
work=$(mktemp -d)
trap 'end_desktop; rm -rf "$work"' EXIT

# The spot dialog, whichever language its title is in; drawn once it shows dark words on its light
# face (a window not yet drawn is all one colour).
spot_dialog() { dialog_shown "Fishing spot" 釣り場の変更; }
no_spot_dialog() { ! spot_dialog; }
dialog_drawn() {  # dialog_drawn <png>: the dialog is drawn; its picture is kept in the png
    local id
    id=$(spot_dialog) && import -window "$id" "$1" 2>/dev/null &&
        [ "$(convert "$1" -colorspace Gray -format '%[fx:minima < 0.3 && mean > 0.5]' info:)" = 1 ]
}

# run_in <LANG> <name>: starts the game in that locale, keeps the menu bar and the opened spot
# dialog as <name>-bar.png and <name>-dialog.png, and ends it with Escape.
run_in() {
    local folder
    echo "--- in $1"
    folder=$(new_game_folder "$game_build")
    cp "$game_build"/background/* "$folder/background/"
    LANG=$1 start_program "$folder/kelvara" "$folder/stderr"
    shoot "$work/$2-bar.png" 1000x24+0+0
    # F10 takes the menu bar; the sixth entry opens the spot dialog.
    check "F10 opens the menu bar" open_menu_bar
    check "the keyboard reaches the spot entry" menu_entry 釣り場の変更
    xdotool key Return
    check "the spot dialog is drawn" wait_for 10 dialog_drawn "$work/$2-dialog.png"
    xdotool key Escape
    check "Escape closes it" wait_for 10 no_spot_dialog
    end_with_escape
    rm -rf "$folder"
}

# words <png>: what OCR reads in the picture, enlarged first for legibility.
words() {
    convert "$1" -resize 300% -colorspace Gray "$work/ocr.png"
    tesseract "$work/ocr.png" - -l eng 2>/dev/null | tr -s ' \n' ' '
}
reads() { grep -qw -- "$2" <<<"$1"; }

start_x 1280x1024x24
run_in en_US.UTF-8 english
run_in ja_JP.UTF-8 japanese
run_in C c

bar=$(words "$work/english-bar.png")
echo "English menu bar reads: $bar"
for word in Quit Cooler Options Bite Tackle Bait; do
    check "the English menu bar reads \"$word\"" reads "$bar" "$word"
done
dialog=$(words "$work/english-dialog.png")
echo "English spot dialog reads: $dialog"
for word in Change Cancel background; do
    check "the English spot dialog reads \"$word\"" reads "$dialog" "$word"
done

same_picture() { [ "$(compare -metric AE "$1" "$2" null: 2>&1)" = 0 ]; }
differs() { ! same_picture "$1" "$2"; }
reads_not() { ! reads "$1" "$2"; }
check "the Japanese locale shows the game's own menu bar, as the C locale does" \
    same_picture "$work/japanese-bar.png" "$work/c-bar.png"
check "and not the English one" differs "$work/japanese-bar.png" "$work/english-bar.png"
check "the Japanese menu bar reads no English" reads_not "$(words "$work/japanese-bar.png")" Quit
check "nor does the Japanese spot dialog" reads_not "$(words "$work/japanese-dialog.png")" Cancel
[ "$FAILURES" -eq 0 ]
