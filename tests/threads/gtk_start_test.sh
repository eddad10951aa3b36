#!/usr/bin/env bash
# The real game built with ThreadSanitizer, started on a private X server with SDL's dummy sound
# device (whose thread mixes as a real one's does): the pictures decoded ahead on every core, the
# sound opener, the pads and the frame scaler all run while the player moves the rod, opens the
# menu bar, and ends the game. Any race the checker sees fails the run (its reports, then exit
# status 66).
set -uo pipefail
here=$(dirname "$(readlink -f "$0")")
source "$here/../desktop/desktop_lib.sh"
program=$1
painted=$2
folder=$(mktemp -d)
trap 'end_desktop; rm -rf "$folder"' EXIT

[ -d "$painted/res" ] || { echo "no painted pictures in $painted (build the main build first)" >&2; exit 1; }
cp "$program" "$folder/kelvara"
cp -r "$painted/res" "$painted/sound" "$painted/locale" "$folder/"
mkdir -p "$folder/background"
cp "$painted"/background/* "$folder/background/"

# A window much larger than the picture, so the frame scaler shares its work with its second thread.
start_x 2560x1600x24
# The checker makes the game several times slower: it is given longer than a desktop test's game.
SDL_AUDIODRIVER=dummy start_program "$folder/kelvara" "$folder/stderr" 240
xdotool windowsize "$window" 2400 1500
for x in 300 500 700 400; do
    xdotool mousemove "$x" 500
    sleep 0.2
done
xdotool key F10
check "F10 opens the menu bar" wait_for 60 bar_highlighted
xdotool key Escape
check "Escape closes it" wait_for 60 bar_at_rest
end_with_escape 120
check "the thread checker saw no race" bash -c "! grep -q 'WARNING: ThreadSanitizer' '$folder/stderr'"
grep -A40 'WARNING: ThreadSanitizer' "$folder/stderr" | head -200 >&2
[ "$FAILURES" -eq 0 ]
