// The reel under the player's fingers: the right button winds fast, the middle slowly, the left
// lets the sinker pull line out at a pace set by the sinker and the bait.

#include <cmath>

#include "game/fishing_game.h"

namespace kelvara {
namespace {

enum class ReelMode { idle, fast_wind, slow_wind, let_out };

// Ticks per quarter turn while letting out, by sinker: the heavier, the faster it sinks.
constexpr int let_out_ticks_by_sinker[] = {18, 15, 12, 9, 6, 3};  // B (0.3 s a turn) .. 6B (0.05 s)
constexpr int let_out_ticks_no_sinker = 24;                         // 0.4 s a turn

int let_out_quarter_ticks(SinkerCode sinker, BaitCode bait) {
    // Heavy baits sink as fast as the heaviest sinker, whatever the sinker.
    if (bait == bait_kibinago || bait == bait_karasugai || bait == bait_dango)
        return let_out_ticks_by_sinker[sinker_last - sinker_first];
    if (sinker < sinker_first || sinker > sinker_last) return let_out_ticks_no_sinker;
    return let_out_ticks_by_sinker[sinker - sinker_first];
}

}  // namespace

void FishingGame::update_reel(const TickInput& in) {
    const int buttons = in.buttons;
    ReelMode mode = buttons & button::right    ? ReelMode::fast_wind
                    : buttons & button::middle ? ReelMode::slow_wind
                    : buttons & button::left   ? ReelMode::let_out
                                               : ReelMode::idle;
    const bool winding = mode == ReelMode::fast_wind || mode == ReelMode::slow_wind;
    const bool snag_below = snagged == 1 && snag_line_y > water_line_y;
    const bool snag_above = snagged == 1 && snag_line_y < 0;
    if (winding &&
        (line_y1 >= water_line_y + static_cast<int>(std::trunc(pixels_per_metre * sinker_depth)) ||
         (hooked == 1 && sinker_depth <= 0) || snag_below))
        mode = ReelMode::idle;  // nothing left to wind, or a fish at the surface
    if (mode == ReelMode::let_out && ((sinker_depth >= g->water_depth && rod_picture == 0) || snag_above))
        mode = ReelMode::idle;  // on the bottom with a straight rod

    if (mode == ReelMode::idle) {
        reel_turning = 0;
        reel_tick = 0;
    } else {
        if (reel_turning == 0) {
            reel_turning = 1;
            reel_start_cell = reel_cell;
        }
        const int quarter = mode == ReelMode::fast_wind   ? 3
                            : mode == ReelMode::slow_wind ? 6
                                                          : let_out_quarter_ticks(g->sinker, g->bait);
        if (reel_tick < 4 * quarter) {
            const int k = reel_tick / quarter;
            // Winding turns the handle forward, letting out turns it back.
            reel_cell = mode == ReelMode::let_out ? (reel_start_cell - k + 4) % 4 : (reel_start_cell + k) % 4;
            line_out += mode == ReelMode::fast_wind   ? -1.0 / 12
                        : mode == ReelMode::slow_wind ? -1.0 / 24
                                                      : 1.0 / (4 * quarter);
            ++reel_tick;
        } else {
            // The last tick of a cycle shows the start cell and moves no line.
            reel_cell = reel_start_cell;
            reel_tick = 0;
        }
    }

    // The left hand turns the handle while the reel winds.
    shown.left_hand = mode == ReelMode::fast_wind || mode == ReelMode::slow_wind;
}

}  // namespace kelvara
