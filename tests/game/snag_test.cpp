// Snags and junk: the trigger on the bottom, what junk comes up, how the rod bends under a dead
// weight or against a snag, tearing free, breaking the line, and junk swung up onto the wall.

#include <gtest/gtest.h>

#include <cmath>
#include <iomanip>

#include "game/rod_bend.h"
#include "support/game_fixture.h"

namespace kelvara {
namespace {

using testing::ScriptedDraw;

// --- the bend and the picture moves ------------------------------------------------------------

TEST(RodBend, TargetRisesOnePictureEveryHalfUnit) {
    // The picture is 3 below −6.5 and goes up by one at each half unit from there, a bound
    // belonging to the band above it: −6.5 gives 4, −3.5 gives 10, so −3.2 is still 10, and from
    // −1.0 on it stays at 15. Not a number must give the lowest bent picture, 3, instead of an
    // index out of range.
    const std::pair<double, RodPicture> cases[] = {
        {-7.5, 3},  {-7.0, 3},  {-6.51, 3},  {-6.5, 4},  {-6.0, 5}, {-3.2, 10},
        {-3.0, 11}, {-1.5, 14}, {-1.01, 14}, {-1.0, 15}, {0.0, 15}, {4.0, 15}, {std::nan(""), 3},
        // A hair below a bound is still the band below it.
        {-1.0000000000000004, 14}, {-1.5000000000000002, 13}, {-2.0000000000000004, 12},
        {-2.5000000000000004, 11}, {-6.500000000000001, 3},
    };
    // Seventeen digits keep the values a hair below a bound apart from the bound itself in a
    // failure message; the default six would print both as −1.
    for (const auto& [angle, target] : cases)
        EXPECT_EQ(bend_target(angle), target) << std::setprecision(17) << angle;
}

TEST(RodBend, TheJunksPullReachesTheBandBelowABound) {
    // 50 frames of the pull from −0.5 end a hair below −1.0 in doubles, which is the band of 14.
    double angle = -0.5;
    // The pull is subtracted frame by frame because the rounding errors have to add up as they do
    // in play. Taking 0.5 off at once would give exactly −1.0, which belongs to the band of 15.
    for (int frame = 0; frame < 50; ++frame) angle -= 0.01;
    // Fatal, because the check after it proves nothing unless the sum really fell below the bound.
    ASSERT_LT(angle, -1.0);
    EXPECT_EQ(bend_target(angle), 14);
}

TEST(RodBend, GroupMoves) {
    struct Case {
        RodPicture from, relaxed, dropped, jumped;
    };
    // Relaxing goes to the next lower multiple of three, dropping to the next lower multiple of
    // five, and jumping to the next higher multiple of three; 0 cannot go lower. From 7 that is 6,
    // 5 and 9. A picture already on a multiple still moves: 6 relaxes to 3, drops to 5 and jumps
    // to 9.
    const Case cases[] = {
        {0, 0, 0, 3},    {2, 0, 0, 3},     {3, 0, 0, 6},     {4, 3, 0, 6},   {5, 3, 0, 6},
        {6, 3, 5, 9},    {7, 6, 5, 9},     {9, 6, 5, 12},    {10, 9, 5, 12}, {11, 9, 10, 12},
        {12, 9, 10, 15}, {13, 12, 10, 15}, {15, 12, 10, 15},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(relax_one_group(c.from), c.relaxed) << c.from;
        EXPECT_EQ(drop(c.from), c.dropped) << c.from;
        // With 15 as the target the limit only matters for 15 itself, which would otherwise go on
        // to 18.
        EXPECT_EQ(jump_up(c.from, 15), c.jumped) << c.from;
    }
    EXPECT_EQ(jump_up(4, 5), 5);  // never past the target
    // A picture already beyond its target comes back to it, so this move can also lower the
    // picture.
    EXPECT_EQ(jump_up(12, 10), 10);
}

TEST(RodBend, SlowMovesTakeEffectOnTheThirdFrame) {
    // The caller keeps the count of frames between calls. Two calls only count, the third moves
    // the picture and starts the count over, which is why each picture below lasts three frames.
    int bend_step = 0;
    std::vector<RodPicture> toward, relaxing;
    RodPicture p = 4;
    for (int frame = 0; frame < 7; ++frame) toward.push_back(p = step_toward(p, 6, bend_step));
    EXPECT_EQ(toward, (std::vector<RodPicture>{4, 4, 5, 5, 5, 6, 6}));
    EXPECT_EQ(step_toward(9, 6, bend_step), 6);  // bent past the target: straight to it

    // Starts the relaxing frames on a fresh count, whatever the moves above left in it.
    bend_step = 0;
    p = 14;
    for (int frame = 0; frame < 6; ++frame) relaxing.push_back(p = relax_slowly(p, bend_step));
    EXPECT_EQ(relaxing, (std::vector<RodPicture>{14, 14, 12, 12, 12, 9}));
}

// --- the trigger and the junk ------------------------------------------------------------------

class Snag : public testing::GameTest {
  protected:
    // The sinker lies at exactly the depth of the water, which the trigger demands. The base
    // set-up has to run first so that these values are the ones that stand.
    void SetUp() override {
        testing::GameTest::SetUp();
        g.water_depth = 3.0;
        g.bait = 10001;
        game.sinker_depth = 3.0;
        game.line_out = 10;
    }
    // A snag holding the tip of the rod at row y.
    void snagged_at(int y, RodPicture picture, double angle, int can_free = 0) {
        game.snagged = 1;
        game.snag_line_y = y;
        game.snag_can_free = can_free;
        game.rod_picture = picture;
        game.rod_angle = angle;
        // The previous angle and line equal the present ones, so the next step sees no movement. A
        // test makes its move after this call by changing rod_angle or line_out; a change made
        // before it would be lost.
        game.prev_rod_angle = angle;
        game.prev_line_out = game.line_out;
        // A count left from an earlier step would make a slow move come before its third frame.
        game.bend_step = 0;
    }
};

TEST_F(Snag, TheTriggerNeedsABareHookOnTheBottom) {
    struct Case {
        const char* name;
        int hooked;
        HookCode hook;
        BaitCode bait;
        double depth;
        int snagged, junk;
        bool draws;
    };
    // A row that draws expects one draw from 0 to 1800. The depth has to reach the bottom: 2.999
    // in 3.0 of water is refused. Bait makes no difference, but a missing hook, a fish, a snag or
    // junk already on the line stops the trigger before it draws.
    const Case cases[] = {
        {"on the bottom", 0, 20003, 10001, 3.0, 0, 0, true},
        {"no bait needed", 0, 20003, none, 3.0, 0, 0, true},
        {"no hook", 0, none, 10001, 3.0, 0, 0, false},
        {"a fish on", 1, 20003, 10001, 3.0, 0, 0, false},
        {"just off the bottom", 0, 20003, 10001, 2.999, 0, 0, false},
        {"already snagged", 0, 20003, 10001, 3.0, 1, 0, false},
        {"junk on", 0, 20003, 10001, 3.0, 0, 1, false},
    };
    for (const Case& c : cases) {
        testing::RecordingKit k;
        GameGlobals globals;
        FishingGame fresh(globals);
        globals.water_depth = 3.0;
        globals.hook = c.hook;
        globals.bait = c.bait;
        fresh.hooked = c.hooked;
        fresh.sinker_depth = c.depth;
        fresh.snagged = c.snagged;
        fresh.junk_hooked = c.junk;
        // Of the 1801 results 0 means a snag and 1 means junk, so 2 leaves the game as it was and
        // the snagged flag can be compared with its starting value.
        k.script_draws(c.draws ? std::vector<ScriptedDraw>{{1800, 2}} : std::vector<ScriptedDraw>{});
        fresh.try_snag_or_junk(k);
        EXPECT_TRUE(k.all_draws_used()) << c.name;
        EXPECT_EQ(fresh.snagged, c.snagged) << c.name;
    }
}

TEST_F(Snag, ASnagDropsTheBiteAndPinsTheTipWhereItIs) {
    game.bite_running = 1;
    game.strike_window = 1;
    game.rod_picture = 2;
    game.rod_angle = -1.0;
    // The second draw, 0 to 3, settles for the whole life of the snag whether it can be torn free:
    // 0 makes it hold fast, while 1 and 3 let it go.
    for (const auto& [free_draw, can_free] : {std::pair{0, 0}, std::pair{1, 1}, std::pair{3, 1}}) {
        // The trigger refuses to run while a snag is held, so the flag has to be cleared before
        // each pass.
        game.snagged = 0;
        kit.script_draws({{1800, 0}, {3, free_draw}});
        game.try_snag_or_junk(kit);
        EXPECT_EQ(game.snagged, 1);
        EXPECT_EQ(game.snag_can_free, can_free) << free_draw;
    }
    EXPECT_EQ(game.bite_running, 0);
    EXPECT_EQ(game.strike_window, 0);
    // The row kept is that of the tip at the present angle and picture, so the rod does not jump
    // when the snag takes hold.
    EXPECT_EQ(game.snag_line_y, game.line_attach_y(2));
    EXPECT_EQ(game.prev_line_out, 10);
    EXPECT_EQ(game.junk_hooked, 0);
}

TEST_F(Snag, JunkComesUpByBait) {
    struct Case {
        const char* name;
        BaitCode bait;
        std::vector<ScriptedDraw> draws;
        SpeciesCode junk;
        int size;
    };
    // After the trigger's 1, a draw from 0 to 3 picks the junk. With bait 10001 a 0 is the shell,
    // whose size takes one more draw: 2 gives 6. With the other baits, or none, a 0 is thrown away
    // and drawn again, twice in the last row before 3 gives 60003. The rest have a fixed size and
    // need no further draw.
    const Case cases[] = {
        {"ragworm: the shell", 10001, {{1800, 1}, {3, 0}, {4, 2}}, 50021, 6},
        {"sea slater: a banana skin", 10007, {{1800, 1}, {3, 1}}, 60001, 20},
        {"paste: never the shell", 10008, {{1800, 1}, {3, 0}, {3, 2}}, 60002, 20},
        {"no bait: never the shell", none, {{1800, 1}, {3, 0}, {3, 0}, {3, 3}}, 60003, 11},
    };
    for (const Case& c : cases) {
        g.bait = c.bait;
        g.hooked_species = none;
        g.catch_size = 0;
        game.junk_hooked = 0;
        // Set again for each case, so that finding it at 0 afterwards shows that this junk ended
        // the bite.
        game.bite_running = 1;
        kit.script_draws(c.draws);
        game.try_snag_or_junk(kit);
        EXPECT_EQ(game.junk_hooked, 1) << c.name;
        EXPECT_EQ(game.bite_running, 0) << c.name;
        EXPECT_EQ(g.hooked_species, c.junk) << c.name;
        EXPECT_EQ(g.catch_size, c.size) << c.name;
        EXPECT_TRUE(kit.all_draws_used()) << c.name;
    }
}

// --- the snagged rod ---------------------------------------------------------------------------

TEST_F(Snag, ARaisedRodBendsInsteadOfRising) {
    // Both sides of the target of 10: picture 4 jumps to 6, the next group, while 12 is bent too
    // far and comes back to 10.
    for (const auto& [from, to] : {std::pair{4, 6}, std::pair{12, 10}}) {
        snagged_at(300, from, -3.5);
        game.rod_angle = -3.2;  // T = 10
        kit.script_draws({});
        EXPECT_EQ(game.snag_step(held(kit), kit), to) << from;
        EXPECT_NEAR(game.line_y1, 300, 1) << from;  // the tip stays where the snag holds it
        EXPECT_EQ(game.line_y1, game.line_attach_y(to));
        // The angle is refitted to hold the tip in place. Were the previous angle not brought
        // level with it, the next frame would take the correction for a movement of the rod.
        EXPECT_EQ(game.prev_rod_angle, game.rod_angle);
        EXPECT_EQ(game.snagged, 1);
    }
}

TEST_F(Snag, AtTheRodsLowestOnlyThePictureChanges) {
    snagged_at(600, 0, -7.5);
    // A raise from −7.5 to −7.0, so the picture jumps from 0 to 3, which is also the target there.
    // The angle stays at its lower limit even though the tip is held elsewhere.
    game.rod_angle = -7.0;
    kit.script_draws({});
    EXPECT_EQ(game.snag_step(held(kit), kit), 3);
    EXPECT_EQ(game.rod_angle, -7.0);
}

TEST_F(Snag, WindingInPullsTheTipDownAndBendsTheRod) {
    snagged_at(300, 4, -2.2);  // T = 12
    kit.script_draws({});
    // One unit of line is worth 96 rows of the tip, so a fast frame pulls it down by 8 and a slow
    // one by 4: 300, 308, 316, 324, 328.
    const double fast = 1.0 / 12, slow = 1.0 / 24;
    const double winds[] = {fast, fast, fast, slow};
    const RodPicture pictures[] = {4, 4, 5, 5};
    const int tips[] = {308, 316, 324, 328};
    for (std::size_t frame = 0; frame < 4; ++frame) {
        game.line_out -= winds[frame];
        // The picture returned is stored by hand, so that the next frame bends on from it.
        game.rod_picture = game.snag_step(held(kit), kit);
        EXPECT_EQ(game.rod_picture, pictures[frame]) << frame;
        EXPECT_EQ(game.snag_line_y, tips[frame]) << frame;
        EXPECT_NEAR(game.line_y1, tips[frame], 1) << frame;
    }
}

TEST_F(Snag, LettingOutRelaxesSlowlyAndEasesTheTipUp) {
    snagged_at(300, 8, -2.2);
    kit.script_draws({});
    std::vector<RodPicture> pictures;
    std::vector<int> tips;
    for (int frame = 0; frame < 3; ++frame) {
        game.line_out += 1.0 / 24;  // a 5B sinker's let-out tick
        pictures.push_back(game.rod_picture = game.snag_step(held(kit), kit));
        tips.push_back(game.snag_line_y);
    }
    // The tip moves 4 rows up in every frame, but the picture waits for the third and then goes
    // from 8 to 6 in one move.
    EXPECT_EQ(pictures, (std::vector<RodPicture>{8, 8, 6}));
    EXPECT_EQ(tips, (std::vector<int>{296, 292, 288}));
    EXPECT_NEAR(game.line_y1, 288, 1);
}

TEST_F(Snag, LoweringDropsTheBend) {
    snagged_at(300, 8, -2.0);
    game.rod_angle = -3.0;
    kit.script_draws({});
    // Lowering takes effect at once, without the three frames that letting out needs: 8 falls to
    // 5.
    EXPECT_EQ(game.snag_step(held(kit), kit), 5);
    EXPECT_NEAR(game.line_y1, 300, 1);
    EXPECT_EQ(game.prev_rod_angle, game.rod_angle);
}

TEST_F(Snag, NothingChangesWhileNothingMoves) {
    snagged_at(300, 8, -2.0);
    kit.script_draws({});
    EXPECT_EQ(game.snag_step(held(kit), kit), 8);
    // With neither rod nor line moving, the angle is not even refitted to the row the snag holds.
    EXPECT_EQ(game.rod_angle, -2.0);
    EXPECT_EQ(game.snag_line_y, 300);
}

TEST_F(Snag, RaisingMayTearTheHookFree) {
    g.hook = 20003;
    g.sinker = 30005;
    struct Case {
        const char* name;
        std::vector<ScriptedDraw> draws;
        bool ctrl;
        bool junk, bait_kept, leader_kept;
    };
    // The first draw, 0 to 20, tears the hook free on 0. The next, 0 to 9, brings junk on 0 and 1,
    // and one more draw picks which; on a higher number the bait is lost, and a last draw, 0 to 4,
    // breaks the leader on 0. Once the hook is free, a held Ctrl takes nothing more.
    const Case cases[] = {
        {"holds", {{20, 1}}, false, false, true, true},
        {"bait lost", {{20, 0}, {9, 2}, {4, 1}}, false, false, false, true},
        {"leader broken", {{20, 0}, {9, 9}, {4, 0}}, false, false, false, false},
        {"junk comes up", {{20, 0}, {9, 1}, {3, 2}}, false, true, true, true},
        {"junk comes up, Ctrl held", {{20, 0}, {9, 0}, {3, 3}}, true, true, true, true},
        {"torn free, Ctrl held: nothing left to break", {{20, 0}, {9, 5}, {4, 3}}, true, false, false, true},
    };
    for (const Case& c : cases) {
        // Earlier cases may have taken the bait and the hook, so both are put back before the rod
        // is snagged again.
        g.bait = 10001;
        g.hook = 20003;
        g.hooked_species = none;
        g.catch_size = 0;
        game.junk_hooked = 0;
        snagged_at(300, 6, -2.0, 1);
        game.rod_angle = -1.0;
        kit.set_key(key::left_ctrl, c.ctrl);
        kit.script_draws(c.draws);
        const RodPicture p = game.snag_step(held(kit), kit);
        EXPECT_TRUE(kit.all_draws_used()) << c.name;
        EXPECT_EQ(game.junk_hooked, c.junk ? 1 : 0) << c.name;
        EXPECT_EQ(g.bait != none, c.bait_kept) << c.name;
        EXPECT_EQ(g.hook != none, c.leader_kept) << c.name;
        // A single draw means that the snag held, and the checks below are only for a rod that
        // came free.
        if (c.draws.size() == 1) {
            EXPECT_EQ(game.snagged, 1) << c.name;
            continue;
        }
        // Free: the rod springs back straight, its tip 280 pixels higher.
        EXPECT_EQ(p, 0) << c.name;
        EXPECT_EQ(game.snagged, 0) << c.name;
        EXPECT_EQ(game.line_y1, 20) << c.name;
        EXPECT_EQ(game.line_x1, game.line_attach_x(0)) << c.name;
        // The angle is fitted again so that the straight rod really ends at the new row, to within
        // a pixel of rounding.
        EXPECT_NEAR(game.line_attach_y(0), 20, 1) << c.name;
        EXPECT_EQ(game.snag_line_y, 0) << c.name;
        EXPECT_EQ(game.prev_rod_angle, 0) << c.name;
        EXPECT_EQ(game.bend_step, 0) << c.name;
    }
}

TEST_F(Snag, AHookThatCannotTearFreeNeverDraws) {
    snagged_at(300, 6, -2.0, 0);
    kit.script_draws({});
    for (int frame = 0; frame < 5; ++frame) {
        // Added to the angle the last step left behind, so each of the five frames is a new raise,
        // the very move that draws for a snag that can be torn free.
        game.rod_angle += 0.5;
        game.rod_picture = game.snag_step(held(kit), kit);
    }
    EXPECT_EQ(game.snagged, 1);
}

TEST_F(Snag, LeftCtrlBreaksTheLine) {
    g.hook = 20003;
    g.sinker = 30005;
    // The snag holds fast here, which shows that breaking the line does not depend on can_free. It
    // costs bait, hook and sinker, and no draw decides it.
    snagged_at(400, 6, -2.0, 0);
    game.rod_angle = -1.5;
    kit.set_key(key::left_ctrl, true);
    kit.script_draws({});
    EXPECT_EQ(game.snag_step(held(kit), kit), 0);
    EXPECT_EQ(game.snagged, 0);
    EXPECT_EQ(g.bait, none);
    EXPECT_EQ(g.hook, none);
    EXPECT_EQ(g.sinker, none);
    // The tip springs up by 280 rows as it does when the hook tears free: 400 becomes 120.
    EXPECT_EQ(game.line_y1, 120);
    EXPECT_EQ(game.line_y2, 700);
}

TEST_F(Snag, TheRodAngleStaysWithinItsLimitsWhereverTheSnagHoldsTheTip) {
    struct Move {
        const char* name;
        double angle, prev;
        double wound;  // line wound in this frame (negative: let out)
        bool ctrl;
        int can_free_draw;  // −1: the snag holds fast
    };
    // Two moves start outside the limits of −7 and 4 on purpose, at 4.6 and −8.0, as the step
    // itself has to bring them back.
    const Move moves[] = {
        {"raised past the top", 4.6, 3.0, 0, false, -1},
        {"raised", 0.5, 0.0, 0, false, -1},
        {"raised from the lowest", -6.9, -7.0, 0, false, -1},
        {"lowered past the bottom", -8.0, -7.0, 0, false, -1},
        {"lowered", -3.0, 0.0, 0, false, -1},
        {"wound in", -2.0, -2.0, 1.0 / 12, false, -1},
        {"let out", -2.0, -2.0, -1.0 / 24, false, -1},
        {"torn free", 1.0, 0.0, 0, false, 0},
        {"broken", 1.0, 0.0, 0, true, -1},
    };
    // The step fits the angle to the row of the tip, and a row out of the rod's reach has no
    // fitting angle. The result must still be finite and within the limits, for all 270
    // combinations of row, picture and move.
    for (const int y : {-3000, -600, -137, 0, 55, 400, 700, 708, 1500, 3000}) {
        for (const RodPicture picture : {0, 8, 15}) {
            for (const Move& m : moves) {
                snagged_at(y, picture, m.prev, m.can_free_draw >= 0 ? 1 : 0);
                // Set after snagged_at, which put the previous angle in both places; the
                // difference is the move under test.
                game.rod_angle = m.angle;
                game.line_out -= m.wound;
                kit.set_key(key::left_ctrl, m.ctrl);
                if (m.can_free_draw >= 0) {
                    // Free on the first draw, then 5 for no junk and 1 to keep the leader.
                    kit.script_draws({{20, m.can_free_draw}, {9, 5}, {4, 1}});
                } else {
                    kit.script_draws({});
                }
                game.snag_step(held(kit), kit);
                EXPECT_TRUE(std::isfinite(game.rod_angle)) << m.name << " at " << y;
                EXPECT_GE(game.rod_angle, -7.0) << m.name << " at " << y << " picture " << picture;
                EXPECT_LE(game.rod_angle, 4.0) << m.name << " at " << y << " picture " << picture;
                EXPECT_TRUE(kit.all_draws_used()) << m.name;
            }
        }
    }
}

// --- junk on the line --------------------------------------------------------------------------

class Junk : public Snag {
  protected:
    void SetUp() override {
        Snag::SetUp();
        // The sinker is still on the bottom from the set-up above; tests of junk hanging in the
        // water change the depth themselves.
        game.junk_hooked = 1;
        g.hooked_species = 60002;
        g.catch_size = 20;
        kit.script_draws({});
    }
    // Runs one frame from a given last one. The sign of each difference picks the move: a longer
    // line is let out, a smaller angle is a lowered rod. Depth and bend_step are not touched and
    // carry over between calls.
    RodPicture step(RodPicture from, double angle, double prev_angle, double line, double prev_line) {
        game.rod_picture = from;
        game.rod_angle = angle;
        game.prev_rod_angle = prev_angle;
        game.line_out = line;
        game.prev_line_out = prev_line;
        return game.junk_step();
    }
};

TEST_F(Junk, OnTheBottomSlackRelaxesTheRodAndWindingDoesNothing) {
    // Slack relaxes the rod by one group within this single frame, where a snag makes it wait for
    // the third.
    EXPECT_EQ(step(8, -2.0, -2.0, 10.1, 10.0), 6);  // line let out
    EXPECT_EQ(step(8, -2.5, -2.0, 10.0, 10.0), 6);  // rod lowered
    EXPECT_EQ(step(8, -2.0, -2.0, 9.9, 10.0), 8);   // wound in
    EXPECT_EQ(game.rod_angle, -2.0);
}

TEST_F(Junk, InTheWaterTheWeightBendsTheRodAndDragsItDown) {
    struct Case {
        const char* name;
        double depth;
        double angle, prev_angle, line, prev_line;
        RodPicture from, to;
        double pull;
    };
    // The pull is 0.01 a frame below a depth of 0.1, and 0.05 from there upwards, above the water
    // too. Letting out or lowering suspends it. Lowering drops the picture from 14 to 10 at once;
    // the slow moves show no change yet, as this is only their first frame.
    const Case cases[] = {
        {"wound in, bent past the target", 2.0, -3.2, -3.2, 9.9, 10.0, 12, 10, 0.01},
        {"held still, deep", 0.11, -2.0, -2.0, 10.0, 10.0, 8, 8, 0.01},
        {"held still, near the top", 0.1, -2.0, -2.0, 10.0, 10.0, 8, 8, 0.05},
        {"raised above the water", -0.5, 1.0, 0.5, 10.0, 10.0, 15, 15, 0.05},
        {"line let out", 2.0, -2.0, -2.0, 10.1, 10.0, 14, 14, 0},
        {"rod lowered", 2.0, -2.5, -2.0, 10.0, 10.0, 14, 10, 0},
    };
    for (const Case& c : cases) {
        game.sinker_depth = c.depth;
        game.bend_step = 0;
        EXPECT_EQ(step(c.from, c.angle, c.prev_angle, c.line, c.prev_line), c.to) << c.name;
        EXPECT_NEAR(game.rod_angle, c.angle - c.pull, 1e-12) << c.name;
        // The dragged angle has to become the previous one as well, or the next frame would read
        // the pull as a lowered rod and drop the bend.
        EXPECT_EQ(game.prev_rod_angle, game.rod_angle) << c.name;
        EXPECT_EQ(game.prev_line_out, c.line) << c.name;
        EXPECT_EQ(game.line_x1, game.line_attach_x(c.to)) << c.name;
        EXPECT_EQ(game.line_y1, game.line_attach_y(c.to)) << c.name;
        EXPECT_EQ(game.line_y2, 700) << c.name;
    }
}

TEST_F(Junk, SplashesOnlyRightAtTheSurface) {
    // Both ends of the band count: ±0.05 still splashes, while −0.06 and 0.051 do not.
    const std::pair<double, bool> cases[] = {
        {-0.06, false}, {-0.05, true}, {0.0, true}, {0.05, true}, {0.051, false}};
    for (const auto& [depth, splashes] : cases) {
        game.sinker_depth = depth;
        // Cleared for every depth, so that a splash from the one before can neither hold back this
        // one nor be mistaken for it.
        game.splash_tick = -1;
        game.shown = {};
        step(0, -2.0, -2.0, 10.0, 10.0);
        EXPECT_EQ(game.shown.junk_splash.has_value(), splashes) << depth;
    }
}

TEST_F(Junk, IsSwungUpOnlyIfTheRodStaysAboveTheTopAfterItsPull) {
    // At this depth the weight takes 0.05 off the angle before it is compared with the top at 4:
    // 4.04 becomes 3.99 and the junk stays on, 4.1 becomes 4.05 and it lands.
    const std::pair<double, int> cases[] = {{4.04, 0}, {4.1, 1}};
    for (const auto& [angle, landed] : cases) {
        // Landing clears the junk and opens the catch screen, so both are put back for each angle.
        game.junk_hooked = 1;
        g.catch_screen_open = 0;
        game.sinker_depth = -0.5;
        game.rod_picture = 0;
        game.rod_angle = angle;
        game.prev_rod_angle = 3.5;
        game.update_rod_and_line(held(kit), kit);
        EXPECT_EQ(g.catch_screen_open, landed) << angle;
        EXPECT_EQ(game.junk_hooked, 1 - landed) << angle;
        if (landed == 0) {
            EXPECT_NEAR(game.rod_angle, 3.99, 1e-12);
        }
    }
}

}  // namespace
}  // namespace kelvara
