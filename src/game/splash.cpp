// Splashes where the line meets the water: a long one while a hooked fish thrashes at the surface,
// a short loop while it is being lifted, and a shorter one for junk at the surface. All three count
// on one tick counter, so switching between them (pressing or releasing left Ctrl) carries on at the
// same tick.

#include "game/fishing_game.h"
#include "game/sequence_rows.h"

namespace kelvara {
namespace {

// Wave 0 for 12 ticks, wave 1 for 9, waves 2 to 7 for 6 each, a pause, waves 8 to 11 for 6 each.
constexpr CellRow surface_splash[] = {
    {0, 11, 0},  {12, 20, 1},  {21, 26, 2},  {27, 32, 3},  {33, 38, 4},  {39, 44, 5},  {45, 50, 6},
    {51, 56, 7}, {57, 71, no_wave}, {72, 77, 8}, {78, 83, 9}, {84, 89, 10}, {90, 95, 11},
};
// Waves 0 and 1 for 3 ticks each, then waves 2 to 5 for 6 each.
constexpr CellRow lift_splash[] = {
    {0, 2, 0}, {3, 5, 1}, {6, 11, 2}, {12, 17, 3}, {18, 23, 4}, {24, 29, 5},
};
// Waves 0 and 1 for 3 ticks each, then waves 2 and 3 for 6 each.
constexpr CellRow junk_splash[] = {
    {0, 2, 0}, {3, 5, 1}, {6, 11, 2}, {12, 17, 3},
};

// Plays one tick of a splash on splash_tick, noting the wave it shows in `shown`. False when the
// splash had already ended: the counter is idle again and nothing is shown.
bool play_splash(FishingGame& game, std::span<const CellRow> rows, std::optional<FrameShown::Wave>& shown) {
    if (game.splash_tick == -1) game.splash_tick = 0;
    const CellRow* row = row_at(rows, game.splash_tick);
    if (row == nullptr) {
        game.splash_tick = -1;
        return false;
    }
    if (row->cell != no_wave) shown = FrameShown::Wave{row->cell, game.line_x2, game.line_y2};
    ++game.splash_tick;
    return true;
}

}  // namespace

void FishingGame::update_surface_splash() {
    shown.splash.reset();
    if (hooked != 1) return;
    // The rod step holds a hooked fish at exactly 0 whenever the line would lift it out of the
    // water, so exactly 0 means the fish is thrashing at the surface.
    if (sinker_depth == 0) splash_active = 1;
    if (splash_active != 1) return;
    if (!play_splash(*this, surface_splash, shown.splash)) splash_active = 0;
}

void FishingGame::update_lift_splash(const TickInput& in) {
    shown.splash.reset();
    if (hooked != 1 || !in.key_down(key::left_ctrl)) return;
    if (sinker_depth >= 0) {
        splash_active = 1;
    } else {
        // Out of the water: the splash stops at once.
        splash_active = 0;
        splash_tick = -1;
    }
    if (splash_active != 1) return;
    if (!play_splash(*this, lift_splash, shown.splash)) splash_active = 0;
}

void FishingGame::update_junk_splash() { play_splash(*this, junk_splash, shown.junk_splash); }

}  // namespace kelvara
