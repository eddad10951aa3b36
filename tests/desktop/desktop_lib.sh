# Helpers of the desktop tests: a private X server, a fresh game folder, and waits on conditions.
# shellcheck shell=bash

# The game speaks the desktop's language; these tests look for its Japanese, whatever the machine's.
unset LANGUAGE LC_ALL LC_MESSAGES
export LANG=C.UTF-8

# --- the same desktop on every machine ---
# Where the menus drop, how tall their rows are and what colours they show come from the GTK theme,
# the fonts and the desktop's settings; the tests fix all three, so that what they look for on the
# screen is where they look whoever runs them. Removed by end_desktop.
KELVARA_DESKTOP=$(mktemp -d -t kelvara-desktop.XXXXXX)

# The caller's own values of what the fixed desktop sets, for off_desktop.
desktop_variables=(FONTCONFIG_FILE FONTCONFIG_PATH FONTCONFIG_SYSROOT XDG_CONFIG_DIRS XDG_CONFIG_HOME XDG_CACHE_HOME
    GTK_THEME GDK_SCALE GDK_DPI_SCALE WAYLAND_DISPLAY GDK_BACKEND GTK_CSD GTK_MODULES GTK3_MODULES GTK_IM_MODULE
    GTK_DEBUG NO_AT_BRIDGE)
caller_unset=()
caller_set=()
for variable in "${desktop_variables[@]}"; do
    if [ -n "${!variable+set}" ]; then caller_set+=("$variable=${!variable}"); else caller_unset+=(-u "$variable"); fi
done
# off_desktop <command...>: runs the command as the caller would have, outside the fixed desktop:
# building the game's pictures, for one, needs the machine's own fonts.
off_desktop() { env "${caller_unset[@]}" "${caller_set[@]}" "$@"; }

# Only the fonts the game and its menus write with: the IPA faces the game names, and DejaVu Sans
# for the Latin letters of the menus, with IPA Gothic after it for their Japanese.
mkdir -p "$KELVARA_DESKTOP/fonts" "$KELVARA_DESKTOP/cache"
for font in /usr/share/fonts/opentype/ipafont-gothic/ipag.ttf /usr/share/fonts/opentype/ipafont-gothic/ipagp.ttf \
    /usr/share/fonts/opentype/ipafont-mincho/ipam.ttf /usr/share/fonts/opentype/ipafont-mincho/ipamp.ttf \
    /usr/share/fonts/truetype/dejavu/DejaVuSans.ttf /usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf; do
    [ -f "$font" ] || echo "warning: $font is missing; the menus are drawn with another face" >&2
    ln -s "$font" "$KELVARA_DESKTOP/fonts/"
done
cat >"$KELVARA_DESKTOP/fonts.conf" <<EOF
<?xml version="1.0"?>
<!DOCTYPE fontconfig SYSTEM "urn:fontconfig:fonts.dtd">
<fontconfig>
  <dir>$KELVARA_DESKTOP/fonts</dir>
  <cachedir>$KELVARA_DESKTOP/cache/fontconfig</cachedir>
  <alias binding="strong"><family>Sans</family><prefer><family>DejaVu Sans</family><family>IPAGothic</family></prefer></alias>
  <alias binding="strong"><family>sans-serif</family><prefer><family>DejaVu Sans</family><family>IPAGothic</family></prefer></alias>
  <match target="font">
    <edit name="antialias" mode="assign"><bool>true</bool></edit>
    <edit name="hinting" mode="assign"><bool>true</bool></edit>
    <edit name="hintstyle" mode="assign"><const>hintslight</const></edit>
    <edit name="rgba" mode="assign"><const>none</const></edit>
    <edit name="embeddedbitmap" mode="assign"><bool>false</bool></edit>
  </match>
</fontconfig>
EOF
export FONTCONFIG_FILE="$KELVARA_DESKTOP/fonts.conf"
unset FONTCONFIG_PATH FONTCONFIG_SYSROOT
# GTK's settings: read from the system configuration folders first, then the player's own, which
# is an empty one here, so that neither /etc/xdg nor ~/.config changes the font or the animations.
# The game itself reads only XDG_CONFIG_HOME, and only for an installed game it cannot write to:
# the tests of that (install, package) name its configuration folder themselves.
mkdir -p "$KELVARA_DESKTOP/xdg/gtk-3.0" "$KELVARA_DESKTOP/config"
cat >"$KELVARA_DESKTOP/xdg/gtk-3.0/settings.ini" <<EOF
[Settings]
gtk-theme-name=Adwaita
gtk-application-prefer-dark-theme=false
gtk-font-name=Sans 10
gtk-xft-antialias=1
gtk-xft-hinting=1
gtk-xft-hintstyle=hintslight
gtk-xft-rgba=none
gtk-xft-dpi=98304
gtk-enable-animations=false
gtk-cursor-blink=false
gtk-enable-event-sounds=false
gtk-menu-images=false
EOF
export XDG_CONFIG_DIRS="$KELVARA_DESKTOP/xdg" XDG_CONFIG_HOME="$KELVARA_DESKTOP/config"
export XDG_CACHE_HOME="$KELVARA_DESKTOP/cache"
# Adwaita is built into GTK 3, so it is the same everywhere; GTK_THEME outranks any setting.
export GTK_THEME=Adwaita
export GDK_SCALE=1 GDK_DPI_SCALE=1
# Drawn on the private X server, with nothing of the caller's desktop loaded into the game.
unset WAYLAND_DISPLAY GDK_BACKEND GTK_CSD GTK_MODULES GTK3_MODULES GTK_IM_MODULE GTK_DEBUG
export NO_AT_BRIDGE=1

