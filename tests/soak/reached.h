#pragma once

// How often the soak brought the game into each of its deeper states: a random player that never
// hooks a fish would soak little. Each state is counted when a pass enters it.

#include <array>
#include <cstdio>
#include <string_view>

#include "game/fishing_game.h"

namespace kelvara::soak {

enum class Reached {
    bite,              // the strike window opened
    hook_set,
    fight_move,        // a move of a fighting fish began
    tired,             // the fish tired at the surface
    lifted,            // lifted out of the water with left Ctrl
    landed_fish,       // the catch screen opened on a fish
    landed_junk,       // ... on junk or a shell
    catch_kept,        // the catch screen closed
    cooler_view,
    snag,
    junk_hooked,
    leader_broken,
    fish_came_off,
    spot_changed,
    leap,
    school,
    menu_command,
    dialog_button,
    message_box,
    end_by_escape,
    end_by_close_command,
    end_by_close_box,
    count,
};

constexpr std::array<std::string_view, static_cast<std::size_t>(Reached::count)> reached_names = {
    "bites (strike window opened)", "hook sets", "fight moves", "tired at the surface", "lifted with left Ctrl",
    "fish landed", "junk or shell landed", "catches kept", "cooler views", "snags", "junk hooked",
    "leader breaks", "fish came off", "fishing spots changed", "leaping fish", "schools", "menu commands",
    "dialog buttons", "message boxes", "ends by Escape", "ends by 閉じる", "ends by the close box",
};

// What a pass is compared with to see which states it entered.
struct Snapshot {
    int strike_window = 0, hooked = 0, fight_state = -1, move_start_tick = -1, lifting = 0;
    int catch_screen_open = 0, cooler_view_open = 0, snagged = 0, junk_hooked = 0, hook = 0;
    int unhooked_anim = 0, leap_active = 0, school_active = 0;
    SpeciesCode hooked_species = none;

    static Snapshot of(const FishingGame& game, const GameGlobals& g, bool left_ctrl);
};

class Tally {
public:
    void add(Reached what, long n = 1) { counts_[static_cast<std::size_t>(what)] += n; }
    long operator[](Reached what) const { return counts_[static_cast<std::size_t>(what)]; }
    // Counts what the game entered between two passes.
    void count_entered(const Snapshot& before, const Snapshot& after);
    void print(std::FILE* out) const;

private:
    std::array<long, static_cast<std::size_t>(Reached::count)> counts_{};
};

}  // namespace kelvara::soak
