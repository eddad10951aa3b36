# Helpers of the Windows desktop tests: the game under Wine on a private X server, driven with
# xdotool and seen through screenshots, as the Linux desktop tests drive the GTK game.
# shellcheck shell=bash

source "$(dirname "${BASH_SOURCE[0]}")/../wine_session.sh"

# --- the session ---
# join_session: the Wine session scripts/windows.sh started, or one of the test's own when there is
# none. own_session <WxHxD>: a session of the test's own (a prefix, an X server of that size and a
# window manager), ended by end_test. Either way a work folder of the test's own, in TEST_WORK.
TEST_WORK=
OWN_SESSION=0
pid=
game_pid=
join_session() {
    if [ -n "${KELVARA_WINE_SESSION:-}" ]; then
        TEST_WORK=$(mktemp -d /tmp/kelvara-windows-test.XXXXXX)
        trap end_test EXIT
    else
        own_session 1280x1024x24
    fi
}
own_session() {
    TEST_WORK=$(mktemp -d /tmp/kelvara-windows-test.XXXXXX)
    OWN_SESSION=1
    trap end_test EXIT
    wine_session_start "$1"
}

# end_test: a game the test left running is killed, by its pid; an own session is ended.
end_test() {
    if [ -n "$pid" ] && kill -0 "$pid" 2>/dev/null; then
        kill "$pid" 2>/dev/null
        wait "$pid" 2>/dev/null
    fi
    [ -n "$game_pid" ] && kill "$game_pid" 2>/dev/null
    [ "$OWN_SESSION" = 1 ] && wine_session_end
    [ -n "$TEST_WORK" ] && rm -rf "$TEST_WORK"
}

# --- checks ---
# check <what a player would see> <command...>: runs the check; a failure keeps a screenshot of the
# screen as it was, in $KELVARA_TEST_SHOTS (default /tmp/kelvara-windows-shots).
FAILURES=0
check() {
    local what=$1
    shift
    if "$@"; then
        echo "ok: $what"
    else
        echo "FAILED: $what"
        FAILURES=$((FAILURES + 1))
        local kept=${KELVARA_TEST_SHOTS:-/tmp/kelvara-windows-shots} name
        name="$(basename "$0" .sh)-$FAILURES-$(echo "$what" | tr -c 'A-Za-z0-9' '-' | cut -c1-60).png"
        mkdir -p "$kept" && import -window root "$kept/$name" 2>/dev/null && echo "  screenshot: $kept/$name"
    fi
}

