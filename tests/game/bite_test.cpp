// Bites: how long the fish wait, the six nibble patterns with their strike window, the hot spot of
// a lifted bait, and the bait stolen at the end of a sequence.

#include <gtest/gtest.h>

#include <cmath>

#include "app/menu_marks.h"
#include "game/catalogue.h"
#include "support/game_fixture.h"

namespace kelvara {
namespace {

using testing::ScriptedDraw;

// Drives the game's bite logic with scripted draws. Each pair gives the highest value a draw can
// have, itself included, and the value it yields, so {10, 10} is the top of 0 to 10. Tests either
// let start_bite_sequence choose the values, or set a sequence up with running and step it with
// play.
class Bite : public testing::GameTest {
protected:
    void SetUp() override {
        testing::GameTest::SetUp();
        // Tests that keep this bait and reach the end of a sequence need its theft limits: 15, 12,
        // 9, 6, 3 and 2 for patterns 1 to 6.
        g.bait = 10001;
        game.sinker_depth = 2.0;
    }
    // A running sequence of the given pattern, its wait over at once.
    void running(int pattern, int tail_seconds, int repeat_limit = 0) {
        // Sets the state directly, so none of the draws of start_bite_sequence have to be
        // scripted. With no wait, the first bite_step is already frame 0 of the nibble.
        game.bite_running = 1;
        game.bite_pattern = pattern;
        game.bite_tick = 0;
        game.bite_wait = 0;
        game.bite_tail = tail_seconds;
        game.repeat_count = 0;
        game.repeat_limit = repeat_limit;
    }
    // The state right after one bite_step; dx is how far the line's second end lies to the right
    // of its first.
    struct Frame {
        RodPicture picture;
        int window;
        double angle;
        int dx;
        int running;
    };
    // Plays the sequence until it ends (at most `limit` frames), recording every frame.
    std::vector<Frame> play(int limit = 2000) {
        std::vector<Frame> frames;
        while (static_cast<int>(frames.size()) < limit) {
            const RodPicture p = game.bite_step(kit);
            frames.push_back({p, game.strike_window, game.rod_angle, game.line_x2 - game.line_x1, game.bite_running});
            // Checked after the frame is stored, so the end frame is the last one in the list. A
            // sequence that never ends stops at the limit and fails the callers' length checks.
            if (game.bite_running == 0) break;
        }
        return frames;
    }
};

TEST_F(Bite, WaitsOfTheWorkedExample) {
    // Rag worm, hook 3, sinker 5B, daytime, bite frequency 3: the wait 7..14 s, the tail 10..14 s.
    g.hook = 20003;
    g.sinker = 30005;
    g.atari_frequency = 3;
    // The numbers agree with 5 s for the bait, plus the draw, plus 6 s for the tackle, cut to two
    // thirds and rounded down: a draw of 4 gives 15, so 10. The tail agrees with 10 s plus half
    // the draw plus 6: a draw of 7 gives 19, so 12.
    const std::tuple<int, int, int, int> cases[] = {{0, 0, 7, 10}, {10, 10, 14, 14}, {4, 7, 10, 12}};
    for (const auto& [wait_draw, tail_draw, wait, tail] : cases) {
        // The order is fixed: pattern, wait, tail, then the repeat limit, whose 3 is checked
        // below.
        kit.script_draws({{99, 0}, {10, wait_draw}, {10, tail_draw}, {10, 3}});
        game.start_bite_sequence(kit);
        EXPECT_EQ(game.bite_wait, wait);
        EXPECT_EQ(game.bite_tail, tail);
        EXPECT_EQ(game.repeat_limit, 3);
        EXPECT_TRUE(kit.all_draws_used());
    }
}

TEST_F(Bite, PatternFromTheFirstDraw) {
    // Both ends of each range are tried, so a boundary moved by one fails. Out of the 100 values,
    // patterns 1 to 6 get 20, 20, 15, 35, 5 and 5.
    const std::pair<int, int> cases[] = {{0, 1},  {19, 1}, {20, 2}, {39, 2}, {40, 3}, {54, 3},
                                         {55, 4}, {89, 4}, {90, 5}, {94, 5}, {95, 6}, {99, 6}};
    for (const auto& [c, pattern] : cases) {
        kit.script_draws({{99, c}, {10, 0}, {10, 0}, {10, 0}});
        game.start_bite_sequence(kit);
        EXPECT_EQ(game.bite_pattern, pattern) << c;
    }
}

TEST_F(Bite, EachBaitAddsItsOwnDelay) {
    struct Case {
        BaitCode bait;
        std::vector<ScriptedDraw> bait_draws;
        int wait, tail;  // with draws of 0, hook 1, no sinker, daytime, frequency 1
    };
    // The two extra draws yield 1 and 2, which tells them apart: bait 10005 gives a wait of 50 + 1
    // and a tail of 30 + 2, and swapped draws would give 52 and 31. Bait 10006 is not here because
    // it also draws its pattern again; the next test covers it.
    const Case cases[] = {
        {10001, {}, 5, 10},
        {10002, {}, 5, 10},
        {10003, {}, 0, 5},
        {10004, {{40, 1}, {40, 2}}, 11, 12},
        {10005, {{20, 1}, {20, 2}}, 51, 32},
        {10007, {{30, 1}, {30, 2}}, 11, 17},
        {10008, {{30, 1}, {30, 2}}, 21, 27},
        {10009, {{10, 1}, {10, 2}}, 11, 17},
        {10010, {{10, 1}, {10, 2}}, 21, 22},
        {10011, {{10, 1}, {10, 2}}, 21, 22},
        {-1, {}, 0, 5},
    };
    g.hook = 20001;
    g.sinker = -1;
    g.atari_frequency = 1;
    for (const auto& c : cases) {
        g.bait = c.bait;
        // A bait's own draws come after the pattern, wait and tail and before the repeat limit, so
        // they are put in between.
        std::vector<ScriptedDraw> draws = {{99, 0}, {10, 0}, {10, 0}};
        draws.insert(draws.end(), c.bait_draws.begin(), c.bait_draws.end());
        draws.push_back({10, 0});
        kit.script_draws(draws);
        game.start_bite_sequence(kit);
        EXPECT_EQ(game.bite_wait, c.wait) << c.bait;
        EXPECT_EQ(game.bite_tail, c.tail) << c.bait;
        EXPECT_TRUE(kit.all_draws_used()) << c.bait;
    }
}

TEST_F(Bite, MusselsAreTakenOnlyInTheLongPatterns) {
    g.bait = 10006;
    // The first draw of 10 would mean pattern 1. The later draw from 0 to 1 overrides it: 0 gives
    // pattern 5 and 1 gives pattern 6.
    for (const auto& [draw, pattern] : {std::pair{1, 6}, std::pair{0, 5}}) {
        kit.script_draws({{99, 10}, {10, 0}, {10, 0}, {20, 0}, {20, 0}, {1, draw}, {10, 0}});
        game.start_bite_sequence(kit);
        EXPECT_EQ(game.bite_pattern, pattern);
    }
}

TEST_F(Bite, TackleTimeAndFrequencyScaleTheWaits) {
    struct Case {
        HookCode hook;
        SinkerCode sinker;
        int time, frequency;
        int wait, tail;  // from draws of 10 and 10 with bait 10003
    };
    // Draws of 10 come to 10 s for both values before any change, as the row with time 200001
    // shows. The first row's tackle adds 9. Each scaling rounds down, and time and frequency both
    // count: in the last row 10 becomes 3 and then 1.
    const Case cases[] = {
        {20005, 30006, 0, 1, 19, 19},       {20001, 30001, 200002, 1, 3, 3},
        {20001, 30001, 200003, 1, 7, 7},    {20001, 30001, 200004, 1, 6, 6},
        {20001, 30001, 200001, 1, 10, 10},  {20001, 30001, 0, 2, 7, 7},
        {20001, 30001, 0, 4, 5, 5},         {20001, 30001, 0, 5, 3, 3},
        {20001, 30001, 200002, 5, 1, 1},
    };
    g.bait = 10003;
    for (const auto& c : cases) {
        g.hook = c.hook;
        g.sinker = c.sinker;
        g.effective_time = c.time;
        g.atari_frequency = c.frequency;
        kit.script_draws({{99, 0}, {10, 10}, {10, 10}, {10, 0}});
        game.start_bite_sequence(kit);
        EXPECT_EQ(game.bite_wait, c.wait) << c.time << " " << c.frequency;
        EXPECT_EQ(game.bite_tail, c.tail) << c.time << " " << c.frequency;
    }
}

TEST_F(Bite, TailCanBeNothing) {
    // Grass shrimp, hook 1, sinker B, dusk, frequency 5: 5 / 3 = 1, then 1 / 3 = 0.
    g.bait = 10003;
    g.hook = 20001;
    g.sinker = 30001;
    g.effective_time = 200002;
    g.atari_frequency = 5;
    kit.script_draws({{99, 0}, {10, 0}, {10, 0}, {10, 0}});
    game.start_bite_sequence(kit);
    EXPECT_EQ(game.bite_wait, 0);
    EXPECT_EQ(game.bite_tail, 0);
    // play stops at the first frame that finds this 0, so it has to be set before stepping.
    game.bite_running = 1;
    kit.script_draws({{8, 5}});  // the theft draw at the end: the shrimp stays on
    const auto frames = play();
    ASSERT_EQ(frames.size(), 7u);  // six frames of the nibble, and the end right after
    EXPECT_EQ(frames[5].window, 1);
    EXPECT_EQ(frames[6].window, 0);
    EXPECT_EQ(frames[6].picture, 0);
}

TEST_F(Bite, HotSpotOfALiftedBait) {
    struct Case {
        double water_depth, sinker_depth;
        int rod_x, d, hx_draw;
        bool hot;
    };
    // The draw d is the layer the fish are in: depth 1.5 matches 0, 2.0 matches 1 and 3.99 matches
    // 2. hx is 805 plus its draw, and the grip must lie from hx to hx + 60. So with a draw of 0
    // the last good rod_x is 865 and 866 is out, while with 35 the first good one is 840.
    const Case cases[] = {
        {5.0, 1.5, 820, 0, 0, true},    // layer 0 of [1, 2)
        {5.0, 1.5, 820, 1, 0, false},   // the fish are a layer deeper
        {5.0, 2.0, 820, 1, 0, true},
        {5.0, 3.99, 820, 2, 0, true},
        {5.0, 4.5, 820, 0, 0, true},    // on the bottom the fish bite whatever the layer
        {5.0, 5.0, 820, 1, 0, true},
        {5.0, 1.5, 866, 0, 0, false},   // the grip beyond hx + 60
        {5.0, 1.5, 840, 0, 35, true},   // hx 840: from 840 to 900
        {5.0, 1.5, 839, 0, 35, false},
        {1.0, 1.0, 820, 0, 0, true},    // 1 m of water: only the bottom layer, the single depth 1.0
        {1.0, 1.0, 820, 2, 0, true},
    };
    for (const auto& c : cases) {
        g.water_depth = c.water_depth;
        game.sinker_depth = c.sinker_depth;
        game.rod_x = c.rod_x;
        game.bait_lifted = 1;
        // The wait and tail draws are at their highest, so that an ordinary wait stays above 2 and
        // cannot be mistaken for the hot spot's.
        std::vector<ScriptedDraw> draws = {{99, 0}, {10, 10}, {10, 10}, {2, c.d}, {35, c.hx_draw}};
        // Only a hot spot makes these two draws, which give the short wait of 2 and tail of 1
        // checked below. Leaving them out of the cold cases also checks that they are not made
        // there.
        if (c.hot) draws.insert(draws.end(), {{1, 1}, {1, 0}});
        draws.push_back({10, 0});
        kit.script_draws(draws);
        game.start_bite_sequence(kit);
        EXPECT_TRUE(kit.all_draws_used()) << c.sinker_depth << " " << c.d;
        // Cleared whether the spot was hot or not, so one lift counts for one sequence only.
        EXPECT_EQ(game.bait_lifted, 0);
        if (c.hot) {
            EXPECT_EQ(game.bite_wait, 2);
            EXPECT_EQ(game.bite_tail, 1);
        } else {
            EXPECT_GT(game.bite_wait, 2) << c.sinker_depth << " " << c.d;
        }
    }
}

TEST_F(Bite, FirstNibbleComesWhenTheWaitEnds) {
    running(1, 0);
    game.bite_wait = 2;
    // The wait is in seconds at 60 frames each: 2 s is 120 quiet frames, and the 121st step is the
    // first of the nibble.
    for (int t = 0; t < 120; ++t) {
        EXPECT_EQ(game.bite_step(kit), 0);
        EXPECT_EQ(game.strike_window, 0);
    }
    EXPECT_EQ(game.bite_step(kit), 1);
    EXPECT_EQ(game.strike_window, 1);
}

TEST_F(Bite, EachPatternsPicturesWindowAndTilt) {
    struct Expect {
        int t;
        RodPicture picture;
        int window;
        int dx;
    };
    struct Case {
        int pattern;
        int frames;  // including the end frame, with a tail of one second
        std::vector<Expect> at;
    };
    // The length is the nibble, 60 frames of tail and the end frame: 6 + 60 + 1 = 67 for pattern
    // 1, 210 + 60 + 1 = 271 for pattern 5. In pattern 6 the strike window is still open at t 287,
    // the last frame before the end. Pattern 4 depends on its repeat limit and has its own test.
    const Case cases[] = {
        {1, 67, {{0, 1, 1, 0}, {5, 1, 1, 0}, {6, 0, 0, 0}, {65, 0, 0, 0}}},
        {2, 85, {{0, 1, 1, 0}, {6, 2, 1, 0}, {23, 2, 1, 0}, {24, 0, 0, 0}, {83, 0, 0, 0}}},
        {3, 100, {{5, 1, 1, 0}, {6, 2, 1, 0}, {9, 3, 1, 0}, {12, 4, 1, 0}, {15, 5, 1, 0}, {33, 0, 1, 0}, {39, 0, 0, 0}}},
        {5, 271, {{0, 1, 1, 0}, {6, 0, 1, 0}, {66, 1, 1, 0}, {69, 0, 1, 0}, {165, 1, 1, 0}, {180, 5, 1, 0},
                  {183, 6, 1, 0}, {186, 7, 1, 0}, {204, 0, 1, 0}, {210, 0, 0, 0}}},
        {6, 289, {{183, 6, 1, 0}, {192, 9, 1, 0}, {195, 10, 1, 0}, {213, 6, 1, 0}, {237, 9, 1, 10}, {240, 10, 1, 20},
                  {243, 11, 1, 30}, {246, 12, 1, 40}, {276, 8, 1, 0}, {282, 9, 1, 10}, {287, 10, 1, 20}}},
    };
    for (const auto& c : cases) {
        // Starts from zero, because the tilts of the whole sequence are summed into it and must
        // cancel out.
        game.rod_angle = 0;
        running(c.pattern, 1);
        // The theft draw at the end; its limit depends on the pattern, and 1 leaves the bait on.
        kit.script_draws({{c.pattern == 1 ? 15 : c.pattern == 2 ? 12 : c.pattern == 3 ? 9 : c.pattern == 5 ? 3 : 2, 1}});
        const auto frames = play();
        ASSERT_EQ(static_cast<int>(frames.size()), c.frames) << "pattern " << c.pattern;
        for (const auto& e : c.at) {
            EXPECT_EQ(frames[static_cast<std::size_t>(e.t)].picture, e.picture) << c.pattern << " t " << e.t;
            EXPECT_EQ(frames[static_cast<std::size_t>(e.t)].window, e.window) << c.pattern << " t " << e.t;
            EXPECT_EQ(frames[static_cast<std::size_t>(e.t)].dx, e.dx) << c.pattern << " t " << e.t;
        }
        // The tilt adds up to nothing: an undisturbed rod ends where it began.
        EXPECT_NEAR(frames.back().angle, 0.0, 1e-9) << "pattern " << c.pattern;
        EXPECT_EQ(frames.back().picture, 0);
        EXPECT_EQ(game.bite_pattern, 0);
        EXPECT_EQ(game.bite_tick, 0);
    }
}

TEST_F(Bite, PatternFourRepeatsItsNibble) {
    for (const int limit : {0, 3, 10}) {
        running(4, 0, limit);
        kit.script_draws({{6, 1}});
        const auto frames = play();
        // limit + 1 nibbles of 10 frames, then the end.
        ASSERT_EQ(static_cast<int>(frames.size()), 10 * (limit + 1) + 1) << limit;
        // Each repeat is 6 frames of nibble and 4 of rest, so a limit of 3 makes 4 × 10 + 1 = 41
        // frames.
        for (int nibble = 0; nibble <= limit; ++nibble) {
            EXPECT_EQ(frames[static_cast<std::size_t>(10 * nibble)].picture, 1);
            EXPECT_EQ(frames[static_cast<std::size_t>(10 * nibble + 6)].picture, 0);
        }
        EXPECT_EQ(game.repeat_count, 0);
        EXPECT_EQ(game.repeat_limit, 0);
    }
}

TEST_F(Bite, BaitMayBeStolenAtTheEnd) {
    // One limit for each pattern from 1 to 6. The bait is lost only on a draw of 0, so a smaller
    // limit makes theft likelier, and for each bait the last pattern has the smallest.
    const std::pair<BaitCode, std::array<int, 6>> chances[] = {
        {10001, {15, 12, 9, 6, 3, 2}},  {10002, {8, 6, 4, 4, 2, 1}},     {10003, {8, 6, 4, 4, 2, 1}},
        {10004, {10, 8, 6, 6, 3, 2}},   {10005, {15, 13, 10, 8, 5, 3}},  {10006, {25, 22, 19, 16, 8, 6}},
        {10007, {15, 12, 9, 6, 3, 2}},  {10008, {20, 18, 14, 10, 7, 4}}, {10009, {20, 18, 14, 10, 7, 4}},
    };
    for (const auto& [bait, n] : chances) {
        for (int pattern = 1; pattern <= 6; ++pattern) {
            for (const int draw : {1, 0}) {
                // Set again in each round, since a theft leaves -1 here.
                g.bait = bait;
                // The mark must be there first, or its absence after a theft would prove nothing.
                ASSERT_TRUE(menu_marked(g, find_bait(bait)->command));
                game.bite_pattern = pattern;
                kit.script_draws({{n[static_cast<std::size_t>(pattern - 1)], draw}});
                game.end_bite_sequence(kit);
                EXPECT_TRUE(kit.all_draws_used()) << bait << " " << pattern;
                EXPECT_EQ(g.bait, draw == 0 ? -1 : bait);
                EXPECT_EQ(menu_marked(g, find_bait(bait)->command), draw != 0);
            }
        }
    }
}

TEST_F(Bite, NothingIsStolenFromASoftLureOrWithTheEventsOff) {
    // Two lures with the events on, then an ordinary bait with them off; pattern 6, set below, is
    // where an ordinary bait is lost most easily.
    for (const auto& [bait, flag] : {std::pair{10010, 1}, std::pair{10011, 1}, std::pair{10001, 0}}) {
        g.bait = bait;
        g.batelost_flag = flag;
        game.bite_pattern = 6;
        kit.script_draws({});
        game.end_bite_sequence(kit);
        EXPECT_EQ(g.bait, bait);
    }
}

TEST_F(Bite, AFailedStrikeLeavesTheSequenceRunning) {
    running(2, 1);
    kit.script_draws({});
    // One step brings the first nibble and opens the strike window, without which the wheel turn
    // would not be a strike in time.
    game.bite_step(kit);
    ASSERT_EQ(game.strike_window, 1);
    kit.script_draws({{5, 3}});  // the hook-set test fails
    kit.turn_wheel(1);
    game.update_rod_input(kit.read_tick_input(), kit);
    EXPECT_EQ(game.hooked, 0);
    EXPECT_EQ(game.bite_running, 1);
    // Still the value left by the single bite_step: handling the input neither advances nor resets
    // the sequence.
    EXPECT_EQ(game.bite_tick, 1);
}

TEST_F(Bite, SequenceStartsOnTheFirstFishingFrame) {
    g.hook = 20003;
    g.sinker = 30005;
    kit.script_draws({{99, 0}, {10, 0}, {10, 0}, {10, 0}});
    game.update_rod_and_line(held(kit), kit);
    EXPECT_EQ(game.bite_running, 1);
    EXPECT_EQ(game.bite_pattern, 1);
    // Already 1, so the same call that starts the sequence also takes its first step.
    EXPECT_EQ(game.bite_tick, 1);
}

}  // namespace
}  // namespace kelvara
