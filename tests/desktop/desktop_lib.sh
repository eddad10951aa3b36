# Helpers of the desktop tests: a private X server, a fresh game folder, and waits on conditions.
# shellcheck shell=bash

# The game speaks the desktop's language; these tests look for its Japanese, whatever the machine's.
unset LANGUAGE LC_ALL LC_MESSAGES
export LANG=C.UTF-8

# start_x <WxHxD>: starts Xvfb on a free display and exports DISPLAY.
start_x() {
    local fifo display
    fifo=$(mktemp -u)
    mkfifo "$fifo"
    # -noreset: the server would reset whenever its last client leaves, and a game started in that
    # moment could not connect.
    Xvfb -displayfd 3 -screen 0 "$1" -nolisten tcp -noreset 3>"$fifo" >/dev/null 2>&1 &
    XVFB_PID=$!
    read -r -t 20 display <"$fifo" || { echo "Xvfb did not start" >&2; return 1; }
    rm -f "$fifo"
    export DISPLAY=":$display"
}

stop_x() {
    [ -n "${XVFB_PID:-}" ] && kill "$XVFB_PID" 2>/dev/null && wait "$XVFB_PID" 2>/dev/null
    XVFB_PID=
}

# new_game_folder <build game folder>: a copy of the game in a fresh folder; prints its path.
new_game_folder() {
    local folder
    folder=$(mktemp -d)
    cp -r "$1/kelvara" "$folder/"
    [ -d "$1/res" ] && cp -r "$1/res" "$folder/"
    [ -d "$1/sound" ] && cp -r "$1/sound" "$folder/"
    [ -d "$1/locale" ] && cp -r "$1/locale" "$folder/"
    mkdir -p "$folder/background"
    echo "$folder"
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

# game_window: the id of the game's window; fails while there is none.
game_window() {
    local id
    id=$(xdotool search --name '^Kelvara Ver1\.00$' 2>/dev/null | head -n 1)
    [ -n "$id" ] && echo "$id"
}

# wait_exit <pid> <seconds>: waits for the process (a child of this shell) and sets EXIT_STATUS to
# its exit status, 124 when it had to be killed.
wait_exit() {
    local deadline=$((SECONDS + $2))
    while kill -0 "$1" 2>/dev/null; do
        if [ $SECONDS -ge $deadline ]; then
            kill "$1" 2>/dev/null
            wait "$1" 2>/dev/null
            EXIT_STATUS=124
            return
        fi
        sleep 0.1
    done
    EXIT_STATUS=0
    wait "$1" || EXIT_STATUS=$?
}

# hold_key <key>: held for a good many ticks, since the game reads key state once a tick.
hold_key() {
    xdotool keydown "$1"
    sleep 0.4
    xdotool keyup "$1"
}

# pixel <png> <x> <y>: the colour of one pixel as "r g b".
pixel() {
    convert "$1" -crop "1x1+$2+$3" -depth 8 txt:- | tail -n 1 |
        sed -E 's/.*\(([0-9]+),([0-9]+),([0-9]+).*/\1 \2 \3/'
}

# screen_pixel_near <x> <y> <r> <g> <b>: the screen's pixel is within a few levels of the colour.
screen_pixel_near() {
    local shot r g b
    shot=$(mktemp --suffix=.png)
    import -window root "$shot" 2>/dev/null || { rm -f "$shot"; return 1; }
    read -r r g b <<<"$(pixel "$shot" "$1" "$2")"
    rm -f "$shot"
    [ -n "$r" ] && [ $((r > $3 ? r - $3 : $3 - r)) -le 6 ] && [ $((g > $4 ? g - $4 : $4 - g)) -le 6 ] &&
        [ $((b > $5 ? b - $5 : $5 - b)) -le 6 ]
}

# screen_pixel_brighter <x> <y> <level>: the screen's pixel has a red level above the given one.
screen_pixel_brighter() {
    local shot r
    shot=$(mktemp --suffix=.png)
    import -window root "$shot" 2>/dev/null || { rm -f "$shot"; return 1; }
    read -r r _ _ <<<"$(pixel "$shot" "$1" "$2")"
    rm -f "$shot"
    [ -n "$r" ] && [ "$r" -gt "$3" ]
}

# region_differs <a.png> <b.png> <WxH+X+Y>: the two screenshots differ inside the region.
region_differs() {
    local diff
    diff=$(compare -metric AE <(convert "$1" -crop "$3" png:-) <(convert "$2" -crop "$3" png:-) null: 2>&1)
    [ "${diff%% *}" != 0 ]
}

# The menu bar under keyboard control: F10 highlights its first entry ("閉じる").
open_menu_bar() {
    xdotool key F10
    wait_for 10 screen_pixel_near 10 21 53 132 228
}

# start_program <program> <stderr file>: starts the game and waits until it draws; sets pid, window
# and the window's geometry (X, Y, WIDTH, HEIGHT).
start_program() {
    "$1" 2>>"$2" &
    pid=$!
    check "the window opens" wait_for 30 game_window
    check "the game draws" wait_for 15 screen_pixel_brighter 3 3 100
    window=$(game_window)
    eval "$(xdotool getwindowgeometry --shell "$window")"
    xdotool mousemove 400 400
    sleep 0.3
}

end_with_escape() {
    xdotool mousemove 400 400
    hold_key Escape
    wait_exit "$pid" 10
    check "Escape ends the game with status 0" test "$EXIT_STATUS" = 0
}

# open_spot_dialog: "釣り場の変更", the sixth entry of the menu bar, a command on the bar itself; sets
# the dialog's geometry (X, Y, WIDTH, HEIGHT).
spot_dialog_shown() { xdotool search --onlyvisible --name '^釣り場の変更$'; }
spot_dialog_gone() { ! spot_dialog_shown; }
open_spot_dialog() {
    check "F10 opens the menu bar" open_menu_bar
    xdotool key Right Right Right Right Right Return
    check "the spot dialog opens" wait_for 10 spot_dialog_shown
    eval "$(xdotool getwindowgeometry --shell "$(spot_dialog_shown | head -n 1)")"
}

# check <what a player would see> <command...>: runs the check; a failure keeps a screenshot of
# the screen as it was, in $KELVARA_TEST_SHOTS (default /tmp/kelvara-desktop-shots).
FAILURES=0
check() {
    local what=$1
    shift
    if "$@"; then
        echo "ok: $what"
    else
        echo "FAILED: $what"
        FAILURES=$((FAILURES + 1))
        if [ -n "${DISPLAY:-}" ]; then
            local kept=${KELVARA_TEST_SHOTS:-/tmp/kelvara-desktop-shots}
            local name
            name="$(basename "$0" .sh)-$FAILURES-$(echo "$what" | tr -c 'A-Za-z0-9' '-' | cut -c1-60).png"
            mkdir -p "$kept" && import -window root "$kept/$name" 2>/dev/null && echo "  screenshot: $kept/$name"
        fi
    fi
}
