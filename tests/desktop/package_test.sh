#!/usr/bin/env bash
# The Debian package: built from the sources by dpkg-buildpackage, clean under lintian, holding what
# a Debian game holds, laid out exactly as cmake --install lays out the game under any prefix; and
# the game played from the unpacked package in a folder it cannot write to, with the player's
# options, catch log and own fishing spots in the XDG folders of a fresh home.
#
#   package_test.sh <source folder> <build folder with the game built>
set -uo pipefail
here=$(dirname "$(readlink -f "$0")")
source "$here/desktop_lib.sh"
source_dir=$1
build=$2

work=$(mktemp -d)
# The unpacked package is made read-only below; rm needs it writable again.
trap 'end_desktop; chmod -R u+w "$work" 2>/dev/null; rm -rf "$work"' EXIT

# --- the sources, as a fresh checkout would have them ---
sources="$work/kelvara"
mkdir "$sources"
if git -C "$source_dir" rev-parse --is-inside-work-tree >/dev/null 2>&1; then
    # The files git tracks and the new ones it does not ignore, as they are in the working tree.
    git -C "$source_dir" ls-files -z --cached --others --exclude-standard |
        while IFS= read -r -d '' file; do [ -e "$source_dir/$file" ] && printf '%s\0' "$file"; done |
        tar -C "$source_dir" --null -T - -cf - | tar -C "$sources" -xf -
else
    find "$source_dir" -mindepth 1 -maxdepth 1 ! -name 'build*' ! -name 'obj-*' ! -name .git \
        -exec cp -a {} "$sources/" \;
fi
check "the sources are copied" test -x "$sources/debian/rules"

# The copy's files staged in a repository of its own, so that git shows whatever the build adds to
# the tree, changes or removes in it.
have_git=$(command -v git)
if [ -n "$have_git" ]; then
    git -C "$sources" init -q 2>/dev/null
    git -C "$sources" add -A
fi

# --- the package builds ---
started=$SECONDS
if (cd "$sources" && off_desktop dpkg-buildpackage -b -us -uc -j"$(nproc)") >"$work/build.log" 2>&1; then
    echo "ok: dpkg-buildpackage builds the package (in $((SECONDS - started)) s)"
else
    echo "FAILED: dpkg-buildpackage builds the package"
    cat "$work/build.log"
    exit 1
fi
deb=$(find "$work" -maxdepth 1 -name 'kelvara_*.deb' | head -n 1)
check "the package is made" test -f "$deb"
if [ -n "$have_git" ]; then
    # Changed or removed files, then new ones (a new folder as one line).
    left=$(git -C "$sources" diff --name-status; git -C "$sources" ls-files --others --exclude-standard --directory)
    check "the build leaves no files git would see as new, and changes none" test -z "$left"
    [ -z "$left" ] || echo "$left"
else
    echo "skipped: without git, whether the build leaves files git would see as new"
fi

# --- lintian: no errors; its warnings are shown ---
# It exits with 1 for errors found, 2 when it could not check at all (then a silent log means nothing).
lintian "$deb" >"$work/lintian.log" 2>"$work/lintian.stderr"
lintian_status=$?
cat "$work/lintian.log"
check "lintian checks the package" test "$lintian_status" -le 1
[ "$lintian_status" -le 1 ] || cat "$work/lintian.stderr"
no_errors() { ! grep -q '^E:' "$work/lintian.log"; }
check "lintian finds no errors" no_errors

# --- what the package holds ---
# Its files (not folders), with their paths from / as installed.
dpkg-deb -c "$deb" | awk '$1 !~ /^d/ { print $6 }' | sed 's|^\./|/|' | sort >"$work/package.files"
holds() { grep -qx "$1" "$work/package.files"; }
check "the program is in /usr/games" holds /usr/games/kelvara
check "its pictures are in /usr/share/games/kelvara" holds /usr/share/games/kelvara/res/rod0.png
check "its sounds too" grep -q '^/usr/share/games/kelvara/sound/.*\.wav$' "$work/package.files"
check "its English catalogue too" holds /usr/share/games/kelvara/locale/en/LC_MESSAGES/kelvara.mo
check "its fishing spots too" holds /usr/share/games/kelvara/background/sea.jpg
check "the launcher is in the menu" holds /usr/share/applications/io.kelvara.Kelvara.desktop
check "the description is there" holds /usr/share/metainfo/io.kelvara.Kelvara.metainfo.xml
for size in 16 24 32 48 64 128 256; do
    check "the ${size}-pixel icon is there" holds "/usr/share/icons/hicolor/${size}x${size}/apps/kelvara.png"
done
check "the manual page is there, compressed" holds /usr/share/man/man6/kelvara.6.gz
check "the copyright file is there" holds /usr/share/doc/kelvara/copyright
root="$work/root"
dpkg-deb -x "$deb" "$root"
check "the launcher starts /usr/games/kelvara" \
    grep -qx 'Exec=/usr/games/kelvara' "$root/usr/share/applications/io.kelvara.Kelvara.desktop"
check "the launcher is valid" desktop-file-validate "$root/usr/share/applications/io.kelvara.Kelvara.desktop"
depends_on() { dpkg-deb -f "$deb" Depends | tr ',' '\n' | sed 's/^ *//; s/ .*//' | grep -qx "$1"; }
check "the package depends on the Gothic font the game writes with" depends_on fonts-ipafont-gothic
check "and on the Mincho one" depends_on fonts-ipafont-mincho

