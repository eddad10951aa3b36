/*
 * Counts how often play moves from one game state into another. A snapshot copies the flags of
 * interest, and the tally compares two of them and adds one where a state was entered. A state
 * that lasts a hundred passes therefore counts once, and one that comes and goes between two
 * snapshots is not seen.
 */
#include "soak/reached.h"

namespace kelvara::soak {

Snapshot Snapshot::of(const FishingGame& game, const GameGlobals& g, bool left_ctrl) {
    Snapshot s;
    s.strike_window = game.strike_window;
    s.hooked = game.hooked;
    s.fight_state = game.fight_state;
    s.move_start_tick = game.move_start_tick;
    s.lifting = game.hooked == 1 && game.fight_state == 0 && left_ctrl && game.sinker_depth < 0 ? 1 : 0;
    s.catch_screen_open = g.catch_screen_open;
    s.cooler_view_open = g.cooler_view_open;
    s.snagged = game.snagged;
    s.junk_hooked = game.junk_hooked;
    s.hook = g.hook;
    s.unhooked_anim = game.unhooked_anim;
    s.leap_active = g.leap_active;
    s.school_active = g.school_active;
    s.hooked_species = g.hooked_species;
    return s;
}

void Tally::count_entered(const Snapshot& a, const Snapshot& b) {
    // Only a step to exactly 1 counts: 0 to 1 does, 1 to 1 and 0 to 2 do not.
    auto entered = [](int before, int after) { return before != 1 && after == 1; };
    if (entered(a.strike_window, b.strike_window)) add(Reached::bite);
    if (entered(a.hooked, b.hooked)) add(Reached::hook_set);
    // A move that follows another without a snapshot at -1 between them is not counted.
    if (b.hooked == 1 && b.fight_state == 1 && b.move_start_tick != -1 && a.move_start_tick == -1)
        add(Reached::fight_move);
    // The fish must be on the line in both snapshots, so losing it in a fight is not taken for
    // tiring.
    if (a.hooked == 1 && a.fight_state == 1 && b.hooked == 1 && b.fight_state == 0) add(Reached::tired);
    if (entered(a.lifting, b.lifting)) add(Reached::lifted);
    if (entered(a.catch_screen_open, b.catch_screen_open))
        add(is_junk(b.hooked_species) || b.hooked_species == sazae ? Reached::landed_junk
                                                                         : Reached::landed_fish);
    if (a.catch_screen_open == 1 && b.catch_screen_open == 0) add(Reached::catch_kept);
    if (entered(a.cooler_view_open, b.cooler_view_open)) add(Reached::cooler_view);
    if (entered(a.snagged, b.snagged)) add(Reached::snag);
    if (entered(a.junk_hooked, b.junk_hooked)) add(Reached::junk_hooked);
    if (a.hook != none && b.hook == none) add(Reached::leader_broken);
    if (entered(a.unhooked_anim, b.unhooked_anim)) add(Reached::fish_came_off);
    if (entered(a.leap_active, b.leap_active)) add(Reached::leap);
    if (entered(a.school_active, b.school_active)) add(Reached::school);
}

void Tally::print(std::FILE* out) const {
    // reached_names must keep the order of the enum, since i indexes both.
    for (std::size_t i = 0; i < counts_.size(); ++i)
        std::fprintf(out, "  %-30.*s %10ld\n", static_cast<int>(reached_names[i].size()), reached_names[i].data(),
                     counts_[i]);
}

}  // namespace kelvara::soak