# finish: the test's status; the game's own output is shown when something failed.
finish() {
    if [ "$FAILURES" -ne 0 ]; then
        local log
        for log in "$TEST_WORK"/*.log; do
            [ -s "$log" ] && sed "s|^|  $(basename "$log"): |" "$log" | tail -n 20
        done
    fi
    [ "$FAILURES" -eq 0 ]
}

# wait_for <seconds> <command...>: polls until the command succeeds.
wait_for() {
    local deadline=$((SECONDS + $1))
    shift
    until "$@" >/dev/null 2>&1; do
        [ $SECONDS -ge $deadline ] && return 1
        sleep 0.1
    done
}

# wait_gone <seconds> <pid>: waits until a process that is not this shell's child has ended.
wait_gone() {
    local deadline=$((SECONDS + $1))
    while kill -0 "$2" 2>/dev/null; do
        [ $SECONDS -ge $deadline ] && return 1
        sleep 0.1
    done
}

# wait_exit <seconds>: waits for the game (pid, a child of this shell) and sets EXIT_STATUS to its exit
# status, 124 when it had to be killed.
wait_exit() {
    local deadline=$((SECONDS + $1))
    while kill -0 "$pid" 2>/dev/null; do
        if [ $SECONDS -ge $deadline ]; then
            kill "$pid" 2>/dev/null
            wait "$pid" 2>/dev/null
            EXIT_STATUS=124
            pid=
            return
        fi
        sleep 0.1
    done
    EXIT_STATUS=0
    wait "$pid" || EXIT_STATUS=$?
    pid=
}

# ini_value <file> <key>: a value of the game's options file (written with Windows line ends).
ini_value() {
    sed -n "s/^$2=//p" "$1" 2>/dev/null | tr -d '\r' | head -n 1
}

# --- the game ---
# new_game_folder <game folder>: a game folder of the test's own, where the game keeps its records
# (beside kelvara.exe, as it does in any folder it can write outside Program Files): the program and
# the fishing spots copied, the rest linked; prints its path.
new_game_folder() {
    local game folder part
    game=$(readlink -f "$1")
    folder=$(mktemp -d "$TEST_WORK/game.XXXXXX")
    cp "$game/kelvara.exe" "$folder/"
    cp -r "$game/background" "$folder/"
    for part in res sound locale fonts; do ln -s "$game/$part" "$folder/$part"; done
    echo "$folder"
}

# game_window: the id of the game's main window (the one of its process with the game's title; any
# window with that title when the process is not known); fails while there is none.
game_window() {
    local id by_process=()
    [ -n "$game_pid" ] && by_process=(--pid "$game_pid")
    id=$(xdotool search --onlyvisible "${by_process[@]}" --name '^Kelvara Ver1\.00$' 2>/dev/null | head -n 1)
    [ -n "$id" ] && echo "$id"
}

# found_game_window: sets window to the game's window; fails while there is none. (Found once: a
# window being framed by the window manager is unseen for a moment.)
found_game_window() { window=$(game_window); }

# geometry_of <id> [prefix]: sets X, Y, WIDTH and HEIGHT (each after the prefix) of a window, its
# place on the screen and its size. (xdotool's own answer puts a framed window off by its frame.)
# Without an id xwininfo would wait for a click on a window.
geometry_of() {
    [ -n "$1" ] || return 1
    eval "$(xwininfo -id "$1" 2>/dev/null | awk -v p="${2:-}" '
        /Absolute upper-left X:/ { print p "X=" $NF } /Absolute upper-left Y:/ { print p "Y=" $NF }
        /^ *Width:/ { print p "WIDTH=" $NF } /^ *Height:/ { print p "HEIGHT=" $NF }')"
}

# window_geometry: sets X, Y, WIDTH and HEIGHT of the game's window: its client area with the menu
# bar on top (the window manager draws the frame and title outside it).
window_geometry() { geometry_of "$window"; }

# The pointer where no window of the game is, so that nothing it does counts as the player's.
park_pointer() {
    local size
    size=$(xdotool getdisplaygeometry)
    xdotool mousemove $((${size% *} - 2)) $((${size#* } - 2))
}

# start_game <folder> [VARIABLE=value...]: starts the folder's kelvara.exe under Wine, with the
# variables given; waits until its window is drawn, as launch_game does.
start_game() {
    local folder=$1
    shift
    launch_game "$folder" own env "$@" wine ./kelvara.exe
}

# launch_game <folder> <game's process> <command...>: runs the command in the folder, its output in
# $TEST_WORK/game.log, and waits until the game's window is drawn; the game's process is "own" when
# the command becomes the game, else "other" (its window is then found by its title alone). Sets pid
# (the command's), game_pid (the game's), window, its geometry, BAR (the menu bar's height) and
# PICTURE_X, PICTURE_Y (the picture's top left on the screen), and keeps the menu bar at rest
# (bar_rest.png).
launch_game() {
    local folder=$1 process=$2
    shift 2
    park_pointer
    (cd "$folder" && exec "$@") >>"$TEST_WORK/game.log" 2>&1 &
    pid=$!
    game_pid=
    [ "$process" = own ] && game_pid=$pid
    check "the game's window opens" wait_for 60 found_game_window
    [ -n "$window" ] || return 1
    [ -n "$game_pid" ] || game_pid=$(xdotool getwindowpid "$window")
    window_geometry
    # The picture keeps the game's 800 : 750 under the menu bar.
    BAR=$((HEIGHT - (WIDTH * 750 + 400) / 800))
    PICTURE_X=$X PICTURE_Y=$((Y + BAR))
    check "the game draws its picture" wait_for 20 picture_drawn
    shoot "$TEST_WORK/bar_rest.png" "$(bar_strip)"
}

# picture_drawn: the sky at the top of the picture is drawn (a window not yet drawn is black).
picture_drawn() {
    local r g b
    read -r r g b <<<"$(screen_pixel $((PICTURE_X + WIDTH / 2)) $((PICTURE_Y + 10)))"
    [ -n "$b" ] && [ $((r + g + b)) -gt 150 ]
}

# end_with_escape: Escape ends the game with status 0.
end_with_escape() {
    xdotool key Escape
    wait_exit 30
    check "Escape ends the game with status 0" test "$EXIT_STATUS" = 0
}

# --- the screen ---
# shoot <png> [WxH+X+Y]: a screenshot of the screen, or of a region of it only.
shoot() {
    if [ -n "${2:-}" ]; then
        import -window root -crop "$2" +repage "$1" 2>/dev/null
    else
        import -window root "$1" 2>/dev/null
    fi
}

# pixel <png> <x> <y>: the colour of one pixel as "r g b".
pixel() {
    convert "$1" -crop "1x1+$2+$3" -depth 8 txt:- 2>/dev/null | tail -n 1 |
        sed -E 's/.*\(([0-9]+),([0-9]+),([0-9]+).*/\1 \2 \3/'
}

