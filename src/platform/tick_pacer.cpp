#include "platform/tick_pacer.h"

namespace kelvara {

TickPacer::Clock::time_point TickPacer::next_tick(Clock::time_point now) {
    if (!started_) {
        started_ = true;
        start_ = now;
        ticks_since_start_ = 0;
    }
    // Deadlines count whole ticks from a start point, so 1/60 s that is not a whole number of
    // nanoseconds does not drift.
    ++ticks_since_start_;
    deadline_ = start_ + std::chrono::nanoseconds(ticks_since_start_ * 1'000'000'000LL / ticks_per_second);
    if (now > deadline_) {
        // Late (a slow frame, a modal dialog): begin the next tick now and count from here.
        start_ = now;
        ticks_since_start_ = 0;
        deadline_ = now;
    }
    return deadline_;
}

}  // namespace kelvara
