#!/usr/bin/env bash
# The cooler view of the catch log: kept catches (a log as the game writes it when a fish is kept)
# are shown and counted in the cooler of a game started later, and the game leaves the log as it was.
#
#   cooler_test.sh <game folder>
set -uo pipefail
here=$(dirname "$(readlink -f "$0")")
source "$here/desktop_lib.sh"
game=$1
join_session

# Two kept catches, as the game logs them: species, size in cm, weight, and the fishing spot's
# values the catch was made at.
kept="50004\n45\n400\n60\n1.57\n0\n50001\n20\n450\n20\n1.57\n1\n"

# cooler_shot <name> [data.kvr contents]: a new game with that catch log (none when not given); its
# cooler, opened from the menu bar ("クーラー", then "クーラーの中を見る"), kept as <name>.png.
cooler_shot() {
    folder=$(new_game_folder "$game")
    [ -n "${2:-}" ] && printf '%b' "$2" >"$folder/data.kvr"
    start_game "$folder"
    check "the cooler's first item is chosen with the keys" choose_by_keys クーラー 0
    # The cooler's concrete floor instead of the water, bottom left.
    check "the cooler view opens" wait_for 10 floor_shown
    shoot "$TEST_WORK/$1.png"
    end_with_escape
}
floor_shown() {
    local r b
    read -r r _ b <<<"$(screen_pixel $((PICTURE_X + 3)) $((PICTURE_Y + 740)))"
    [ -n "$b" ] && [ "$r" -gt 120 ] && [ $((r > b ? r - b : b - r)) -lt 40 ]
}

cooler_shot empty
cooler_shot kept "$kept"
check "the cooler shows the kept catches" \
    region_differs "$TEST_WORK/empty.png" "$TEST_WORK/kept.png" "$(picture_region 560x243+120+60)"
check "and counts them" region_differs "$TEST_WORK/empty.png" "$TEST_WORK/kept.png" "$(picture_region 300x40+50+410)"
check "the game left the catch log as it was" test "$(cat "$folder/data.kvr")" = "$(printf '%b' "$kept")"

finish