# screen_pixel <x> <y>: the colour of one pixel of the screen as "r g b".
screen_pixel() {
    local shot
    shot=$(mktemp --suffix=.png -p "$TEST_WORK")
    shoot "$shot" "1x1+$1+$2" && pixel "$shot" 0 0
    rm -f "$shot"
}

# screen_pixel_near <x> <y> <r> <g> <b>: the screen's pixel is within a few levels of the colour.
screen_pixel_near() {
    local r g b
    read -r r g b <<<"$(screen_pixel "$1" "$2")"
    [ -n "$b" ] && [ $((r > $3 ? r - $3 : $3 - r)) -le 6 ] && [ $((g > $4 ? g - $4 : $4 - g)) -le 6 ] &&
        [ $((b > $5 ? b - $5 : $5 - b)) -le 6 ]
}

# first_row_near <x> <y> <rows> <r> <g> <b>: how far down from (x, y) the screen's column first comes
# within a few levels of the colour; fails when it does not within the rows.
first_row_near() {
    local column
    column=$(mktemp --suffix=.png -p "$TEST_WORK")
    shoot "$column" "1x$3+$1+$2" || return 1
    convert "$column" -depth 8 txt:- 2>/dev/null |
        sed -nE 's/^0,([0-9]+): *\(([0-9]+),([0-9]+),([0-9]+).*/\1 \2 \3 \4/p' |
        awk -v r="$4" -v g="$5" -v b="$6" '
            function near(a, c) { return a - c <= 6 && c - a <= 6 }
            near($2, r) && near($3, g) && near($4, b) { print $1; found = 1; exit }
            END { exit !found }'
    local result=$?
    rm -f "$column"
    return $result
}

# differing_pixels <a.png> <b.png> <WxH+X+Y>: how many pixels of the region differ; fails when the
# pictures cannot be compared.
differing_pixels() {
    local count
    count=$(compare -metric AE "$1[$3]" "$2[$3]" null: 2>&1)
    count=${count%% *}
    [[ "$count" =~ ^[0-9.e+]+$ ]] && echo "$count"
}
region_differs() { local count; count=$(differing_pixels "$@") && [ "$count" != 0 ]; }
region_same() { local count; count=$(differing_pixels "$@") && [ "$count" = 0 ]; }

