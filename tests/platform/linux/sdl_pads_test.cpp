// The gamepads read through SDL's game controllers, driven by SDL's virtual joysticks: pads taken up
// and let go as they come and go, quick presses and flicks between two readings, rumble.

#include "platform/linux/sdl_pads.h"

#include <gtest/gtest.h>

#include <memory>

#include "support/linux/virtual_pad.h"

namespace kelvara {
namespace {

using testing::VirtualPad;

class SdlPadsTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(pads.started()) << SDL_GetError();
        first = std::make_unique<VirtualPad>();
        ASSERT_TRUE(first->attached()) << SDL_GetError();
    }
    SdlPads pads;
    std::unique_ptr<VirtualPad> first;
};

TEST_F(SdlPadsTest, APadIsReadInTheGamesLayout) {
    ASSERT_EQ(pads.read().size(), 1u) << "a pad plugged in is taken up at the next reading";
    first->button(SDL_CONTROLLER_BUTTON_A, true);
    first->button(SDL_CONTROLLER_BUTTON_DPAD_LEFT, true);
    first->axis(SDL_CONTROLLER_AXIS_LEFTX, -1.0);
    first->axis(SDL_CONTROLLER_AXIS_RIGHTY, 0.5);
    first->axis(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 1.0);
    const Pads read = pads.read();
    ASSERT_EQ(read.size(), 1u);
    const PadState& p = read[0];
    EXPECT_EQ(p.buttons, pad_button::a | pad_button::dpad_left);
    EXPECT_NEAR(p.left_x, -1.0, 1e-3);
    EXPECT_NEAR(p.left_y, 0.0, 1e-3);
    EXPECT_NEAR(p.right_y, 0.5, 1e-3);
    EXPECT_NEAR(p.right_trigger, 1.0, 1e-3);
    EXPECT_NEAR(p.left_trigger, 0.0, 1e-3) << "a trigger at rest is not half pulled";
}

TEST_F(SdlPadsTest, AQuickPressAndAFlickBetweenTwoReadingsAreNotLost) {
    pads.read();
    // Pressed and let go, pushed and back, all before the next reading (SDL looks at the pad
    // meanwhile, as it does whenever the desktop's events are run).
    first->button(SDL_CONTROLLER_BUTTON_B, true);
    first->axis(SDL_CONTROLLER_AXIS_RIGHTY, -1.0);
    SDL_PumpEvents();
    first->button(SDL_CONTROLLER_BUTTON_B, false);
    first->axis(SDL_CONTROLLER_AXIS_RIGHTY, 0.0);
    const Pads read = pads.read();
    ASSERT_EQ(read.size(), 1u);
    EXPECT_TRUE(read[0].buttons & pad_button::b);
    EXPECT_NEAR(read[0].right_y, -1.0, 1e-3) << "the flick counts by how far it went";
    const Pads next = pads.read();
    EXPECT_EQ(next[0].buttons, 0u);
    EXPECT_NEAR(next[0].right_y, 0.0, 1e-3);
}

TEST_F(SdlPadsTest, PadsPluggedInAndPulledOutWhilePlaying) {
    const Pads one = pads.read();
    ASSERT_EQ(one.size(), 1u);
    VirtualPad second;
    ASSERT_TRUE(second.attached());
    second.button(SDL_CONTROLLER_BUTTON_X, true);
    const Pads two = pads.read();
    ASSERT_EQ(two.size(), 2u) << "the second pad is taken up at once";
    EXPECT_NE(two[0].id, two[1].id);
    first->pull_out();
    const Pads left = pads.read();
    ASSERT_EQ(left.size(), 1u) << "the first pad is let go";
    EXPECT_NE(left[0].id, one[0].id);
    EXPECT_EQ(left[0].buttons, pad_button::x);
}

TEST_F(SdlPadsTest, RumbleReachesEveryPadAtItsStrength) {
    VirtualPad second;
    pads.read();
    pads.rumble({0.25, 1.0, 100});
    pads.rumble({});
    for (const VirtualPad* pad : {first.get(), &second}) {
        ASSERT_EQ(pad->rumbles().size(), 2u);
        EXPECT_NEAR(pad->rumbles()[0].low, 0.25, 1e-3);
        EXPECT_NEAR(pad->rumbles()[0].high, 1.0, 1e-3);
        EXPECT_EQ(pad->rumbles()[1].low, 0.0);
        EXPECT_EQ(pad->rumbles()[1].high, 0.0);
    }
    pads.rumble({-3.0, 1e9, -5});  // nonsense is held to what a motor can do
    EXPECT_EQ(first->rumbles().back().low, 0.0);
    EXPECT_EQ(first->rumbles().back().high, 1.0);
}

}  // namespace
}  // namespace kelvara
