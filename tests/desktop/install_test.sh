#!/usr/bin/env bash
# Installing the game: a complete, writable game folder, a valid launcher and description, and
# the installed game starts, plays and keeps its settings beside itself.
set -uo pipefail
here=$(dirname "$(readlink -f "$0")")
source "$here/desktop_lib.sh"
build=$1

prefix=$(mktemp -d)
trap 'stop_x; rm -rf "$prefix"' EXIT
cmake --install "$build" --prefix "$prefix" >/dev/null
game="$prefix/share/kelvara"
launcher="$prefix/share/applications/io.kelvara.Kelvara.desktop"

check "the program is installed" test -x "$game/kelvara"
check "its pictures are installed" test -f "$game/res/rod0.png" -a -f "$game/res/number.bmp" -a -f "$game/res/icon.png"
check "the fishing spots are installed" test -f "$game/background/sea.jpg"
for size in 16 24 32 48 64 128 256; do
    check "the ${size}-pixel icon is installed" test -f "$prefix/share/icons/hicolor/${size}x${size}/apps/kelvara.png"
done
check "the launcher is valid" desktop-file-validate "$launcher"
check "the launcher starts the installed program" grep -qx "Exec=$game/kelvara" "$launcher"
check "the description is valid" appstreamcli validate --no-net "$prefix/share/metainfo/io.kelvara.Kelvara.metainfo.xml"

start_x 1280x1024x24
"$game/kelvara" 2>"$prefix/stderr" &
pid=$!
check "the installed game opens its window" wait_for 30 game_window
check "and draws" wait_for 15 screen_pixel_brighter 3 3 100
xdotool mousemove 400 400
hold_key Escape
wait_exit "$pid" 10
check "and ends with status 0" test "$EXIT_STATUS" = 0
check "its settings are written beside it" grep -q '^atari_frequency=3' "$game/kelvara.ini"

[ "$FAILURES" -eq 0 ]
