// The input a window's events leave for the next tick: presses latched until a tick reads them,
// releases at once, wheel turns added up to whole notches.

#include "platform/latched_input.h"

#include <gtest/gtest.h>

#include <limits>
#include <vector>

#include "platform/tick_input.h"

namespace kelvara {
namespace {

TEST(LatchedInput, APressQuickerThanATickIsSeenByOneTick) {
    struct Case {
        const char* what;
        bool release_before_reading;
        std::vector<int> ticks_see;  // the left button at each of three readings
    };
    const Case cases[] = {
        {"a click between two ticks", true, {1, 0, 0}},
        {"a button held over the ticks", false, {1, 1, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        LatchedInput input;
        input.press_button(button::left);
        if (c.release_before_reading) input.release_button(button::left);
        for (const int seen : c.ticks_see) EXPECT_EQ(input.read_buttons() & button::left, seen);
    }
}

TEST(LatchedInput, KeysAreLatchedOneByOne) {
    LatchedInput input;
    input.press_key(key::space);
    input.release_key(key::space);
    input.press_key(key::left_ctrl);
    // Reading one key leaves the other's press for its own reading.
    EXPECT_FALSE(input.read_key(key::escape));
    EXPECT_TRUE(input.read_key(key::space));
    EXPECT_FALSE(input.read_key(key::space));
    EXPECT_TRUE(input.read_key(key::left_ctrl));
    EXPECT_TRUE(input.read_key(key::left_ctrl));  // still held
    EXPECT_FALSE(input.read_key(99));             // no key of the game
}

TEST(LatchedInput, ReleasingEverythingForgetsPressesNotYetRead) {
    LatchedInput input;
    input.press_button(button::right);
    input.press_key(key::escape);
    input.release_all();
    EXPECT_EQ(input.read_buttons(), 0);
    EXPECT_FALSE(input.read_key(key::escape));
}

TEST(LatchedInput, WheelTurnsMakeWholeNotchesAsTheyAddUp) {
    struct Case {
        const char* what;
        std::vector<int> deltas;
        int notches;
    };
    const Case cases[] = {
        {"one notch forward", {120}, 1},
        {"two back", {-120, -120}, -2},
        {"three small turns make one", {40, 40, 40}, 1},
        {"two small turns make none yet", {40, 40}, 0},
        {"there and back make none", {60, -60, 60, -60}, 0},
        {"a notch and a half", {180}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        LatchedInput input;
        for (const int delta : c.deltas) input.turn_wheel(delta);
        EXPECT_EQ(input.read_wheel(true), c.notches);
        EXPECT_EQ(input.read_wheel(true), 0);
    }
    LatchedInput input;
    input.turn_wheel(60);
    input.read_wheel(true);
    input.turn_wheel(60);
    EXPECT_EQ(input.read_wheel(false), 1) << "a half notch carries over a reading";
    EXPECT_EQ(input.read_wheel(true), 1) << "a reading without reset keeps the count";
}

TEST(LatchedInput, AFloodOfTurnsHoldsAtTheEndOfAnInt) {
    LatchedInput input;
    // Each turn is most of an int in parts, so a few hundred make more notches than an int holds.
    for (int i = 0; i < 300; ++i) input.turn_wheel(std::numeric_limits<int>::max());
    EXPECT_EQ(input.read_wheel(true), std::numeric_limits<int>::max());
}

}  // namespace
}  // namespace kelvara
