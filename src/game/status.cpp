// The status display's two sequences: the landing chance blinking over a tired fish, and the
// pictures of a fish that came off. Each frame moves them on and notes what it shows.

#include <span>

#include "game/fishing_game.h"
#include "game/sequence_rows.h"

namespace kelvara {
namespace {

// The landing chance blinks: shown while the counter starts a tick in 0..shown_last, hidden until
// it passes hidden_last, then it starts again shown.
constexpr int landing_chance_shown_last = 17;
constexpr int landing_chance_hidden_last = 35;

// "Sorry, the fish came off": five pictures of 12 ticks each, one second in all.
constexpr CellRow unhooked_sequence[] = {
    {0, 11, 0}, {12, 23, 1}, {24, 35, 2}, {36, 47, 3}, {48, 59, 4},
};

}  // namespace

void FishingGame::update_status() {
    shown.landing_chance = false;
    shown.unhooked_cell = -1;
    if (hooked == 1) {
        if (fight_state == 0) {
            // The tired fish: the landing chance blinks, starting shown.
            if (landing_chance_blink == -1) landing_chance_blink = 0;
            if (landing_chance_blink >= 0 && landing_chance_blink <= landing_chance_shown_last) {
                shown.landing_chance = true;
                ++landing_chance_blink;
            }
            if (landing_chance_blink > landing_chance_hidden_last)
                landing_chance_blink = -1;
            else if (landing_chance_blink > landing_chance_shown_last)
                ++landing_chance_blink;
        } else if (fight_state != 1) {
            landing_chance_blink = -1;
        }
    }

    if (unhooked_anim == 1) {
        if (unhooked_anim_tick == -1) unhooked_anim_tick = 0;
        if (const CellRow* row = row_at(std::span<const CellRow>(unhooked_sequence), unhooked_anim_tick)) {
            shown.unhooked_cell = row->cell;
            ++unhooked_anim_tick;
        } else {
            unhooked_anim = 0;
            unhooked_anim_tick = -1;
        }
    }
}

}  // namespace kelvara
