// Scenery fish: what starts a leap or a school and with what draws, the leap tick by tick, the
// school's formation, travel, end and translucency.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "scene/fishing_frame.h"
#include "support/game_fixture.h"

namespace kelvara {
namespace {

using testing::ScriptedDraw;

// Checks the scenery fish by setting the globals by hand, stepping the game one tick at a time and
// comparing the logged drawing calls exactly. The spawner test feeds scripted random draws and
// reads back the globals they lead to. Leaps and schools share one counter, `scenery_fish_tick`,
// which is −1 when idle, so tests that begin or jump into a crossing set it themselves. The two
// angles below are single-precision values written out as doubles, because the results are
// compared for exact equality.
constexpr double half_pi_single = 1.5707963705062866;
// A quarter of the value above, so it carries the same single-precision rounding.
constexpr double eighth_pi_single = 0.39269909262657166;

class SceneryFish : public testing::GameTest {
protected:
    void SetUp() override {
        // The sizes must be known before the base SetUp runs, because the half pictures are cut at
        // start-up from them: a height of 550 gives a cut of 275, and 475 gives 237.
        kit.set_picture_size("res\\mebaru.png", 266, 550);
        kit.set_picture_size("res\\maaji.png", 111, 475);
        testing::GameTest::SetUp();
    }
    // One tick of a leap of a fish of `size` cm at (x, y), drawn.
    void leap_tick(SpeciesCode species, int size, int x, int y) {
        // `leap_active` is deliberately not touched here: the test starts the leap, the game ends
        // it, and the idle test relies on it staying 0.
        g.leap_species = species;
        g.leap_size = size;
        g.leap_x = x;
        g.leap_y = y;
        // The update comes first, so the drawing shows the state of the tick just played.
        game.update_leaping_fish();
        draw_leaping_fish(kit, game);
    }
    // One tick of a school, drawn.
    void school_tick(SpeciesCode species, int size, int count, int x, int y, double heading) {
        // As with the leap, `school_active` is left to the caller, so a school that has ended
        // stays ended when its other values are written again.
        g.school_species = species;
        g.school_size = size;
        g.school_count = count;
        g.school_x = x;
        g.school_y = y;
        g.school_heading = heading;
        game.update_school();
        draw_school(kit, game);
    }
};

TEST_F(SceneryFish, Spawner) {
    struct Case {
        const char* name;
        // `effective_time` chooses the odds and the species: the first draw is up to 1800 by day,
        // 600 at dusk and 1200 at night, and a 0 starts something.
        int time;
        int leap_active, school_active;  // before
        // Each pair is the highest value the draw may give and the value it gives here, both ends
        // included. The second draw picks the kind: 0 is a leap, 1 to 3 a school. In the first day
        // leap {10, 7} makes size 10 + 7 = 17, {600, 123} makes x 123 and {350, 50} makes y 400 +
        // 50 = 450.
        std::vector<ScriptedDraw> draws;
        int leap;  // 1 a leap started
        // −1 for species and size is what fresh globals hold, so it marks values that the spawner
        // must leave alone.
        SpeciesCode leap_species;
        int leap_size, leap_x, leap_y;
        int school;  // 1 a school started
        SpeciesCode school_species;
        int school_size, school_count, school_x, school_y;
        // The last draw tilts a school down in hundredths of a radian. 25 gives π/2 + 0.25, and a
        // school from the right has the whole sum negated.
        double heading;
    };
    const Case cases[] = {
        {"day, no start", 0, 0, 0, {{1800, 1}}, 0, -1, -1, 0, 0, 0, -1, -1, 0, 0, 0, 0},
        {"day leap, the last species", 0, 0, 0, {{1800, 0}, {3, 0}, {4, 4}, {10, 7}, {600, 123}, {350, 50}},
         1, 50008, 17, 123, 450, 0, -1, -1, 0, 0, 0, 0},
        {"day leap, the first species", 0, 0, 0, {{1800, 0}, {3, 0}, {4, 0}, {5, 5}, {600, 600}, {350, 0}},
         1, 50004, 15, 600, 400, 0, -1, -1, 0, 0, 0, 0},
        {"dusk leap", 200002, 0, 0, {{600, 0}, {3, 0}, {4, 0}, {5, 2}, {600, 0}, {350, 350}},
         1, 50001, 12, 0, 750, 0, -1, -1, 0, 0, 0, 0},
        {"night leap", 200003, 0, 0, {{1200, 0}, {3, 0}, {5, 5}, {4, 4}, {600, 1}, {350, 1}},
         1, 50011, 12, 1, 401, 0, -1, -1, 0, 0, 0, 0},
        {"day school from the left", 0, 0, 0,
         {{1800, 0}, {3, 1}, {1, 1}, {10, 10}, {19, 0}, {1, 0}, {250, 0}, {78, 0}},
         0, -1, -1, 0, 0, 1, 50008, 20, 1, 0, 500, half_pi_single},
        {"dusk school from the right", 200002, 0, 0,
         {{600, 0}, {3, 3}, {1, 1}, {10, 3}, {19, 4}, {1, 1}, {250, 100}, {78, 25}},
         0, -1, -1, 0, 0, 1, 50007, 13, 5, 800, 600, -(half_pi_single + 0.25)},
        {"night school under the lamp", 200004, 0, 0,
         {{1200, 0}, {3, 2}, {2, 2}, {4, 4}, {19, 19}, {1, 1}, {250, 250}, {78, 78}},
         0, -1, -1, 0, 0, 1, 50011, 12, 20, 800, 750, -(half_pi_single + 0.78)},
        {"not a fishing time", 12345, 0, 0, {}, 0, -1, -1, 0, 0, 0, -1, -1, 0, 0, 0, 0},
        {"a leap under way", 0, 1, 0, {}, 1, -1, -1, 0, 0, 0, -1, -1, 0, 0, 0, 0},
        {"a school under way", 0, 0, 1, {}, 0, -1, -1, 0, 0, 1, -1, -1, 0, 0, 0, 0},
    };
    for (const auto& c : cases) {
        // Fresh globals wipe the fish of the previous case; otherwise its species and size would
        // show up where −1 is expected.
        g = GameGlobals{};
        g.effective_time = c.time;
        g.leap_active = c.leap_active;
        g.school_active = c.school_active;
        kit.script_draws(c.draws);
        game.spawn_scenery_fish(kit);
        // Left-over draws would mean that the spawner took another branch. Outside the fishing
        // times, or with a leap or school under way, it must not draw at all.
        EXPECT_TRUE(kit.all_draws_used()) << c.name;
        EXPECT_EQ(g.leap_active, c.leap) << c.name;
        EXPECT_EQ(g.leap_species, c.leap_species) << c.name;
        EXPECT_EQ(g.leap_size, c.leap_size) << c.name;
        EXPECT_EQ(g.leap_x, c.leap_x) << c.name;
        EXPECT_EQ(g.leap_y, c.leap_y) << c.name;
        EXPECT_EQ(g.school_active, c.school) << c.name;
        EXPECT_EQ(g.school_species, c.school_species) << c.name;
        EXPECT_EQ(g.school_size, c.school_size) << c.name;
        EXPECT_EQ(g.school_count, c.school_count) << c.name;
        EXPECT_EQ(g.school_x, c.school_x) << c.name;
        EXPECT_EQ(g.school_y, c.school_y) << c.name;
        // Compared without tolerance, so the spawner has to add in the same precision as the table
        // does.
        EXPECT_EQ(g.school_heading, c.heading) << c.name;
    }
}

class Leap : public SceneryFish {
protected:
    void SetUp() override {
        SceneryFish::SetUp();
        mebaru = kit.handle_of("res\\mebaru.png");
    }
    // Plays a whole leap of a 21 cm mebaru at (300, 500); each tick's calls.
    std::vector<std::vector<testing::DrawCall>> leap() {
        // Raised once for the whole leap. The 61 ticks run one past the last drawn one, so that
        // the game itself ends the leap at tick 60.
        g.leap_active = 1;
        std::vector<std::vector<testing::DrawCall>> ticks;
        for (int t = 0; t <= 60; ++t) {
            // Clearing before each tick makes entry t hold the calls of tick t alone.
            kit.clear_log();
            leap_tick(50001, 21, 300, 500);
            ticks.push_back(kit.calls());
        }
        return ticks;
    }
    ImageHandle mebaru = no_image;
};

TEST_F(Leap, TickByTick) {
    // 21 cm is L = 73 pixels; the 266 × 550 picture is W = 35 wide at that length.
    enum Fish { none, half, whole };
    // The rows take the first and last tick of most stages, where a shifted boundary would show.
    // `head_y` and `angle` are not read when `fish` is none.
    struct Expected {
        int tick;
        Fish fish;
        int head_y;
        double angle;
        int wave;  // −1 none
    };
    // Positive while the fish rises (ticks 12 to 17) and negated while it falls (30 to 35); at the
    // top, from 18 to 29, it is level.
    constexpr double tilt = eighth_pi_single;
    // The head stands 36, 73 or 109 pixels above the spot: half, one and one and a half times L =
    // 73, with the fractions dropped.
    const Expected expected[] = {
        {0, none, 0, 0, 0},           {2, none, 0, 0, 0},            {3, none, 0, 0, 1},
        {5, none, 0, 0, 1},           {6, half, 500 - 36, 0, 2},     {11, half, 500 - 36, 0, 2},
        {12, whole, 500 - 73, tilt, -1},                              {17, whole, 500 - 73, tilt, -1},
        {18, whole, 500 - 109, 0, -1},                                {29, whole, 500 - 109, 0, -1},
        {30, whole, 500 - 73, -tilt, -1},                             {35, whole, 500 - 73, -tilt, -1},
        {36, half, 500 - 36, 0, 0},   {38, half, 500 - 36, 0, 0},    {39, none, 0, 0, 1},
        {41, none, 0, 0, 1},          {42, none, 0, 0, 2},           {48, none, 0, 0, 3},
        {54, none, 0, 0, 4},          {59, none, 0, 0, 4},           {60, none, 0, 0, -1},
    };
    const auto ticks = leap();
    // The head half is the top of the picture, cut at start-up.
    const auto cut = std::find_if(start_up_calls.begin(), start_up_calls.end(), [&](const auto& call) {
        // The picture is compared too, since other species are cut at start-up as well.
        return call.op == "sub_image" && call.image == mebaru;
    });
    ASSERT_NE(cut, start_up_calls.end());
    EXPECT_EQ(cut->args, (std::vector<double>{0, 0, 266, 275}));

    // The handle of the cut picture is not known beforehand: the first half-fish row supplies it
    // and the later ones must show the same picture, whether rising or sinking.
    ImageHandle half_picture = no_image;
    for (const auto& e : expected) {
        const std::vector<testing::DrawCall>& drawn = ticks[static_cast<std::size_t>(e.tick)];
        // With half a fish there are two calls, the fish first and the rings over it; with a whole
        // fish there is one.
        const std::size_t count = (e.fish != none ? 1u : 0u) + (e.wave >= 0 ? 1u : 0u);
        ASSERT_EQ(drawn.size(), count) << e.tick;
        if (e.fish != none) {
            const auto& fish = drawn[0];
            EXPECT_EQ(fish.op, "draw_image_rotated") << e.tick;
            // x is 300 − 17 because half of W = 35 is 17. The pivot (133, 0) is the middle of the
            // picture's top edge, and 73 / 550 scales its height to L.
            const std::vector<double> args = {300 - 17, double(e.head_y), 133, 0, 73.0 / 550, e.angle, 1, 0};
            EXPECT_EQ(fish.args, args) << e.tick;
            if (e.fish == whole) {
                EXPECT_EQ(fish.image, mebaru) << e.tick;
            } else {
                EXPECT_NE(fish.image, mebaru) << e.tick;
                if (half_picture == no_image) half_picture = fish.image;
                EXPECT_EQ(fish.image, half_picture) << e.tick;
            }
        }
        if (e.wave >= 0) {
            EXPECT_EQ(drawn.back().op, "draw_image") << e.tick;
            EXPECT_EQ(drawn.back().args, (std::vector<double>{300 - 76, 500 - 85, 1})) << e.tick;
            EXPECT_EQ(drawn.back().image, game.img_wave[static_cast<std::size_t>(e.wave)]) << e.tick;
        }
    }
    // Both the flag and the counter must be back at rest, since the next leap or school uses the
    // same counter.
    EXPECT_EQ(g.leap_active, 0);
    EXPECT_EQ(game.scenery_fish_tick, -1);
}

TEST_F(Leap, TheHalfPictureIsCutOncePerSpecies) {
    // Passing `no_image` counts the cuts of any picture.
    const auto cuts_of = [](const std::vector<testing::DrawCall>& calls, ImageHandle picture) {
        std::vector<testing::DrawCall> found;
        for (const auto& call : calls)
            if (call.op == "sub_image" && (picture == no_image || call.image == picture)) found.push_back(call);
        return found;
    };
    // Every species that can leap is cut once at start-up, each from its own picture.
    EXPECT_EQ(cuts_of(start_up_calls, mebaru).size(), 1u);
    const auto maaji_cuts = cuts_of(start_up_calls, kit.handle_of("res\\maaji.png"));
    ASSERT_EQ(maaji_cuts.size(), 1u) << "another species is cut for itself";
    // Half of 475 is 237.5, and the fraction is dropped.
    EXPECT_EQ(maaji_cuts[0].args, (std::vector<double>{0, 0, 111, 237}));
    EXPECT_EQ(cuts_of(start_up_calls, kit.handle_of("res\\kasago.png")).size(), 0u) << "never leaps";

    // The leaps cut nothing more, and each species shows its own half.
    std::size_t cuts_in_leaps = 0;
    for (const auto& calls : leap()) cuts_in_leaps += cuts_of(calls, no_image).size();
    // The log still holds the last tick of the first leap, whose calls were counted above.
    kit.clear_log();
    g.leap_active = 1;
    // Twelve ticks, 0 to 11, reach through the stage that shows the head half (6 to 11), where a
    // cut made late would be logged.
    for (int t = 0; t < 12; ++t) leap_tick(50007, 15, 300, 500);
    cuts_in_leaps += cuts_of(kit.calls(), no_image).size();
    EXPECT_EQ(cuts_in_leaps, 0u);
    EXPECT_NE(game.half_picture(kit.handle_of("res\\maaji.png")), game.half_picture(mebaru));
    // This leap was left halfway, so its flag and counter are put back by hand.
    g.leap_active = 0;
    game.scenery_fish_tick = -1;
}

TEST_F(Leap, IdleWithoutALeap) {
    leap_tick(50001, 21, 300, 500);
    EXPECT_TRUE(kit.calls().empty());
    EXPECT_EQ(game.scenery_fish_tick, -1);
}

class School : public SceneryFish {
protected:
    struct Fish {
        double x, y;
        int flip;
        // Lets whole lists of fish be compared; the positions must match exactly.
        bool operator==(const Fish&) const = default;
    };
    // One tick of a school of 20 cm mebaru; the fish drawn, checking the blend around them.
    std::vector<Fish> tick(int count, int x0, int y0, double heading, int expected_opacity = 80) {
        kit.clear_log();
        school_tick(50001, 20, count, x0, y0, heading);
        std::vector<Fish> fish;
        const auto& calls = kit.calls();
        // An empty log means that there is no school or that it has just ended. The blend checks
        // below are then skipped, so callers must check how many fish came back.
        if (calls.empty()) return fish;
        EXPECT_EQ(calls.front().op, "set_blend");
        EXPECT_EQ(calls.front().args, (std::vector<double>{1, double(expected_opacity)}));
        EXPECT_EQ(calls.back().op, "set_blend");
        EXPECT_EQ(calls.back().args, (std::vector<double>{0, 0}));
        // Skips the opening and closing blend calls. Writing i + 1 < size avoids subtracting from
        // an unsigned size.
        for (std::size_t i = 1; i + 1 < calls.size(); ++i) {
            EXPECT_EQ(calls[i].op, "draw_image_rotated");
            EXPECT_EQ(calls[i].image, kit.handle_of("res\\mebaru.png"));
            // The head (the middle of the top edge) on the point, 70 pixels long, turned by the heading.
            const std::vector<double> rest(calls[i].args.begin() + 2, calls[i].args.end() - 1);
            // Place and flip are left out here and handed back to the test; the values between
            // them are the same for each fish of the school.
            EXPECT_EQ(rest, (std::vector<double>{133, 0, 70.0 / 550, heading, 1}));
            fish.push_back({calls[i].args[0], calls[i].args[1], int(calls[i].args.back())});
        }
        return fish;
    }
    void start() {
        g.school_active = 1;
        // With −1 the next tick counts as tick 0, whatever the previous case left in the counter.
        game.scenery_fish_tick = -1;
    }
};

TEST_F(School, FormationInOrderOfOffset) {
    struct Case {
        int count;
        // Pairs of x and y added to the school's position. They are sorted by x, and this order is
        // also the drawing order.
        std::vector<std::pair<int, int>> offsets;  // in drawing order
    };
    const Case cases[] = {
        {1, {{0, 0}}},
        {2, {{0, 0}, {50, 50}}},
        {3, {{0, 0}, {10, 30}, {40, 70}}},
        {5, {{0, 0}, {10, 30}, {20, 80}, {30, 10}, {40, 70}}},
        {7, {{0, 0}, {5, 110}, {10, 30}, {20, 80}, {30, 15}, {40, 70}, {50, 10}}},
        {20, {{0, 0},    {5, 110},  {10, 30},   {20, 80},  {30, 15},   {40, 70},  {50, 10},
              {60, 120}, {70, 145}, {80, 100},  {90, 180}, {100, 60},  {110, 90}, {120, 130},
              {130, 20}, {140, 120}, {150, 65}, {160, 50}, {170, 95},  {190, 45}}},
    };
    for (const auto& c : cases) {
        for (const bool from_left : {true, false}) {
            start();
            const int x0 = from_left ? 0 : 800;
            std::vector<Fish> expected;
            // From the left the formation starts 190 pixels back, so even the fish with the
            // largest offset, 190, begins at x 0. With three fish the heads are at −190, −180 and
            // −150; from the right they are at 800, 810 and 840.
            const int shift = from_left ? -190 : 0;
            for (const auto& [ox, oy] : c.offsets)
                expected.push_back({double(x0 + ox + shift), double(600 + oy), from_left ? 1 : 0});
            EXPECT_EQ(tick(c.count, x0, 600, from_left ? half_pi_single : -half_pi_single), expected)
                << c.count << (from_left ? " from the left" : " from the right");
        }
    }
}

TEST_F(School, TravelTwoPixelsATickDownTheHeading) {
    struct Case {
        bool from_left;
        // `w` is the downward tilt in hundredths of a radian, and `t` the counter before the tick
        // is played.
        int w;
        int t;
        int dx, dy;
    };
    // With w = 78 and t = 10 the school has gone 20 pixels: 20 cos 0.78 = 14.2 across and 20 sin
    // 0.78 = 14.1 down, both cut to 14. At t = 100 the drop is 140.7, cut to 140.
    const Case cases[] = {
        {true, 0, 1, 2, 0},   {true, 0, 100, 200, 0},   {true, 78, 10, 14, 14},   {true, 78, 100, 142, 140},
        // The heading from the right is made with the single-precision π/2 twice over, a hair
        // past π: the cosine falls short of −1 and truncation leaves the school a pixel behind.
        {false, 0, 1, -1, 0}, {false, 0, 100, -199, 0}, {false, 78, 10, -14, 14}, {false, 78, 100, -142, 140},
    };
    for (const auto& c : cases) {
        start();
        // Must follow start(), which sets the counter to −1. The position is worked out from t
        // itself, and the counter then moves to t + 1.
        game.scenery_fish_tick = c.t;
        const double heading = c.from_left ? half_pi_single + c.w / 100.0 : -half_pi_single - c.w / 100.0;
        const int x0 = c.from_left ? 0 : 800;
        const auto fish = tick(1, x0, 500, heading);
        ASSERT_EQ(fish.size(), 1u);
        EXPECT_EQ(fish[0].x, x0 - (c.from_left ? 190 : 0) + c.dx) << c.w << " " << c.t;
        EXPECT_EQ(fish[0].y, 500 + c.dy) << c.w << " " << c.t;
        EXPECT_EQ(game.scenery_fish_tick, c.t + 1);
    }
    // Landing a catch resets the rig, and the school starts its crossing again.
    game.reset_rig();
    // Without the reset the counter would go on at 101 and the fish would be at −190 + 202 = 12.
    EXPECT_EQ(tick(1, 0, 500, half_pi_single), (std::vector<Fish>{{-190, 500, 1}}));
}

TEST_F(School, EndsPastAnEdge) {
    // 20 cm fish: L = 70.
    struct Case {
        const char* name;
        bool from_left;
        int w, y0;
        int last_tick;  // the last tick drawn
    };
    // Each last tick is one short of its limit. Right: 2 · 529 − 260 = 798, and tick 530 reaches
    // 800. Left: 800 − 989 + 190 = 1, and tick 496 gives −1. Bottom: 98 sin 0.78 cuts to 68, and
    // tick 50 gives 70.
    const Case cases[] = {
        // The last fish (offset 0) a full length past the right edge: 2t − 70 − 190 ≥ 800.
        {"off the right edge", true, 0, 500, 529},
        // The head of the last fish (offset 190) at the left edge: 800 + dx + 190 ≤ 0, dx = 1 − 2t.
        {"off the left edge", false, 0, 500, 495},
        // Sinking off the bottom: 750 + trunc(2t sin 0.78) − 70 ≥ 750.
        {"off the bottom, from the left", true, 78, 750, 49},
        {"off the bottom, from the right", false, 78, 750, 49},
    };
    for (const auto& c : cases) {
        start();
        const double heading = c.from_left ? half_pi_single + c.w / 100.0 : -half_pi_single - c.w / 100.0;
        const int x0 = c.from_left ? 0 : 800;
        // Jumps straight to the last drawn tick. The first call below must still draw, and the
        // second must end the school.
        game.scenery_fish_tick = c.last_tick;
        EXPECT_EQ(tick(1, x0, c.y0, heading).size(), 1u) << c.name;
        EXPECT_EQ(g.school_active, 1) << c.name;
        EXPECT_TRUE(tick(1, x0, c.y0, heading).empty()) << c.name;
        // Not even the blend is set once the school has ended.
        EXPECT_TRUE(kit.calls().empty()) << c.name;
        EXPECT_EQ(g.school_active, 0) << c.name;
        EXPECT_EQ(game.scenery_fish_tick, -1) << c.name;
    }
}

TEST_F(School, TranslucencyByTimeAndSide) {
    struct Case {
        int time;
        int from_left, from_right;
    };
    // By day both sides are drawn at 80; at the other times a school from the right is fainter,
    // down to 5 against 20 at night.
    const Case cases[] = {{0, 80, 80}, {200002, 40, 30}, {200003, 20, 5}, {200004, 30, 10}};
    for (const auto& c : cases) {
        g.effective_time = c.time;
        start();
        // The size is checked because tick() returns before comparing the opacity when nothing was
        // drawn.
        EXPECT_EQ(tick(1, 0, 500, half_pi_single, c.from_left).size(), 1u) << c.time;
        start();
        EXPECT_EQ(tick(1, 800, 500, -half_pi_single, c.from_right).size(), 1u) << c.time;
    }
}

TEST_F(School, IdleWithoutASchool) {
    school_tick(50001, 20, 5, 0, 500, half_pi_single);
    EXPECT_TRUE(kit.calls().empty());
    EXPECT_EQ(game.scenery_fish_tick, -1);
}

}  // namespace
}  // namespace kelvara
