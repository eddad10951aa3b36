#pragma once

// The moves of a hooked fish: short fixed sequences of rod pictures that bend the rod, drag its
// tilt down and let it spring back, and swing the line's lower end along the wall.

#include <cstddef>

namespace kelvara {

enum class Move {
    quick_pull,
    head_shake,
    deep_dive,
    steady_pull,
    long_run,
    run_and_turn,
    swing_back,
    double_pull,
    sudden_dive,
    side_run,
    hard_pull,
    hold,
};
constexpr std::size_t move_count = static_cast<std::size_t>(Move::hold) + 1;

// A short hold shows one picture for a tenth of a second.
constexpr int hold_frames = 6;

}  // namespace kelvara
