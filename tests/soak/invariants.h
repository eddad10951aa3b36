#pragma once

// What must hold after every pass of the main loop, whatever the player did: a table of named
// invariants over the game object, the globals and the menu's check marks. A check answers the
// values that break it, or nothing when it holds.
// (What the journal and the cooler must hold, which follows from what came before: records_watch.h.)

#include <span>
#include <string>
#include <string_view>

#include "game/fishing_game.h"
#include "platform/headless_kit.h"

namespace kelvara::soak {

// Within one fishing frame the rod may stand outside its limits by the frame's own turns: the wheel
// notches it read, the buttons, the hold at the surface (less than a quarter turn either way) and
// one row of whatever sequence bends it; the next frame's clamp brings it back.
constexpr double frame_turn_slack = 1.5707963267948966 + 0.05 + 0.5;

struct Observed {
    const FishingGame& game;
    const GameGlobals& g;
    const HeadlessKit& kit;
    bool fishing_frame;  // the pass drew the fishing frame (not the catch screen or the cooler)
    double angle_low, angle_high;  // where rod_angle may stand after this pass
};

struct Invariant {
    std::string_view name;
    std::string (*broken)(const Observed&);  // empty when it holds
};

std::span<const Invariant> invariants();

}  // namespace kelvara::soak
