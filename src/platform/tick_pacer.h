#pragma once

// Paces the game at 60 ticks a second from a monotonic clock, whatever the monitor's refresh rate.
// Every duration in the game is counted in ticks, so the pace is the game's clock. A frame that
// comes late is not made up by a burst of quick ticks: the schedule starts again from the late frame.

#include <chrono>

#include "platform/screen.h"

namespace kelvara {

class TickPacer {
public:
    using Clock = std::chrono::steady_clock;
    using Duration = std::chrono::nanoseconds;
    static constexpr Duration tick = std::chrono::nanoseconds(1'000'000'000 / ticks_per_second);

    // Called when a frame has been shown at `now`: the moment at which the next tick may begin.
    // The caller waits until then.
    Clock::time_point next_tick(Clock::time_point now);

private:
    Clock::time_point deadline_{};
    bool started_ = false;
    long long ticks_since_start_ = 0;
    Clock::time_point start_{};
};

}  // namespace kelvara