# end_desktop: stops the X server and removes the fixed desktop's files; for the test's exit.
end_desktop() {
    stop_x
    rm -rf "$KELVARA_DESKTOP"
}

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

# shoot <png> [WxH+X+Y]: a screenshot of the screen, or of a region of it only (much quicker to
# take, so polled conditions look at just what they need).
shoot() {
    if [ -n "${2:-}" ]; then
        import -window root -crop "$2" +repage "$1" 2>/dev/null
    else
        import -window root "$1" 2>/dev/null
    fi
}

# screen_pixel <x> <y>: the colour of one pixel of the screen as "r g b".
screen_pixel() {
    local shot
    shot=$(mktemp --suffix=.png)
    shoot "$shot" "1x1+$1+$2" && pixel "$shot" 0 0
    rm -f "$shot"
}

# screen_pixel_near <x> <y> <r> <g> <b>: the screen's pixel is within a few levels of the colour.
screen_pixel_near() {
    local r g b
    read -r r g b <<<"$(screen_pixel "$1" "$2")"
    [ -n "$r" ] && [ $((r > $3 ? r - $3 : $3 - r)) -le 6 ] && [ $((g > $4 ? g - $4 : $4 - g)) -le 6 ] &&
        [ $((b > $5 ? b - $5 : $5 - b)) -le 6 ]
}

# screen_pixel_brighter <x> <y> <level>: the screen's pixel has a red level above the given one.
screen_pixel_brighter() {
    local r
    read -r r _ _ <<<"$(screen_pixel "$1" "$2")"
    [ -n "$r" ] && [ "$r" -gt "$3" ]
}

# differing_pixels <a.png> <b.png> <WxH+X+Y>: how many pixels of the region differ; fails when the
# pictures cannot be compared. (The region is cut as the pictures are read: ImageMagick's security
# policy may refuse pictures piped in through /dev/fd.)
differing_pixels() {
    local count
    count=$(compare -metric AE "$1[$3]" "$2[$3]" null: 2>&1)
    count=${count%% *}
    [[ "$count" =~ ^[0-9.e+]+$ ]] && echo "$count"
}

# region_differs <a.png> <b.png> <WxH+X+Y>: the two screenshots differ inside the region.
region_differs() {
    local count
    count=$(differing_pixels "$@") && [ "$count" != 0 ]
}

# region_same <a.png> <b.png> <WxH+X+Y>: the two screenshots are the same inside the region.
region_same() {
    local count
    count=$(differing_pixels "$@") && [ "$count" = 0 ]
}

# screen_region_differs <png> <WxH+X+Y>: the screen differs inside the region from the screenshot,
# a whole-screen one.
screen_region_differs() {
    local shot kept result=1
    shot=$(mktemp --suffix=.png)
    kept=$(mktemp --suffix=.png)
    shoot "$shot" "$2" && convert "$1[$2]" +repage "$kept" && region_differs "$kept" "$shot" "${2%%+*}+0+0" &&
        result=0
    rm -f "$shot" "$kept"
    return $result
}

# --- the menu bar ---
# Its entries, in order, and whether each drops a menu down: "閉じる" and "釣り場の変更" are commands
# on the bar itself.
menu_bar_entries=(閉じる クーラー オプション アタリ頻度 ヒット確率 釣り場の変更 釣り時刻の設定 仕掛けの交換 エサの交換)
menu_bar_drops=(0 1 1 1 1 0 1 1 1)

# The bar's own strip of the window: its top rows, where the entries' labels are, whatever the bar's
# height. Its picture at rest is kept by start_program, as bar_rest.png in $KELVARA_DESKTOP.
bar_strip() { echo "${BAR_WIDTH}x16+${BAR_X}+${BAR_Y}"; }
bar_compared() {  # bar_compared <region_same|region_differs>: the bar now against the bar at rest
    local shot result=1
    shot=$(mktemp --suffix=.png)
    shoot "$shot" "$(bar_strip)" && "$1" "$KELVARA_DESKTOP/bar_rest.png" "$shot" "${BAR_WIDTH}x16+0+0" && result=0
    rm -f "$shot"
    return $result
}
bar_at_rest() { bar_compared region_same; }
bar_highlighted() { bar_compared region_differs; }

