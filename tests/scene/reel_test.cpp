// The reel: which button works it, how long a turn takes, which way it turns, what blocks it, and
// the pictures drawn on the rod.

#include <gtest/gtest.h>

#include "support/game_fixture.h"
#include "scene/fishing_frame.h"

namespace kelvara {
namespace {

// Drives the reel tick by tick with chosen buttons and checks the line let out, the picture cell
// shown and the drawing calls. Each tick first updates the reel from the held buttons and then
// draws it, so the recorded pictures belong to the state just computed. A turn runs through four
// cells and remembers its progress between ticks, so tests that try several cases in a loop put
// the reel back before each one.
class Reel : public testing::GameTest {
protected:
    void SetUp() override {
        // The base is set up first, so that the values below are the ones the test starts from.
        testing::GameTest::SetUp();
        game.sinker_depth = 2.0;  // in the water, off the bottom
        game.line_out = 12;
    }
    // One tick of the reel, drawn.
    void tick() {
        game.update_reel(held(kit));
        draw_reel_and_hand(kit, game);
    }
    // Runs the reel for n ticks with the buttons held.
    void run(int buttons, int n) {
        kit.set_buttons(buttons);
        for (int i = 0; i < n; ++i) tick();
    }
};

TEST_F(Reel, OneCycleMovesOneUnitOfLine) {
    struct Case {
        int buttons;
        SinkerCode sinker;
        BaitCode bait;
        int cycle;       // ticks of one full turn
        double change;   // line_out over the turn
    };
    // A cycle is four equal quarters plus one closing tick. Winding fast takes 4 * 3 + 1 = 13
    // ticks, winding slowly 4 * 6 + 1 = 25. Letting out depends on the sinker, from 4 * 24 + 1 =
    // 97 ticks with none to 13 with 30006. Baits 10005, 10006 and 10008 bring it to 13 whatever
    // the sinker here, while 10007 leaves the 25 of 30005.
    const Case cases[] = {
        {button::right, 30005, -1, 13, -1},    {button::middle, 30005, -1, 25, -1},
        {button::left, 30001, -1, 73, 1},      {button::left, 30002, -1, 61, 1},
        {button::left, 30003, -1, 49, 1},      {button::left, 30004, -1, 37, 1},
        {button::left, 30005, -1, 25, 1},      {button::left, 30006, -1, 13, 1},
        {button::left, -1, -1, 97, 1},         {button::left, 30001, 10005, 13, 1},
        {button::left, 30005, 10006, 13, 1},   {button::left, 30005, 10008, 13, 1},
        {button::left, 30005, 10007, 25, 1},
    };
    for (const auto& c : cases) {
        game.reset_rig();
        game.sinker_depth = 2.0;
        game.line_out = 12;
        g.sinker = c.sinker;
        g.bait = c.bait;
        run(c.buttons, c.cycle - 1);
        EXPECT_EQ(game.reel_tick, c.cycle - 1);
        run(c.buttons, 1);  // the last tick shows the start cell and moves nothing
        EXPECT_EQ(game.reel_tick, 0) << c.sinker << " " << c.bait;
        // The change is a sum of many small fractions, such as twelve times 1/12, so it is
        // compared with a tolerance.
        EXPECT_NEAR(game.line_out, 12 + c.change, 1e-9) << c.sinker << " " << c.bait;
        EXPECT_EQ(game.reel_cell, 0);
    }
}

TEST_F(Reel, WindingTurnsForwardAndLettingOutBackward) {
    game.reel_cell = 1;
    std::vector<int> wind, let_out;
    kit.set_buttons(button::right);
    for (int i = 0; i < 13; ++i) {
        tick();
        wind.push_back(game.reel_cell);
    }
    // Starting from cell 1, each cell lasts three ticks, 3 is followed by 0, and the thirteenth
    // tick is back at the start cell.
    EXPECT_EQ(wind, (std::vector<int>{1, 1, 1, 2, 2, 2, 3, 3, 3, 0, 0, 0, 1}));
    run(0, 1);
    kit.set_buttons(button::left);  // 5B sinker: 6 ticks a quarter
    for (int i = 0; i < 25; ++i) {
        tick();
        // Samples the first tick of each quarter, at i = 0, 6, 12 and 18, and the closing tick at
        // 24.
        if (i % 6 == 0) let_out.push_back(game.reel_cell);
    }
    EXPECT_EQ(let_out, (std::vector<int>{1, 0, 3, 2, 1}));
}

TEST_F(Reel, EarlierButtonWins) {
    struct Case {
        int buttons;
        double per_tick;
    };
    const Case cases[] = {{button::right | button::left, -1.0 / 12},
                          {button::middle | button::left, -1.0 / 24},
                          {button::right | button::middle, -1.0 / 12},
                          {button::left, 1.0 / 24}};
    for (const auto& c : cases) {
        game.line_out = 12;
        // Ends the turn of the case before, so that the single tick below is the first of a new
        // one.
        game.reel_turning = 0;
        game.reel_tick = 0;
        run(c.buttons, 1);
        EXPECT_DOUBLE_EQ(game.line_out, 12 + c.per_tick) << c.buttons;
    }
}

TEST_F(Reel, BlockedTurnsMoveNothingAndShowNoHand) {
    struct Case {
        const char* what;
        int buttons;
        double depth, line_out;
        int tip_y, hooked, snagged, snag_y;
        RodPicture picture;
    };
    // Winding is blocked by the line's end, a hooked fish at depth 0 or a snag low down; letting
    // out by the bottom under a straight rod or a snag above the screen.
    const Case cases[] = {
        {"wound right up", button::right, -1.8428571428571427, -4, 55, 0, 0, 0, 0},
        {"wound right up, slowly", button::middle, -1.8428571428571427, -4, 55, 0, 0, 0, 0},
        {"fish at the surface", button::right, 0.0, 6, 55, 1, 0, 0, 0},
        {"snagged line below the water", button::middle, 2.0, 12, 55, 0, 1, 701, 0},
        {"on the bottom, straight rod", button::left, 4.0, 20, 55, 0, 0, 0, 0},
        {"snagged line above the screen", button::left, 2.0, 12, 55, 0, 1, -1, 0},
    };
    for (const auto& c : cases) {
        game.reset_rig();
        game.sinker_depth = c.depth;
        game.line_out = c.line_out;
        game.line_y1 = c.tip_y;
        game.hooked = c.hooked;
        game.snagged = c.snagged;
        game.snag_line_y = c.snag_y;
        game.rod_picture = c.picture;
        // A cell other than 0, so that a reel wrongly put back to its first picture would be
        // noticed.
        game.reel_cell = 2;
        kit.clear_log();
        run(c.buttons, 5);
        EXPECT_EQ(game.line_out, c.line_out) << c.what;
        EXPECT_EQ(game.reel_turning, 0) << c.what;
        EXPECT_EQ(game.reel_cell, 2) << c.what;
        const auto drawn = kit.calls_named("draw_image_rotated");
        ASSERT_EQ(drawn.size(), 5u) << c.what;  // the reel alone, every tick
        EXPECT_EQ(drawn.back().image, game.img_reel[2]) << c.what;
    }
}

TEST_F(Reel, LettingOutGoesOnOnTheBottomWhileTheRodIsBent) {
    game.sinker_depth = 4.0;
    // With rod picture 0 the same depth blocks letting out, as the table above shows; a bent rod
    // lifts that block.
    game.rod_picture = 5;
    run(button::left, 3);
    EXPECT_DOUBLE_EQ(game.line_out, 12 + 3.0 / 24);
}

TEST_F(Reel, AtTheSurfaceAHookedFishCanStillBeGivenLine) {
    game.hooked = 1;
    game.sinker_depth = 0.0;
    run(button::left, 1);
    EXPECT_DOUBLE_EQ(game.line_out, 12 + 1.0 / 24);
}

TEST_F(Reel, HandTurnsTheHandleOnlyWhileWinding) {
    game.rod_x = 850;
    game.rod_y = 300;
    game.rod_angle = -2.0;
    for (const int buttons : {button::right, button::middle, button::left, 0}) {
        game.reel_cell = 0;
        game.reel_turning = 0;
        game.reel_tick = 0;
        run(buttons, 3);
        kit.clear_log();
        // Three ticks fill the first quarter of a fast wind, so this fourth one shows cell 1. A
        // slow wind has six ticks a quarter and still shows cell 0.
        run(buttons, 1);  // into the second quarter of a fast wind
        const auto drawn = kit.calls_named("draw_image_rotated");
        const bool winding = buttons == button::right || buttons == button::middle;
        ASSERT_EQ(drawn.size(), winding ? 2u : 1u) << buttons;
        EXPECT_EQ(drawn[0].image, game.img_reel[static_cast<std::size_t>(game.reel_cell)]);
        // On the rod: the grip point on the grip, turned with the rod.
        EXPECT_EQ(drawn[0].args, (std::vector<double>{850, 300, 502, 273, 1, -0.5, 1, 0}));
        if (winding) {
            EXPECT_EQ(drawn[1].image, game.img_left_hand[static_cast<std::size_t>(game.reel_cell)]);
            EXPECT_EQ(drawn[1].args, drawn[0].args);
        }
    }
}

TEST_F(Reel, ChangingButtonsKeepsTheTurnGoing) {
    run(button::right, 5);
    const int start = game.reel_start_cell;
    run(button::middle, 1);
    EXPECT_EQ(game.reel_start_cell, start);
    EXPECT_EQ(game.reel_tick, 6);
    // The cell follows from the tick and the current button's pace, so it can step back: the last
    // fast tick showed 4 / 3 = 1, this slow one 5 / 6 = 0.
    EXPECT_EQ(game.reel_cell, 0);  // tick 5 is still in the first quarter of a slow turn
}

}  // namespace
}  // namespace kelvara
