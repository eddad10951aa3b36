#!/usr/bin/env bash
# Installing the game: the layout Debian gives games, under any prefix (the program in games/, its
# own files in share/games/kelvara/), a valid launcher naming the installed program, the description
# and the manual page; a player's settings and catch log carried over from the old per-player
# layout without losing anything; and the installed game starts, plays and keeps its settings
# beside its files, since a per-player install is the player's to write.
set -uo pipefail
here=$(dirname "$(readlink -f "$0")")
source "$here/desktop_lib.sh"
build=$1

work=$(mktemp -d)
trap 'end_desktop; rm -rf "$work"' EXIT
prefix="$work/prefix"
cmake --install "$build" --prefix "$prefix" >"$work/install.log" || cat "$work/install.log"
program="$prefix/games/kelvara"
game="$prefix/share/games/kelvara"
launcher="$prefix/share/applications/io.kelvara.Kelvara.desktop"
manual="$prefix/share/man/man6/kelvara.6"

check "the program is installed in games/" test -x "$program"
check "its pictures are installed" test -f "$game/res/rod0.png" -a -f "$game/res/number.bmp" -a -f "$game/res/icon.png"
check "its sounds are installed" test -n "$(find "$game/sound" -name '*.wav' 2>/dev/null)"
check "its English catalogue is installed" test -f "$game/locale/en/LC_MESSAGES/kelvara.mo"
check "the fishing spots are installed" test -f "$game/background/sea.jpg"
for size in 16 24 32 48 64 128 256; do
    check "the ${size}-pixel icon is installed" test -f "$prefix/share/icons/hicolor/${size}x${size}/apps/kelvara.png"
done
check "the launcher is valid" desktop-file-validate "$launcher"
check "the launcher starts the installed program" grep -qx "Exec=$program" "$launcher"
check "the description is valid" appstreamcli validate --no-net "$prefix/share/metainfo/io.kelvara.Kelvara.metainfo.xml"
check "the manual page is installed in section 6" test -f "$manual"
man_page_clean() {  # man --warnings reports on stderr and still succeeds
    local complaints
    complaints=$(man --warnings -E UTF-8 -l -Tutf8 -Z "$1" 2>&1 >/dev/null) && [ -z "$complaints" ]
}
check "and formats without warnings" man_page_clean "$manual"
# Only these, so that a file put anywhere else (such as the old share/kelvara/) is caught.
installed_places() {
    (cd "$prefix" && find . -type f | cut -d/ -f2-3 | sort -u | tr '\n' ' ')
}
check "nothing is installed anywhere else" \
    test "$(installed_places)" = "games/kelvara share/applications share/games share/icons share/man share/metainfo "

# --- a player of the old layout keeps the settings and the catch log ---
old_catches="50004\n45\n400\n60\n1.57\n0\n"
old_settings="[Option]\natari_frequency=5\n"
old_player="$work/old"
mkdir -p "$old_player/share/kelvara"
printf '%b' "$old_catches" >"$old_player/share/kelvara/data.kvr"
printf '%b' "$old_settings" >"$old_player/share/kelvara/kelvara.ini"
cp "$program" "$old_player/share/kelvara/kelvara"
cmake --install "$build" --prefix "$old_player" >"$work/install.log"
holds() { test "$(cat "$1" 2>/dev/null)" = "$(printf '%b' "$2")"; }
check "the catch log is carried to the new game folder" holds "$old_player/share/games/kelvara/data.kvr" "$old_catches"
check "the settings are carried to the new game folder" holds "$old_player/share/games/kelvara/kelvara.ini" "$old_settings"
check "the old catch log is still there" holds "$old_player/share/kelvara/data.kvr" "$old_catches"
check "the old settings are still there" holds "$old_player/share/kelvara/kelvara.ini" "$old_settings"
check "the old program is left alone" test -x "$old_player/share/kelvara/kelvara"
check "the install says what it carried over" grep -q 'data\.kvr' "$work/install.log"

# The player fished on with the new version: installing again never brings the old log back.
newer_catches="50001\n20\n450\n20\n1.57\n1\n"
printf '%b' "$newer_catches" >"$old_player/share/games/kelvara/data.kvr"
cmake --install "$build" --prefix "$old_player" >"$work/install.log"
check "a catch log already in the new folder is never overwritten" \
    holds "$old_player/share/games/kelvara/data.kvr" "$newer_catches"

# Only one of the two files was ever written in the new folder: the other one still comes over.
partly="$work/partly"
mkdir -p "$partly/share/kelvara" "$partly/share/games/kelvara"
printf '%b' "$old_catches" >"$partly/share/kelvara/data.kvr"
printf '%b' "$old_settings" >"$partly/share/kelvara/kelvara.ini"
printf '%b' "$newer_catches" >"$partly/share/games/kelvara/data.kvr"
cmake --install "$build" --prefix "$partly" >"$work/install.log"
check "an existing new catch log is kept" holds "$partly/share/games/kelvara/data.kvr" "$newer_catches"
check "while the settings still come over" holds "$partly/share/games/kelvara/kelvara.ini" "$old_settings"

# A staged install (DESTDIR, as a package is made) is nobody's own: it carries nothing over.
stage="$work/stage"
mkdir -p "$stage/usr/share/kelvara"
printf '%b' "$old_catches" >"$stage/usr/share/kelvara/data.kvr"
printf '%b' "$old_settings" >"$stage/usr/share/kelvara/kelvara.ini"
DESTDIR="$stage" cmake --install "$build" --prefix /usr >"$work/install.log"
check "a staged install carries no catch log" test ! -e "$stage/usr/share/games/kelvara/data.kvr"
check "nor settings" test ! -e "$stage/usr/share/games/kelvara/kelvara.ini"
check "and its launcher names the program where it will be" \
    grep -qx "Exec=/usr/games/kelvara" "$stage/usr/share/applications/io.kelvara.Kelvara.desktop"

# --- the installed game plays and keeps its settings beside its files ---
home="$work/home"
mkdir "$home"
start_x 1280x1024x24
env -u XDG_CONFIG_HOME -u XDG_DATA_HOME HOME="$home" "$program" 2>"$work/stderr" &
pid=$!
check "the installed game opens its window" wait_for 30 game_window
check "and draws" wait_for 15 screen_pixel_brighter 3 3 100
xdotool mousemove 400 400
hold_key Escape
wait_exit "$pid" 10
check "and ends with status 0" test "$EXIT_STATUS" = 0
check "its settings are written beside its files" grep -q '^atari_frequency=3' "$game/kelvara.ini"
check "and not into the player's configuration folder" test ! -e "$home/.config/kelvara"
[ "$FAILURES" -eq 0 ] || cat "$work/stderr"

[ "$FAILURES" -eq 0 ]