# shown_menu: the id of the drop-down menu the game shows (GTK maps each as a popup-menu window of
# its own); fails while none is shown.
shown_menu() {
    local id
    for id in $(xdotool search --onlyvisible --class '^kelvara$' 2>/dev/null); do
        if xprop -id "$id" _NET_WM_WINDOW_TYPE 2>/dev/null | grep -q '_NET_WM_WINDOW_TYPE_POPUP_MENU'; then
            echo "$id"
            return 0
        fi
    done
    return 1
}
no_menu_shown() { ! shown_menu >/dev/null; }
another_menu_shown() {  # another_menu_shown <id or nothing>: a drop-down other than that one is shown
    local id
    id=$(shown_menu) && [ "$id" != "$1" ]
}
# menu_closed: no drop-down is shown and the bar is back as it was before any was opened.
menu_closed() { no_menu_shown && bar_at_rest; }

# The menu bar under keyboard control: F10 highlights its first entry ("閉じる"), no drop-down yet.
open_menu_bar() {
    xdotool key F10
    wait_for 10 bar_highlighted
}

# menu_entry <entry>: from the first entry, under the keyboard, moves right to the named entry and
# waits until its drop-down is shown, or none for a command on the bar; sets the drop-down's id and
# geometry (MENU, MENU_X, MENU_Y, MENU_WIDTH, MENU_HEIGHT).
# The first time, it waits after each step for that entry's drop-down (or none), and learns the id
# of each drop-down's window, which GTK keeps for the game's life: later, all the steps up to the last
# drop-down on the way are taken at once, and that drop-down is known when it is shown.
menu_entry() {
    local target step shown="" known learnt="$KELVARA_DESKTOP/menus"
    MENU=
    for ((target = 0; target < ${#menu_bar_entries[@]}; ++target)); do
        [ "${menu_bar_entries[target]}" = "$1" ] && break
    done
    [ "$target" -lt ${#menu_bar_entries[@]} ] || { echo "no entry $1 on the menu bar" >&2; return 1; }
    for ((step = target; step > 0; --step)); do
        known=$(sed -n "s/^$step //p" "$learnt" 2>/dev/null)
        [ -n "$known" ] && break
    done
    if [ "$step" -gt 0 ]; then
        local keys=()
        for ((; ${#keys[@]} < step;)); do keys+=(Right); done
        xdotool key "${keys[@]}"
        wait_for 10 menu_is_shown "$known" || return 1
        shown=$known
    fi
    for ((step = step + 1; step <= target; ++step)); do
        xdotool key Right
        if [ "${menu_bar_drops[step]}" = 1 ]; then
            wait_for 10 another_menu_shown "$shown" || return 1
            shown=$(shown_menu) || return 1
            echo "$step $shown" >>"$learnt"
        else
            wait_for 10 no_menu_shown || return 1
            shown=
        fi
    done
    MENU=$shown
    [ -z "$MENU" ] || menu_geometry "$MENU"
}
menu_is_shown() { [ "$(shown_menu)" = "$1" ]; }

# menu_geometry <id>: sets MENU_X, MENU_Y, MENU_WIDTH and MENU_HEIGHT of a drop-down.
menu_geometry() {
    eval "$(xdotool getwindowgeometry --shell "$1" | sed -n 's/^\(X\|Y\|WIDTH\|HEIGHT\)=/MENU_&/p')"
}

# menu_shot <png>: a screenshot of the drop-down at MENU_X, MENU_Y.
menu_shot() { shoot "$1" "${MENU_WIDTH}x${MENU_HEIGHT}+${MENU_X}+${MENU_Y}"; }

# menu_boxes <png>: the check boxes in a menu_shot, one "x y width height" line each, top to bottom,
# in the drop-down's own coordinates. Every item of the game's drop-downs is a check item; the boxes
# stand in the first 26 pixels of each row, before the labels (the theme is fixed), so one box is
# found for each row whatever the rows' height. Taken with no row highlighted.
menu_boxes() {
    convert "$1[26x${MENU_HEIGHT}+0+0]" +repage -colorspace Gray -threshold 50% \
        -define connected-components:verbose=true -connected-components 8 null: 2>/dev/null |
        awk '$NF ~ /^(gray\(0\)|srgb\(0,0,0\)|gray\(0,0,0\))$/ {
                split($2, g, /[x+]/)  # width, height, x, y
                if (g[1] >= 10 && g[1] <= 24 && g[2] >= 10 && g[2] <= 24 && g[1] - g[2] <= 2 && g[2] - g[1] <= 2)
                    print g[3], g[4], g[1], g[2]
            }' | sort -n -k2
}
# menu_rows_shown <rows> [png]: the drop-down at MENU_X, MENU_Y is drawn with that many rows; the
# screenshot is kept in the png when one is named.
menu_rows_shown() {
    local shot=${2:-$(mktemp --suffix=.png)} result=1
    menu_shot "$shot" && [ "$(menu_boxes "$shot" | wc -l)" = "$1" ] && result=0
    [ -n "${2:-}" ] || rm -f "$shot"
    return $result
}
# menu_marks <png>: for each check box in a menu_shot, top to bottom, "marked" when it holds a mark
# (something dark inside its border) and "empty" when it is white inside.
menu_marks() {
    local boxes
    boxes=$(menu_boxes "$1" | tr '\n' ';')
    convert "$1[26x${MENU_HEIGHT}+0+0]" +repage -colorspace Gray -threshold 50% -depth 8 txt:- 2>/dev/null |
        awk -v boxes="$boxes" '
            BEGIN { n = split(boxes, lines, ";") - 1
                    for (i = 1; i <= n; ++i) { split(lines[i], b, " "); x[i] = b[1]; y[i] = b[2]; w[i] = b[3]; h[i] = b[4] } }
            /^[0-9]+,[0-9]+:/ {
                split($1, p, /[,:]/)
                if ($0 !~ /gray\(0\)|#000000/) next
                for (i = 1; i <= n; ++i)
                    if (p[1] >= x[i] + 4 && p[1] < x[i] + w[i] - 4 && p[2] >= y[i] + 4 && p[2] < y[i] + h[i] - 4) dark[i] = 1
            }
            END { for (i = 1; i <= n; ++i) print (dark[i] ? "marked" : "empty") }'
}

# choose_item <entry> <row>: under the keyboard, the row (0 the first) of the named entry's drop-down
# is chosen; waits until the menu has closed.
choose_item() {
    open_menu_bar || return 1
    menu_entry "$1" || return 1
    local row
    for ((row = 0; row <= $2; ++row)); do xdotool key Down; done
    xdotool key Return
    wait_for 10 menu_closed
}

# start_program <program> <stderr file> [seconds]: starts the game and waits until it draws (its
# window within 30 seconds, or as many as given, for a game slowed on purpose); sets pid, window and
# the window's geometry (X, Y, WIDTH, HEIGHT), and keeps the menu bar's picture at rest.
start_program() {
    local patience=${3:-30}
    # The pointer away from the menu bar before the window comes, so that no entry shows it.
    xdotool mousemove 400 400
    "$1" 2>>"$2" &
    pid=$!
    check "the window opens" wait_for "$patience" game_window
    check "the game draws" wait_for "$((patience / 2))" screen_pixel_brighter 3 3 100
    window=$(game_window)
    eval "$(xdotool getwindowgeometry --shell "$window")"
    BAR_X=$X BAR_Y=$Y BAR_WIDTH=$WIDTH
    shoot "$KELVARA_DESKTOP/bar_rest.png" "$(bar_strip)"
    rm -f "$KELVARA_DESKTOP/menus"  # the drop-downs' windows menu_entry learnt are another game's
}

# end_with_escape [seconds]: Escape ends the game within 10 seconds, or as many as given.
end_with_escape() {
    xdotool mousemove 400 400
    hold_key Escape
    wait_exit "$pid" "${1:-10}"
    check "Escape ends the game with status 0" test "$EXIT_STATUS" = 0
}

# dialog_shown <title>...: the id of the game's dialog window shown with one of the titles; fails
# while there is none. The title is read in UTF-8: in a locale the system lacks, GTK gives the window
# no title in the locale's own encoding.
dialog_shown() {
    local id title name
    for id in $(xdotool search --onlyvisible --class '^kelvara$' 2>/dev/null); do
        xprop -id "$id" _NET_WM_WINDOW_TYPE 2>/dev/null | grep -q '_NET_WM_WINDOW_TYPE_DIALOG' || continue
        name=$(xdotool getwindowname "$id" 2>/dev/null)
        for title in "$@"; do
            [ "$name" = "$title" ] && { echo "$id"; return 0; }
        done
    done
    return 1
}
spot_dialog_shown() { dialog_shown 釣り場の変更; }
spot_dialog_gone() { ! spot_dialog_shown; }
# open_spot_dialog: "釣り場の変更", the sixth entry of the menu bar, a command on the bar itself; sets
# the dialog's geometry (X, Y, WIDTH, HEIGHT).
open_spot_dialog() {
    check "F10 opens the menu bar" open_menu_bar
    check "the keyboard reaches \"釣り場の変更\"" menu_entry 釣り場の変更
    xdotool key Return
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
