#pragma once

// Where the game's random numbers come from. The updates of a tick are handed the dice; a kit is one
// (seeded from the clock in the window, scripted draw by draw in the logic tests).

namespace kelvara {

class Dice {
public:
    virtual ~Dice() = default;
    // Uniform integer 0..n inclusive.
    virtual int random_upto(int n) = 0;
};

}  // namespace kelvara
