#!/usr/bin/env bash
# The game changes its process environment only while it has one thread: once a library has started
# a thread of its own (fontconfig's loader, GLib's workers, the sound output), another change could
# free the environment under a getenv of that thread. The guard loaded into the game ends it on any
# such change, so a start that would crash once in a hundred fails here every time. Started in
# English (the game then sets LANGUAGE for GTK's own texts) and in Japanese, with a launcher's
# start-up id that GDK takes out of the environment as it opens the display.
set -uo pipefail
here=$(dirname "$(readlink -f "$0")")
source "$here/desktop_lib.sh"
game_build=$1
guard=$2
trap 'end_desktop' EXIT

window_or_ended() { game_window || ! kill -0 "$pid"; }

start_x 1024x768x24
for locale in en_US.UTF-8 ja_JP.UTF-8; do
    echo "--- in $locale"
    folder=$(new_game_folder "$game_build")
    cp "$game_build"/background/* "$folder/background/"
    # Only the game gets the guard and the launcher's id, not the tools that look at its window.
    env LANG="$locale" DESKTOP_STARTUP_ID=kelvara-test_TIME0 LD_PRELOAD="$guard" "$folder/kelvara" \
        2>"$folder/stderr" &
    pid=$!
    wait_for 30 window_or_ended
    if game_window >/dev/null; then
        check "the game draws" wait_for 15 screen_pixel_brighter 3 3 100
        end_with_escape
    else
        wait_exit "$pid" 10
        check "the game starts (it ended with status $EXIT_STATUS)" false
    fi
    check "no change to the environment once a second thread ran" \
        bash -c "! grep -qF environment_guard '$folder/stderr'"
    cat "$folder/stderr" >&2
    rm -rf "$folder"
done
[ "$FAILURES" -eq 0 ]
