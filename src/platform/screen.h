#pragma once

// The game's own screen and clock. Every frame is drawn into an 800 × 750 picture and the rules
// advance 60 ticks a second, whatever the window's size and the monitor's refresh rate; the kits
// scale the one and pace the other.

namespace kelvara {

constexpr int screen_width = 800;
constexpr int screen_height = 750;
constexpr int ticks_per_second = 60;

}  // namespace kelvara
