// The fishing time in force each frame, and the overlay laid over the fishing-spot picture: the four
// fixed times, the computer's clock and the 30-minute cycle.

#include <gtest/gtest.h>

#include "scene/fishing_frame.h"
#include "support/game_fixture.h"

namespace kelvara {
namespace {

class TimeOfDay : public testing::GameTest {
protected:
    // The pictures drawn by one frame's time-of-day step, all at (0, 0) with transparency.
    std::vector<ImageHandle> apply() {
        kit.clear_log();
        game.apply_time_of_day();
        draw_time_of_day(kit, game);
        std::vector<ImageHandle> drawn;
        for (const auto& call : kit.calls()) {
            EXPECT_EQ(call.op, "draw_image");
            EXPECT_EQ(call.args, (std::vector<double>{0, 0, 1}));
            drawn.push_back(call.image);
        }
        return drawn;
    }
    std::vector<ImageHandle> overlay(int time) {
        switch (time) {
            case 200002: return {kit.handle_of("res\\evening.png")};
            case 200003: return {kit.handle_of("res\\midnight.png")};
            case 200004: return {kit.handle_of("res\\midnight_lighton.png")};
            default: return {};
        }
    }
};

TEST_F(TimeOfDay, FixedTimes) {
    struct Case {
        TimeOfDayMode mode;
        int time;  // effective_time afterwards; a frame before left 200003
        const char* overlay;
    };
    const Case cases[] = {
        {200001, 0, nullptr},
        {200002, 200002, "res\\evening.png"},
        {200003, 200003, "res\\midnight.png"},
        {200004, 200004, "res\\midnight_lighton.png"},
        {0, 200003, nullptr},       // no time chosen yet: the last one stays
        {200007, 200003, nullptr},  // nor is this a fishing time
    };
    for (const auto& c : cases) {
        g.time_mode = c.mode;
        g.effective_time = 200003;
        const auto expected = c.overlay ? std::vector{kit.handle_of(c.overlay)} : std::vector<ImageHandle>{};
        EXPECT_EQ(apply(), expected) << c.mode;
        EXPECT_EQ(g.effective_time, c.time) << c.mode;
    }
}

TEST_F(TimeOfDay, ClockFollowedFrameByFrame) {
    struct Case {
        int hour, minute;
        int time;
    };
    const Case cases[] = {
        {12, 0, 0},        {17, 59, 0},       {18, 0, 200002},  {18, 59, 200002}, {19, 9, 200003},
        {19, 10, 200004},  {23, 59, 200004},  {0, 0, 200004},   {5, 59, 200004},  {6, 0, 200002},
        {6, 59, 200002},   {7, 0, 0},
    };
    g.time_mode = 200005;
    FishingGame::LocalTime now{};
    game.local_clock = [&now] { return now; };
    // One game throughout: every frame reads the clock afresh.
    for (const auto& c : cases) {
        now = {c.hour, c.minute};
        EXPECT_EQ(apply(), overlay(c.time)) << c.hour << ":" << c.minute;
        EXPECT_EQ(g.effective_time, c.time) << c.hour << ":" << c.minute;
    }
}

TEST_F(TimeOfDay, ThirtyMinuteCycle) {
    struct Case {
        int tick;
        int time;  // effective_time afterwards; a frame before left 200003
        int next;  // auto_cycle_tick afterwards
        bool overlay;
    };
    const Case cases[] = {
        {0, 0, 1, false},
        {39600, 0, 39601, false},
        {39601, 200002, 39602, true},
        {54000, 200002, 54001, true},
        {54001, 200003, 54002, true},
        {57600, 200003, 57601, true},
        {57601, 200004, 57602, true},
        {97200, 200004, 97201, true},
        {97201, 200002, 97202, true},
        {108000, 200002, 0, true},
        // Outside the cycle (a hand-edited settings file): no band, the time stays, the count goes on.
        {-5, 200003, -4, false},
        {-1, 200003, 0, false},
        {108001, 200003, 0, false},
        {2147483647, 200003, 0, false},
    };
    g.time_mode = 200006;
    for (const auto& c : cases) {
        g.auto_cycle_tick = c.tick;
        g.effective_time = 200003;
        EXPECT_EQ(apply(), c.overlay ? overlay(c.time) : std::vector<ImageHandle>{}) << c.tick;
        EXPECT_EQ(g.effective_time, c.time) << c.tick;
        EXPECT_EQ(g.auto_cycle_tick, c.next) << c.tick;
    }
}

TEST_F(TimeOfDay, OnlyTheCycleCounts) {
    for (const TimeOfDayMode mode : {0, 200001, 200002, 200003, 200004, 200005}) {
        g.time_mode = mode;
        g.auto_cycle_tick = 500;
        game.apply_time_of_day();
        EXPECT_EQ(g.auto_cycle_tick, 500) << mode;
    }
}

}  // namespace
}  // namespace kelvara