# picture_region <WxH+X+Y>: a region of the game's picture, given in the picture's own pixels, as a
# region of the screen.
picture_region() {
    local size=${1%%+*} at=${1#*+}
    echo "$size+$((PICTURE_X + ${at%%+*}))+$((PICTURE_Y + ${at#*+}))"
}

# screen_differs <png> <WxH+X+Y>: the screen now differs inside the region from the screenshot (a
# whole-screen one).
screen_differs() {
    local now
    now=$(mktemp --suffix=.png -p "$TEST_WORK")
    shoot "$now"
    region_differs "$1" "$now" "$2"
    local result=$?
    rm -f "$now"
    return $result
}

# words <png> <language> [scale] [filter]: what OCR reads in the picture, a single line of text,
# enlarged first (to 200% with ImageMagick's own filter unless told) for legibility; on one line.
words() {
    local filter=()
    [ -n "${4:-}" ] && filter=(-filter "$4")
    convert "$1" -colorspace Gray "${filter[@]}" -resize "${3:-200}%" -bordercolor white -border 10 "$TEST_WORK/ocr.png"
    tesseract "$TEST_WORK/ocr.png" - -l "$2" --psm 7 2>/dev/null | tr -s ' \n' ' '
}

# titles_read <png> <language> <title...>: the titles OCR finds in the picture, one a line, each found
# in one of three readings enlarged differently (each misreads a few characters of small Japanese,
# not the same ones); the readings are shown on stderr.
titles_read() {
    local png=$1 language=$2 readings="" reading title
    shift 2
    for reading in 150: 200:Lanczos 300:; do
        readings+="$(words "$png" "$language" "${reading%:*}" "${reading#*:}")"$'\n'
    done
    sed '/^$/d; s/^/  read: /' <<<"$readings" >&2
    for title in "$@"; do grep -qiF -- "$title" <<<"$readings" && echo "$title"; done
}

# --- the menu bar ---
# Its titles, in order; "閉じる" and "釣り場の変更" are commands on the bar itself, the rest drop a
# menu down.
menu_titles=(閉じる クーラー オプション アタリ頻度 ヒット確率 釣り場の変更 釣り時刻の設定 仕掛けの交換 エサの交換)

# title_index <title>: where the Japanese title stands on the bar, 0 the first.
title_index() {
    local i
    for i in "${!menu_titles[@]}"; do
        [ "${menu_titles[i]}" = "$1" ] && { echo "$i"; return 0; }
    done
    echo "no title $1 on the menu bar" >&2
    return 1
}

# The bar's strip of the window: its labels, as a region of the screen.
bar_strip() { echo "${WIDTH}x$((BAR - 2))+${X}+${Y}"; }
bar_compared() {  # bar_compared <region_same|region_differs>: the bar now against the bar at rest
    local shot result=1
    shot=$(mktemp --suffix=.png -p "$TEST_WORK")
    shoot "$shot" "$(bar_strip)" && "$1" "$TEST_WORK/bar_rest.png" "$shot" "${WIDTH}x$((BAR - 2))+0+0" && result=0
    rm -f "$shot"
    return $result
}
bar_at_rest() { bar_compared region_same; }
bar_highlighted() { bar_compared region_differs; }

# shown_menu: the id of the drop-down the game shows (Wine maps each as a window of the game's process
# that no window manager frames); fails while none is shown.
shown_menu() {
    local id
    for id in $(xdotool search --onlyvisible --pid "$game_pid" 2>/dev/null); do
        [ "$id" = "$window" ] && continue
        if xwininfo -id "$id" 2>/dev/null | grep -q 'Override Redirect State: yes'; then
            echo "$id"
            return 0
        fi
    done
    return 1
}
no_menu_shown() { ! shown_menu >/dev/null; }
menu_closed() { no_menu_shown && bar_at_rest; }

# menu_geometry: sets MENU_X, MENU_Y, MENU_WIDTH and MENU_HEIGHT of the drop-down shown.
menu_geometry() {
    local id
    id=$(shown_menu) || return 1
    geometry_of "$id" MENU_
}

# menu_drawn: the drop-down is shown and drawn (dark labels on its light face).
menu_drawn() {
    menu_geometry || return 1
    shoot "$TEST_WORK/menu.png" "${MENU_WIDTH}x${MENU_HEIGHT}+${MENU_X}+${MENU_Y}" &&
        [ "$(convert "$TEST_WORK/menu.png" -colorspace Gray -format '%[fx:minima < 0.3 && mean > 0.5]' info:)" = 1 ]
}

# open_menu_by_keys <title>: F10 takes the bar, Right walks to the title and Down drops its menu,
# with its first row highlighted; sets the drop-down's geometry.
open_menu_by_keys() {
    local index step
    index=$(title_index "$1") || return 1
    xdotool key F10
    wait_for 10 bar_highlighted || return 1
    for ((step = 0; step < index; ++step)); do xdotool key Right; done
    xdotool key Down
    wait_for 10 menu_drawn
}

# close_menu: Escape until no drop-down is shown and the bar is let go (the first closes the drop-down,
# the next lets go of the bar); never one more, which would reach the game and end it.
close_menu() {
    local _
    for _ in 1 2; do
        menu_closed && return 0
        xdotool key Escape
        wait_for 5 no_menu_shown || return 1
        wait_for 2 bar_at_rest && return 0
    done
    menu_closed
}

# choose_by_keys <title> <row>: the row (0 the first) of the title's drop-down chosen with the keys
# alone; waits until the menu has closed.
choose_by_keys() {
    local row
    open_menu_by_keys "$1" || return 1
    for ((row = 0; row < $2; ++row)); do xdotool key Down; done
    xdotool key Return
    wait_for 10 menu_closed
}

# open_menu_by_mouse <title>: a click on the title drops its menu down, nothing highlighted in it;
# sets the drop-down's geometry. Where the title is on the bar is learnt first with the keys: the
# drop-down hangs from the title's left end.
open_menu_by_mouse() {
    open_menu_by_keys "$1" || return 1
    local title_x=$MENU_X
    close_menu || return 1
    xdotool mousemove $((title_x + 8)) $((Y + BAR / 2)) click 1
    wait_for 10 menu_drawn && [ "$MENU_X" = "$title_x" ]
}

# click_row <row> <rows>: a click in the middle of the row (0 the first) of the drop-down shown, whose
# rows are all of one height; waits until the menu has closed.
click_row() {
    xdotool mousemove $((MENU_X + MENU_WIDTH / 2)) $((MENU_Y + (2 * $1 + 1) * MENU_HEIGHT / (2 * $2))) click 1
    wait_for 10 menu_closed
    park_pointer
}

# menu_marks <rows>: the rows of the drop-down shown (its picture in menu.png) that carry a check
# mark, "none" when none does. The marks stand in the drop-down's first 20 columns, before the
# labels; a row with nothing dark there carries none. Read with no row highlighted.
menu_marks() {
    convert "$TEST_WORK/menu.png[20x${MENU_HEIGHT}+0+0]" +repage -colorspace Gray -threshold 40% -depth 8 txt:- \
        2>/dev/null |
        awk -v rows="$1" -v height="$MENU_HEIGHT" -F'[,:]' '
            /^[0-9]+,[0-9]+:/ && /gray\(0\)|#000000/ && $1 >= 3 && $2 >= 3 && $2 < height - 3 {
                marked[int($2 * rows / height)] = 1 }
            END { list = ""
                  for (row = 0; row < rows; ++row) if (row in marked) list = list (list == "" ? "" : " ") row
                  print (list == "" ? "none" : list) }'
}

# marks_under <title> <rows>: menu_marks of the title's drop-down, opened with the mouse; the menu is
# closed again.
marks_under() {
    if open_menu_by_mouse "$1"; then
        menu_marks "$2"
    else
        echo "no drop-down"
    fi
    park_pointer
    close_menu || echo "and the menu stays"
}

# --- the fishing-spot dialog ---
# spot_dialog <title>: the id of the game's dialog window shown with that title; fails while none is.
spot_dialog() {
    local id
    for id in $(xdotool search --onlyvisible --pid "$game_pid" 2>/dev/null); do
        [ "$(xdotool getwindowname "$id" 2>/dev/null)" = "$1" ] && { echo "$id"; return 0; }
    done
    return 1
}
no_spot_dialog() { ! spot_dialog "$1" >/dev/null; }
found_spot_dialog() { DIALOG=$(spot_dialog "$1"); }

# open_spot_dialog <title>: "釣り場の変更" on the bar, reached with F10 and Right and chosen with
# Return; waits until the dialog is drawn. Sets DIALOG and its geometry (DIALOG_X, DIALOG_Y,
# DIALOG_WIDTH, DIALOG_HEIGHT), and keeps its picture as dialog.png.
open_spot_dialog() {
    local step index
    index=$(title_index 釣り場の変更) || return 1
    xdotool key F10
    wait_for 10 bar_highlighted || return 1
    for ((step = 0; step < index; ++step)); do xdotool key Right; done
    xdotool key Return
    wait_for 10 found_spot_dialog "$1" || return 1
    geometry_of "$DIALOG" DIALOG_
    wait_for 10 dialog_drawn
}
dialog_drawn() {
    shoot "$TEST_WORK/dialog.png" "${DIALOG_WIDTH}x${DIALOG_HEIGHT}+${DIALOG_X}+${DIALOG_Y}" &&
        [ "$(convert "$TEST_WORK/dialog.png" -colorspace Gray -format '%[fx:minima < 0.3 && mean > 0.5]' info:)" = 1 ]
}

# click_dialog <x> <y>: a click at a point of the dialog given in its layout's units (170 x 236 for the
# whole dialog), so that it lands on the same control whatever the font makes of the units.
click_dialog() {
    xdotool mousemove $((DIALOG_X + $1 * DIALOG_WIDTH / 170)) $((DIALOG_Y + $2 * DIALOG_HEIGHT / 236)) click 1
}
# "キャンセル", by its middle, at the right of the dialog's bottom.
click_cancel() { click_dialog 137 222; }

# click_close_box <id> <x> <y> <width>: a click on the close box the window manager draws at the right
# end of the window's title bar, above the window's top-left (x, y).
click_close_box() {
    local top
    [ -n "$1" ] || return 1
    top=$(xprop -id "$1" _NET_FRAME_EXTENTS 2>/dev/null | sed -n 's/.*= *[0-9]*, *[0-9]*, *\([0-9]*\),.*/\1/p')
    xdotool mousemove $(($2 + $4 - 9)) $(($3 - ${top:-20} / 2)) click 1
}