# --- cmake --install lays the game out as the package does ---
stage="$work/stage"
DESTDIR="$stage" cmake --install "$build" --prefix /usr >/dev/null
(cd "$stage" && find . -type f -o -type l) | sed 's|^\./|/|' | sort >"$work/install.files"
# The package adds its documentation and compresses the manual page.
grep -v '^/usr/share/doc/' "$work/package.files" | sed 's|^\(/usr/share/man/.*\)\.gz$|\1|' >"$work/package.layout"
if diff -u "$work/install.files" "$work/package.layout" >"$work/layout.diff"; then
    echo "ok: cmake --install gives the package's layout"
else
    echo "FAILED: cmake --install gives the package's layout (- installed only, + packaged only)"
    cat "$work/layout.diff"
    FAILURES=$((FAILURES + 1))
fi
check "and the same launcher" \
    cmp -s "$stage/usr/share/applications/io.kelvara.Kelvara.desktop" "$root/usr/share/applications/io.kelvara.Kelvara.desktop"

# --- the game played from the unpacked package, which it cannot write to ---
chmod -R a-w "$root"
(cd "$root" && find . -printf '%p %s %T@ %m\n' | sort) >"$work/root.before"
program="$root/usr/games/kelvara"
home="$work/home"
config="$home/.config/kelvara"
data="$home/.local/share/kelvara"
export HOME="$home"
unset XDG_CONFIG_HOME XDG_DATA_HOME

ini_value() {  # ini_value <file> <key>
    sed -n "s/^$2=//p" "$1" 2>/dev/null | tr -d '\r' | head -n 1
}
fresh_home() {
    chmod -R u+w "$home" 2>/dev/null
    rm -rf "$home"
    mkdir -p "$home"
}

# start_game: starts the unpacked program and waits until it draws.
start_game() {
    start_program "$program" "$work/stderr"
    menu_height=$((HEIGHT - 750))
}

start_x 1280x1024x24

# a. An option changed in the menu is kept in the player's configuration folder and comes back.
fresh_home
start_game
# "アタリ頻度" is the fourth entry on the bar, "５ (最多)" its fifth item.
check "F10 opens the menu bar" open_menu_bar
check "the bite-frequency menu drops down" menu_entry アタリ頻度
xdotool key Down Down Down Down Down Return
check "choosing with Return closes the menu" wait_for 10 menu_closed
end_with_escape
check "the options are saved in ~/.config/kelvara" test "$(ini_value "$config/kelvara.ini" atari_frequency)" = 5
# Escape saves the options the game holds: one it did not read back would be saved as its default.
start_game
end_with_escape
check "and read back when the game starts again" test "$(ini_value "$config/kelvara.ini" atari_frequency)" = 5

# b. A catch log in the player's data folder fills the cooler.
cooler_shot() {  # cooler_shot <name> <data.kvr contents, empty for none>
    fresh_home
    if [ -n "$2" ]; then
        mkdir -p "$data"
        printf '%b' "$2" >"$data/data.kvr"
    fi
    start_game
    # "クーラー" is the second entry on the bar; "クーラーの中を見る" its first item.
    check "F10 opens the menu bar" open_menu_bar
    check "the cooler menu drops down" menu_entry クーラー
    xdotool key Down Return
    # The concrete floor of the cooler view instead of the water, bottom left.
    check "the cooler view opens" wait_for 10 screen_pixel_brighter 3 $((menu_height + 740)) 120
    import -window root "$work/$1.png"
    end_with_escape
}
cooler_shot empty ""
cooler_shot kept "50004\n45\n400\n60\n1.57\n0\n50001\n20\n450\n20\n1.57\n1\n"
check "the cooler shows the catches of ~/.local/share/kelvara/data.kvr" \
    region_differs "$work/empty.png" "$work/kept.png" "560x243+120+$((60 + menu_height))"

# c. A picture in the player's background folder is offered as a fishing spot.
fresh_home
mkdir -p "$data/background"
# Named to come first in the dialog's sorted list.
convert -size 800x750 xc:'#c03020' "$data/background/aaa_mine.png"
start_game
open_spot_dialog
# A row of the list, then Home for the first whatever the rows' height; then "変更", the first of
# the two buttons at the dialog's bottom right (found from that corner, since the note above them
# may make the dialog larger).
xdotool mousemove $((X + 60)) $((Y + 83)) click 1
xdotool key Home
xdotool mousemove $((X + WIDTH - 140)) $((Y + HEIGHT - 25)) click 1
check "the dialog closes" wait_for 5 spot_dialog_gone
xdotool mousemove 400 400
check "the player's picture is the spot drawn" wait_for 10 screen_pixel_near 100 $((menu_height + 600)) 192 48 32
end_with_escape
check "and it is the spot saved" test "$(ini_value "$config/kelvara.ini" background)" = aaa_mine.png

(cd "$root" && find . -printf '%p %s %T@ %m\n' | sort) >"$work/root.after"
check "nothing was written into the installed game" cmp -s "$work/root.before" "$work/root.after"
[ "$FAILURES" -eq 0 ] || cat "$work/stderr"

[ "$FAILURES" -eq 0 ]
