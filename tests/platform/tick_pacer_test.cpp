// The pace of the game, as logic over a clock the test moves by hand.

#include "platform/tick_pacer.h"

#include <gtest/gtest.h>

namespace kelvara {
namespace {

using namespace std::chrono;
using Clock = TickPacer::Clock;

TEST(TickPacer, SixtyTicksMakeExactlyOneSecondWithoutDrift) {
    TickPacer pacer;
    // The first frame is shown at `start`; every later one takes 3 ms to draw after its tick began.
    const Clock::time_point start{};
    Clock::time_point deadline = pacer.next_tick(start);
    for (int tick = 1; tick < 600; ++tick) {
        const auto now = deadline + milliseconds(3);
        deadline = pacer.next_tick(now);
        ASSERT_GT(deadline, now);
    }
    EXPECT_EQ(deadline - start, seconds(10));
}

TEST(TickPacer, EachTickIsOneSixtiethOfASecond) {
    TickPacer pacer;
    const Clock::time_point start{};
    const auto first = pacer.next_tick(start);
    const auto second = pacer.next_tick(first);
    EXPECT_EQ(first - start, nanoseconds(16'666'666));
    EXPECT_EQ(second - start, nanoseconds(33'333'333));
}

TEST(TickPacer, ALateFrameIsNotMadeUpByABurst) {
    TickPacer pacer;
    Clock::time_point now{};
    now = pacer.next_tick(now);
    // One frame takes 100 ms (a modal dialog, a slow disk): the next tick begins at once...
    now += milliseconds(100);
    const auto after_late = pacer.next_tick(now);
    EXPECT_EQ(after_late, now);
    // ...and the ticks after it are full ticks again, not a quick run to catch up.
    const auto next = pacer.next_tick(after_late);
    EXPECT_EQ(next - after_late, nanoseconds(16'666'666));
}

TEST(TickPacer, AFrameJustInTimeKeepsTheSchedule) {
    TickPacer pacer;
    const Clock::time_point start{};
    const auto first = pacer.next_tick(start);
    const auto second = pacer.next_tick(first + milliseconds(16));  // 16 ms of work, on time
    EXPECT_EQ(second - start, nanoseconds(33'333'333));
}

}  // namespace
}  // namespace kelvara
