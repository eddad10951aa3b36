// The keyboard's play keys and the gamepads as the rules read them: the pointer, the wheel, the
// buttons and the keys of TickInput.

#include "platform/play_controls.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace kelvara {
namespace {

PadState pad(unsigned buttons = 0, int id = 1) {
    PadState p;
    p.id = id;
    p.buttons = buttons;
    return p;
}

// Ticks of input from a still mouse at (400, 300) with these keys and pads.
struct Hands {
    PlayControls controls;
    PadRequests last;
    TickInput tick(const PlayKeys& keys, const Pads& pads, bool playing = true) {
        TickInput in;
        in.mouse_x = 400;
        in.mouse_y = 300;
        last = controls.add(in, keys, pads, playing);
        return in;
    }
    TickInput tick(const Pads& pads, bool playing = true) { return tick(PlayKeys{}, pads, playing); }
    // How many ticks of `n` moved the pointer along x.
    int x_moves(const Pads& pads, int n) {
        int moves = 0, last_x = tick(pads).mouse_x;
        for (int i = 0; i < n; ++i) {
            const int x = tick(pads).mouse_x;
            moves += x != last_x ? 1 : 0;
            last_x = x;
        }
        return moves;
    }
    // The wheel's notches over `n` ticks, one entry a tick.
    std::vector<int> notches(const PlayKeys& keys, const Pads& pads, int n) {
        std::vector<int> out;
        for (int i = 0; i < n; ++i) out.push_back(tick(keys, pads).wheel);
        return out;
    }
};

TEST(PlayControls, TheKeysStandForTheMouse) {
    struct Case {
        const char* what;
        PlayKeys keys;
        int dx, dy, buttons;
    };
    PlayKeys up, down, left, right, z_key, x_key, c_key, left_and_right;
    up.up = down.down = left.left = right.right = true;
    z_key.let_out = x_key.wind_slow = c_key.wind_fast = true;
    left_and_right.left = left_and_right.right = true;
    const Case cases[] = {
        {"up", up, 0, -1, 0},
        {"down", down, 0, 1, 0},
        {"left", left, -1, 0, 0},
        {"right", right, 1, 0, 0},
        {"left and right together cancel", left_and_right, 0, 0, 0},
        {"Z lets line out as the left button", z_key, 0, 0, button::left},
        {"X winds slowly as the middle button", x_key, 0, 0, button::middle},
        {"C winds fast as the right button", c_key, 0, 0, button::right},
    };
    for (const Case& c : cases) {
        Hands hands;
        // Held keys act every tick, as held buttons do.
        for (int t = 1; t <= 3; ++t) {
            const TickInput in = hands.tick(c.keys, {});
            EXPECT_EQ(in.mouse_x, 400 + t * c.dx) << c.what;
            EXPECT_EQ(in.mouse_y, 300 + t * c.dy) << c.what;
            EXPECT_EQ(in.buttons, c.buttons) << c.what;
            EXPECT_EQ(in.wheel, 0) << c.what;
        }
    }
}

TEST(PlayControls, TiltKeysTurnTheWheelANotchAtOnceThenRepeatAfterAPause) {
    PlayKeys q, a;
    q.tilt_up = true;
    a.tilt_down = true;
    Hands hands;
    const std::vector<int> held = hands.notches(q, {}, 1 + NotchRepeat::first_repeat_after + 11);
    EXPECT_EQ(held[0], 1) << "the press itself is a forward notch";
    int repeats = 0;
    for (std::size_t i = 1; i < held.size(); ++i) {
        if (static_cast<int>(i) < NotchRepeat::first_repeat_after) {
            EXPECT_EQ(held[i], 0) << i;
        }
        repeats += held[i];
    }
    EXPECT_EQ(repeats, 3) << "a notch at the pause's end, then one every 5 ticks";
    EXPECT_EQ(hands.tick(PlayKeys{}, {}).wheel, 0);
    EXPECT_EQ(hands.tick(a, {}).wheel, -1);
    EXPECT_EQ(hands.tick(PlayKeys{}, {}).wheel, 0);
    EXPECT_EQ(hands.tick(q, {}).wheel, 1) << "a new press is a new notch";
}

TEST(PlayControls, TheLeftStickMovesTheGripFasterTheFurtherItIsPushed) {
    struct Case {
        double x;
        int min_moves, max_moves;  // in 60 ticks
    };
    const Case cases[] = {
        {0.0, 0, 0},
        {0.15, 0, 0},    // inside the dead zone: a pad at rest does not creep
        {0.3, 0, 2},     // barely past it: finer than any mouse
        {0.6, 12, 18},
        {1.0, 60, 60},   // fully: every tick, as fast as the grip follows
        {-1.0, 60, 60},
    };
    for (const Case& c : cases) {
        Hands hands;
        PadState p = pad();
        p.left_x = c.x;
        const int moves = hands.x_moves({p}, 60);
        EXPECT_GE(moves, c.min_moves) << c.x;
        EXPECT_LE(moves, c.max_moves) << c.x;
    }
    // The direction is the stick's.
    Hands hands;
    PadState p = pad();
    p.left_x = -1.0;
    p.left_y = 0.0;
    EXPECT_LT(hands.tick({p}).mouse_x, 400);
    p.left_x = 0.0;
    p.left_y = -1.0;
    EXPECT_LT(hands.tick({p}).mouse_y, 300) << "pushed forward is up the screen";
}

TEST(PlayControls, TheRightStickTiltsTheRodAndAFlickSetsTheHook) {
    Hands hands;
    PadState p = pad();
    p.right_y = -1.0;  // a flick forward
    EXPECT_EQ(hands.tick({p}).wheel, 1) << "the flick is a forward notch at once";
    p.right_y = 0.0;
    EXPECT_EQ(hands.tick({p}).wheel, 0);
    p.right_y = 0.6;
    EXPECT_EQ(hands.tick({p}).wheel, -1) << "pulled back, a notch back";
    p.right_y = 0.4;  // eased off, yet past the point where it lets go
    EXPECT_EQ(hands.tick({p}).wheel, 0);
    p.right_y = 0.6;
    EXPECT_EQ(hands.tick({p}).wheel, 0) << "no new notch without letting go first";
    p.right_y = 0.3;
    hands.tick({p});
    p.right_y = 0.6;
    EXPECT_EQ(hands.tick({p}).wheel, -1);

    // Held, it turns on: pushed fully, faster than just past the tilt.
    auto notches_in = [](double push, int ticks) {
        Hands h;
        PadState held = pad();
        held.right_y = -push;
        int total = 0;
        for (int i = 0; i < ticks; ++i) total += h.tick({held}).wheel;
        return total;
    };
    EXPECT_GT(notches_in(1.0, 120), notches_in(0.55, 120));
    EXPECT_GT(notches_in(0.55, 120), 1);
}

TEST(PlayControls, PadButtonsStandForTheMouseButtonsAndKeys) {
    struct Case {
        const char* what;
        unsigned buttons;
        double left_trigger, right_trigger;
        int mouse_buttons;
        bool left_ctrl, space, left_shift, open_menu;
    };
    const Case cases[] = {
        {"left trigger lets line out", 0, 1.0, 0.0, button::left, false, false, false, false},
        {"right trigger winds fast", 0, 0.0, 0.8, button::right, false, false, false, false},
        {"right shoulder winds slowly", pad_button::right_shoulder, 0, 0, button::middle, false, false, false, false},
        {"a trigger touched lightly does nothing", 0, 0.1, 0.3, 0, false, false, false, false},
        {"A pressed: lift, and keep the catch", pad_button::a, 0, 0, 0, true, true, false, false},
        {"Y pressed: keep the catch and open the cooler", pad_button::y, 0, 0, 0, false, false, true, false},
        {"Start opens the menu bar", pad_button::start, 0, 0, 0, false, false, false, true},
        {"B and X play no part", pad_button::b | pad_button::x, 0, 0, 0, false, false, false, false},
        {"Back alone ends nothing", pad_button::back, 0, 0, 0, false, false, false, false},
    };
    for (const Case& c : cases) {
        Hands hands;
        PadState p = pad(c.buttons);
        p.left_trigger = c.left_trigger;
        p.right_trigger = c.right_trigger;
        const TickInput in = hands.tick({p});
        EXPECT_EQ(in.buttons, c.mouse_buttons) << c.what;
        EXPECT_EQ(in.left_ctrl, c.left_ctrl) << c.what;
        EXPECT_EQ(in.space, c.space) << c.what;
        EXPECT_EQ(in.left_shift, c.left_shift) << c.what;
        EXPECT_FALSE(in.escape) << c.what;
        EXPECT_EQ(hands.last.open_menu, c.open_menu) << c.what;
    }
}

TEST(PlayControls, HeldAIsLeftCtrlButOnlyItsPressIsSpace) {
    // A fish lifted with A held lands on the catch screen while A is still down: that must not be
    // taken as the Space that puts the catch away before it was seen.
    Hands hands;
    const TickInput pressed = hands.tick({pad(pad_button::a)});
    EXPECT_TRUE(pressed.left_ctrl);
    EXPECT_TRUE(pressed.space);
    for (int i = 0; i < 30; ++i) {
        const TickInput held = hands.tick({pad(pad_button::a)});
        EXPECT_TRUE(held.left_ctrl);
        EXPECT_FALSE(held.space);
    }
    EXPECT_FALSE(hands.tick({pad()}).left_ctrl);
    EXPECT_TRUE(hands.tick({pad(pad_button::a)}).space) << "pressed again";
    hands.tick({pad()});
    EXPECT_TRUE(hands.tick({pad(pad_button::y)}).left_shift);
    EXPECT_FALSE(hands.tick({pad(pad_button::y)}).left_shift) << "Y held opens the cooler once";
}

TEST(PlayControls, APadPulledOutLetsGoOfEverythingItHeld) {
    Hands hands;
    PadState p = pad(pad_button::a | pad_button::right_shoulder);
    p.right_trigger = 1.0;
    p.left_x = 1.0;
    const TickInput fighting = hands.tick({p});
    EXPECT_EQ(fighting.buttons, button::right | button::middle);
    EXPECT_TRUE(fighting.left_ctrl);
    const TickInput gone = hands.tick({});
    EXPECT_EQ(gone.buttons, 0);
    EXPECT_FALSE(gone.left_ctrl);
    const int x = gone.mouse_x;
    EXPECT_EQ(hands.tick({}).mouse_x, x) << "the grip no longer moves";
    // Plugged in again with A still held, it is a new pad: its A is a press.
    EXPECT_TRUE(hands.tick({p}).space);
}

TEST(PlayControls, TwoPadsAndTheKeyboardPlayTogether) {
    Hands hands;
    PadState winding = pad(0, 1);
    winding.right_trigger = 1.0;
    PadState lifting = pad(pad_button::a, 2);
    PlayKeys keys;
    keys.tilt_up = true;
    lifting.right_y = -1.0;
    const TickInput in = hands.tick(keys, {winding, lifting});
    EXPECT_EQ(in.buttons, button::right);
    EXPECT_TRUE(in.left_ctrl);
    EXPECT_EQ(in.wheel, 2) << "Q and the second pad's flick, both notches";
    // The first pad pulled out: the second still holds A.
    const TickInput after = hands.tick({lifting});
    EXPECT_EQ(after.buttons, 0);
    EXPECT_TRUE(after.left_ctrl);
}

TEST(PlayControls, WhatChoseAMenuItemNeverReachesTheGame) {
    Hands hands;
    EXPECT_TRUE(hands.tick({pad(pad_button::start)}).space == false);
    EXPECT_TRUE(hands.last.open_menu);
    // The menu has the pad: A chooses an item there, and the game sees nothing of it.
    PadState stick = pad(pad_button::a);
    stick.left_x = 1.0;
    stick.right_trigger = 1.0;
    const TickInput in_menu = hands.tick({stick}, false);
    EXPECT_FALSE(in_menu.left_ctrl);
    EXPECT_FALSE(in_menu.space);
    EXPECT_EQ(in_menu.buttons, 0);
    EXPECT_EQ(in_menu.mouse_x, 400);
    // The menu closed with A and the trigger still down: neither counts until let go.
    for (int i = 0; i < 5; ++i) {
        const TickInput in = hands.tick({stick});
        EXPECT_FALSE(in.left_ctrl);
        EXPECT_FALSE(in.space);
        EXPECT_EQ(in.buttons, 0);
    }
    PadState released = pad();
    released.right_trigger = 1.0;
    EXPECT_EQ(hands.tick({released}).buttons, 0) << "the trigger was never let go";
    EXPECT_TRUE(hands.tick({pad(pad_button::a)}).space) << "A let go and pressed again";
}

TEST(PlayControls, ThePointerMovedByTheHandsAddsToTheMousesOwnMotion) {
    PlayControls controls;
    PlayKeys right;
    right.right = true;
    int xs[3];
    const int mouse[3] = {100, 110, 110};
    for (int t = 0; t < 3; ++t) {
        TickInput in;
        in.mouse_x = mouse[t];
        controls.add(in, right, {});
        xs[t] = in.mouse_x;
    }
    EXPECT_EQ(xs[1] - xs[0], 11);
    EXPECT_EQ(xs[2] - xs[1], 1);
}

TEST(PadNavigation, TheDpadAndStickMoveAButtonPressesOnce) {
    PadNavigation nav;
    auto keys = [&](const PadState& p, bool steering = true) { return nav.keys({p}, steering); };
    // Start opened the menu: still held as the menu takes the pad, it presses nothing there.
    EXPECT_TRUE(keys(pad(pad_button::start), false).empty());
    EXPECT_TRUE(keys(pad(pad_button::start)).empty());
    EXPECT_EQ(keys(pad(pad_button::dpad_down)), std::vector<NavKey>{NavKey::down});
    EXPECT_TRUE(keys(pad(pad_button::dpad_down)).empty());
    EXPECT_EQ(keys(pad(pad_button::dpad_right)), std::vector<NavKey>{NavKey::right});
    EXPECT_EQ(keys(pad(pad_button::a)), std::vector<NavKey>{NavKey::confirm});
    EXPECT_TRUE(keys(pad(pad_button::a)).empty());
    EXPECT_EQ(keys(pad(pad_button::b)), std::vector<NavKey>{NavKey::cancel});
    EXPECT_EQ(keys(pad(pad_button::start)), std::vector<NavKey>{NavKey::cancel}) << "Start again closes";
    PadState stick = pad();
    stick.left_y = -0.9;
    EXPECT_EQ(keys(stick), std::vector<NavKey>{NavKey::up});
    // Held, the way repeats after a pause.
    int repeats = 0;
    for (int i = 0; i < PadNavigation::first_repeat_after + 2 * PadNavigation::repeat_every; ++i)
        repeats += static_cast<int>(keys(stick).size());
    EXPECT_EQ(repeats, 3) << "at the pause's end, then every few ticks";
    EXPECT_TRUE(keys(pad(pad_button::a), false).empty()) << "nothing is pressed while the game has the pad";
}

TEST(PadNavigation, UpAndDownMoveAListsChoiceAndStopAtItsEnds) {
    struct Case {
        NavKey key;
        int now, rows, row;
    };
    const Case cases[] = {
        {NavKey::down, -1, 3, 0}, {NavKey::up, -1, 3, 0},  // nothing chosen: the first row
        {NavKey::down, 0, 3, 1},  {NavKey::down, 2, 3, 2},  // held at the last
        {NavKey::up, 2, 3, 1},    {NavKey::up, 0, 3, 0},    // and at the first
        {NavKey::down, -1, 0, -1}, {NavKey::down, 7, 3, 2},  // an empty list; a row past a shortened one
    };
    for (const Case& c : cases)
        EXPECT_EQ(row_after(c.key, c.now, c.rows), c.row) << c.now << " of " << c.rows;
}

}  // namespace
}  // namespace kelvara
