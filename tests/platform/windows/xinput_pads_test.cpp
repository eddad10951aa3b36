// The gamepads read through XInput, against a stand-in for XInput's two calls: the game's layout,
// pads coming and going in the four slots, empty slots asked rarely, and rumble that stops itself.

#include "platform/windows/xinput_pads.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <array>
#include <vector>

namespace kelvara {
namespace {

// XInput's four slots, as the stand-in answers for them.
struct StandIn {
    // Value-initialised, so a test starts with four empty slots that have not been asked yet and
    // marks the ones it wants connected.
    std::array<bool, XInputPads::slots> connected{};
    std::array<XInputGamepad, XInputPads::slots> state{};
    std::array<int, XInputPads::slots> asked{};
    struct Motors {
        unsigned slot;
        std::uint16_t low, high;
    };
    // Holds each motor call in the order it was made, including calls to a slot with no pad, so a
    // test can check both the values sent and how many calls there were.
    std::vector<Motors> vibrations;

    XInputCalls calls() {
        return {[this](unsigned slot, XInputGamepad& pad) -> unsigned long {
                    // Counted before the connection check, so asking an empty slot counts as well.
                    ++asked[slot];
                    if (!connected[slot]) return ERROR_DEVICE_NOT_CONNECTED;
                    pad = state[slot];
                    return ERROR_SUCCESS;
                },
                [this](unsigned slot, std::uint16_t low, std::uint16_t high) -> unsigned long {
                    vibrations.push_back({slot, low, high});
                    return connected[slot] ? ERROR_SUCCESS : ERROR_DEVICE_NOT_CONNECTED;
                }};
    }
};

TEST(XInputPads, APadIsReadInTheGamesLayout) {
    XInputGamepad x;
    x.buttons = 0x1000 | 0x0004 | 0x0010;  // A, d-pad left, Start
    // The stick range is lopsided, -32768 to 32767, yet both ends must come out as exactly 1 in
    // size. The vertical axes also change sign: 32767 up becomes -1.0.
    x.thumb_lx = -32768;
    x.thumb_ly = 32767;  // XInput's up is forward
    // Half of the way down. The tolerance accepts a divisor of 32768 (0.5) as well as 32767 (about
    // 0.50002).
    x.thumb_ry = -16384;
    x.right_trigger = 255;
    const PadState pad = pad_from_xinput(x, 7);
    EXPECT_EQ(pad.id, 7);
    EXPECT_EQ(pad.buttons, pad_button::a | pad_button::dpad_left | pad_button::start);
    EXPECT_DOUBLE_EQ(pad.left_x, -1.0);
    EXPECT_DOUBLE_EQ(pad.left_y, -1.0) << "pushed forward";
    EXPECT_NEAR(pad.right_y, 0.5, 1e-3) << "pulled back";
    EXPECT_DOUBLE_EQ(pad.right_trigger, 1.0);
    EXPECT_DOUBLE_EQ(pad.left_trigger, 0.0);
}

TEST(XInputPads, PadsComeAndGoInTheirSlots) {
    StandIn x;
    XInputPads pads(x.calls());
    x.connected[2] = true;
    x.state[2].buttons = 0x1000;
    Pads read = pads.read();
    ASSERT_EQ(read.size(), 1u);
    EXPECT_EQ(read[0].buttons, pad_button::a);
    const int first_id = read[0].id;
    EXPECT_EQ(pads.read()[0].id, first_id) << "the same pad while it stays";

    x.connected[2] = false;
    EXPECT_TRUE(pads.read().empty()) << "pulled out: let go at once";
    x.connected[2] = true;
    // The reading before this found slot 2 empty, and an empty slot is not asked at every reading,
    // so without this call the next reading could miss the pad.
    pads.look_again();  // Windows says a device arrived
    read = pads.read();
    ASSERT_EQ(read.size(), 1u);
    EXPECT_NE(read[0].id, first_id) << "plugged in again, it is a new pad";
}

TEST(XInputPads, AnEmptySlotIsAskedOnlyNowAndThen) {
    StandIn x;
    XInputPads pads(x.calls());
    x.connected[0] = true;
    for (int i = 0; i < 3 * XInputPads::empty_slot_every; ++i) pads.read();
    EXPECT_EQ(x.asked[0], 3 * XInputPads::empty_slot_every);
    EXPECT_EQ(x.asked[1], 3);
    // A pad plugged into an empty slot is found within a second even with no word from Windows.
    x.connected[1] = true;
    // Counts only readings that did not find the second pad; the cap ends the loop if it never
    // appears. With one asking in every empty_slot_every readings, at most empty_slot_every - 1
    // can miss.
    int readings = 0;
    while (pads.read().size() < 2 && readings < 2 * XInputPads::empty_slot_every) ++readings;
    EXPECT_LT(readings, XInputPads::empty_slot_every);
}

TEST(XInputPads, RumbleStopsWhenItsTimeIsUp) {
    StandIn x;
    XInputPads pads(x.calls());
    x.connected[0] = x.connected[3] = true;
    // Times are handed in as offsets from one start, so the test does not sleep or depend on the
    // machine's speed.
    const auto start = XInputPads::Clock::now();
    pads.read(start);
    pads.rumble({0.5, 1.0, 100}, start);
    ASSERT_EQ(x.vibrations.size(), 2u);
    EXPECT_EQ(x.vibrations[0].slot, 0u);
    EXPECT_EQ(x.vibrations[1].slot, 3u);
    // 0.5 of 65535 is 32767.5, so rounding down or up are both accepted.
    EXPECT_NEAR(x.vibrations[0].low, 0x8000, 1);
    EXPECT_EQ(x.vibrations[0].high, 0xffff);
    pads.read(start + std::chrono::milliseconds(50));
    EXPECT_EQ(x.vibrations.size(), 2u) << "still rumbling";
    // One millisecond past the 100 asked for. Each of the two pads gets its own stop, which takes
    // the count from 2 to 4.
    pads.read(start + std::chrono::milliseconds(101));
    ASSERT_EQ(x.vibrations.size(), 4u);
    EXPECT_EQ(x.vibrations[3].low, 0);
    EXPECT_EQ(x.vibrations[3].high, 0);
    pads.read(start + std::chrono::milliseconds(200));
    EXPECT_EQ(x.vibrations.size(), 4u) << "stopped once";
}

TEST(XInputPads, APadLeftRumblingIsStilledWhenTheGameEnds) {
    StandIn x;
    x.connected[1] = true;
    {
        // The inner block destroys the pads before the checks. The rumble has 5000 ms to run and
        // no reading follows it, so the final zeros can only come from the destructor.
        XInputPads pads(x.calls());
        pads.read();
        pads.rumble({1.0, 1.0, 5000});
    }
    ASSERT_FALSE(x.vibrations.empty());
    EXPECT_EQ(x.vibrations.back().low, 0);
    EXPECT_EQ(x.vibrations.back().high, 0);
}

}  // namespace
}  // namespace kelvara
