#!/usr/bin/env bash
# What may be included where. The game, its scene and its records, and the platform's portable part,
# are built for every machine: they include no header of a desktop library (GTK, GDK, Cairo, Pango,
# GLib, SDL) and no header only POSIX, Windows or emscripten has; those live in the rooms named for a
# machine (src/platform/linux/, src/platform/windows/, src/platform/web/). And no include in src/ climbs out of its folder with
# "../": a layer reaches another only through the include folders its library is given.
set -uo pipefail
src="${1:-$(dirname "$(readlink -f "$0")")/../../src}"
cd "$src" || exit 2

desktop='#[[:space:]]*include[[:space:]]*[<"](gtk|gdk|gdk-pixbuf|cairo|pango|glib|gio|gobject|SDL2?)[/.]'
posix='#[[:space:]]*include[[:space:]]*<(unistd|fcntl|pwd|dirent|libintl|dlfcn|poll|termios|sys/[a-z_]+)\.h>'
windows='#[[:space:]]*include[[:space:]]*<(windows|winbase|winuser|shlobj|knownfolders|objbase|combaseapi|wincodec|gdiplus|mmdeviceapi|audioclient|xinput)\.h>'
web='#[[:space:]]*include[[:space:]]*<emscripten[/.]'
climbs='#[[:space:]]*include[[:space:]]*"[^"]*\.\./'

portable() {
    find game scene records platform -name '*.h' -o -name '*.cpp' |
        grep -v -E '^platform/(linux|windows|web)/' | sort
}

failed=0
report() {
    echo "$1:"
    echo "$2" | sed 's/^/    /'
    failed=1
}
found=$(portable | xargs grep -n -E "$desktop" 2>/dev/null)
[ -n "$found" ] && report "a desktop library's header in portable code" "$found"
found=$(portable | xargs grep -n -E "$posix" 2>/dev/null)
[ -n "$found" ] && report "a POSIX-only header in portable code" "$found"
found=$(portable | xargs grep -n -i -E "$windows" 2>/dev/null)
[ -n "$found" ] && report "a Windows-only header in portable code" "$found"
found=$(portable | xargs grep -n -E "$web" 2>/dev/null)
[ -n "$found" ] && report "an emscripten header in portable code" "$found"
found=$(grep -rn -E "$climbs" --include='*.h' --include='*.cpp' . 2>/dev/null)
[ -n "$found" ] && report "an include that climbs out of its folder" "$found"
exit $failed
