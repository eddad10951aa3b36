#pragma once

// The soak's guard against a pass that never returns and its note of where it was when something
// crashed: whatever stops the run (the watchdog, a sanitizer, a fatal signal) prints the seed and the
// tick that reproduce it.

#include <cstdint>

namespace kelvara::soak {

// Arms the guard: a tick that takes longer than `seconds` aborts the run.
void start_watchdog(std::uint64_t seed, int seconds);
// A new tick begins (also the start of a program, counted as the tick it starts on).
void watchdog_tick(long tick);
// The run is over, or stops with its own report: nothing is watched any more.
void stop_watchdog();

}  // namespace kelvara::soak
