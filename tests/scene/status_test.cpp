// The status display: the depth readouts, the fight's pictures and seconds, the fish-came-off
// pictures, the snag help and the bait lamp.

#include <gtest/gtest.h>

#include <algorithm>

#include "scene/status.h"
#include "support/game_fixture.h"
#include "scene/fishing_frame.h"

namespace kelvara {
namespace {

TEST(NumberReadout, ThreeSignificantDigitsWithOneDecimal) {
    struct Case {
        double v;
        // Cells 0 to 9 are digits. A value with a single whole digit has 10 in the tens place, or
        // 11 when it is negative, even if its digits are all zero, as with -0.04.
        ReadoutCells cells;  // tens, units, tenths
    };
    const Case cases[] = {
        {4.0, {10, 4, 0}},
        {-0.8428571428571427, {11, 0, 8}},
        {0.0, {10, 0, 0}},
        {-0.04, {11, 0, 0}},
        {0.05, {10, 0, 0}},
        {0.0996, {10, 0, 0}},   // 0.0996: still below 0.1
        {0.09996, {10, 0, 1}},  // rounds up to 0.100
        {0.75, {10, 0, 7}},
        {4.25, {10, 4, 2}},     // the third digit is dropped, not rounded in
        {9.996, {1, 0, 0}},     // 10.0
        {12.5, {1, 2, 5}},
        {-12.5, {1, 2, 5}},     // no room for the sign
        {99.94, {9, 9, 9}},
        {99.96, {}},            // 100
        {100.0, {}},
        {2500.0, {}},
    };
    for (const auto& c : cases) EXPECT_EQ(number_readout_cells(c.v), c.cells) << c.v;
}

// Every helper that reads the display runs a whole update and draw, so each call to draw, on_row
// or at moves the blink and animation counters on by one tick. Calling one twice in a test looks
// at two different ticks.
class Status : public testing::GameTest {
protected:
    struct Drawn {
        int x, y;
        ImageHandle image;
        int transparent;
        bool operator==(const Drawn&) const = default;
    };
    std::vector<Drawn> draw() {
        kit.clear_log();
        game.update_status();
        draw_status(kit, game);
        std::vector<Drawn> drawn;
        // The log was cleared before the update, so it holds the pictures of this tick alone, in
        // drawing order. The arguments are x, y and the transparency flag.
        for (const auto& call : kit.calls()) {
            EXPECT_EQ(call.op, "draw_image");
            drawn.push_back({int(call.args[0]), int(call.args[1]), call.image, int(call.args[2])});
        }
        return drawn;
    }
    // What one call drew on a row, or at one place.
    std::vector<Drawn> on_row(int y) {
        std::vector<Drawn> row;
        for (const Drawn& d : draw())
            if (d.y == y) row.push_back(d);
        return row;
    }
    // Gives the first picture at exactly this place, or no_image; a second one drawn over it would
    // go unnoticed.
    ImageHandle at(int x, int y) {
        for (const Drawn& d : draw())
            if (d.x == x && d.y == y) return d.image;
        return no_image;
    }
    ImageHandle digit(int cell) { return game.img_digit[static_cast<std::size_t>(cell)]; }
};

TEST_F(Status, GaugesAndReadoutsAtTheStart) {
    // With the lamp on, its picture would join the list, and the comparison below takes in every
    // picture and its order. Each readout is drawn tenths first, then units, then tens: 0, 4, 10
    // reads 4.0, and 8, 0, 11 reads -0.8.
    g.indicator_flag = 0;
    const std::vector<Drawn> expected = {
        {15, 20, game.img_depth_gauge, 1},   {15, 65, game.img_sinker_position, 1},
        {155, 20, digit(0), 0},              {120, 20, digit(4), 0},
        {100, 20, digit(10), 0},             {155, 65, digit(8), 0},
        {120, 65, digit(0), 0},              {100, 65, digit(11), 0},
    };
    EXPECT_EQ(draw(), expected);
}

TEST_F(Status, ADepthOfAHundredShowsNoCells) {
    g.water_depth = 100.0;
    EXPECT_EQ(on_row(20), (std::vector<Drawn>{{15, 20, game.img_depth_gauge, 1}}));
}

// Whole seconds are fight_ticks / 60 with the rest dropped, so 959 ticks still show 15. Only the
// last four digits fit: 12345 seconds show as 2345, and 10000 as 0000.
TEST_F(Status, FightSeconds) {
    struct Case {
        int fight_ticks;
        std::array<int, 4> digits;
    };
    const Case cases[] = {
        {0, {0, 0, 0, 0}},          {15 * 60, {0, 0, 1, 5}},        {15 * 60 + 59, {0, 0, 1, 5}},
        {9999 * 60, {9, 9, 9, 9}}, {10000 * 60, {0, 0, 0, 0}},     {12345 * 60, {2, 3, 4, 5}},
    };
    game.hooked = 1;
    game.fight_state = 1;
    for (const auto& c : cases) {
        game.fight_ticks = c.fight_ticks;
        const std::vector<Drawn> expected = {{70, 220, digit(c.digits[0]), 0},
                                             {90, 220, digit(c.digits[1]), 0},
                                             {110, 220, digit(c.digits[2]), 0},
                                             {130, 220, digit(c.digits[3]), 0}};
        EXPECT_EQ(on_row(220), expected) << c.fight_ticks;
    }
    // The tick count is still that of the last case, so it is the lost hook alone that empties the
    // row.
    game.hooked = 0;
    EXPECT_TRUE(on_row(220).empty());
}

// A state of 1 leaves the blink counter where it was, 0 advances it, and -1 with a fish on resets
// it to -1. With no fish the counter is not touched at all.
TEST_F(Status, FightPicturesByState) {
    struct Case {
        int hooked, fight_state;
        ImageHandle GamePictures::*picture;  // at (30, 120), or nullptr
        bool landing_help;
        int blink_after;  // the blink counter was 5
        bool seconds;
    };
    const Case cases[] = {
        {1, 1, &GamePictures::img_hit, false, 5, true},
        {1, 0, &GamePictures::img_landing_chance, true, 6, true},
        {1, -1, nullptr, false, -1, true},
        {0, 0, nullptr, false, 5, false},
    };
    for (const auto& c : cases) {
        game.hooked = c.hooked;
        game.fight_state = c.fight_state;
        game.landing_chance_blink = 5;
        const auto drawn = draw();
        const auto has = [&](const Drawn& d) {
            return std::find(drawn.begin(), drawn.end(), d) != drawn.end();
        };
        const bool any_at_fight_place = std::any_of(drawn.begin(), drawn.end(), [](const Drawn& d) {
            return d.x == 30 && d.y == 120;
        });
        if (c.picture)
            EXPECT_TRUE(has({30, 120, game.*c.picture, 1})) << c.hooked << " " << c.fight_state;
        else
            EXPECT_FALSE(any_at_fight_place) << c.hooked << " " << c.fight_state;
        EXPECT_EQ(has({225, 35, game.img_landing_method, 0}), c.landing_help) << c.fight_state;
        // Read before the on_row call below, which runs another update and would move the counter
        // from 6 to 7 in the landing-chance case.
        EXPECT_EQ(game.landing_chance_blink, c.blink_after) << c.hooked << " " << c.fight_state;
        EXPECT_EQ(!on_row(220).empty(), c.seconds) << c.hooked << " " << c.fight_state;
    }
}

TEST_F(Status, LandingChanceBlinksEighteenOnEighteenOff) {
    game.hooked = 1;
    game.fight_state = 0;
    std::string shown;
    // Each at() is one tick, so 40 calls cover a full cycle of 36 and the first four ticks of the
    // next.
    for (int i = 0; i < 40; ++i) shown += at(30, 120) == game.img_landing_chance ? '#' : '.';
    EXPECT_EQ(shown, std::string(18, '#') + std::string(18, '.') + std::string(4, '#'));
}

TEST_F(Status, FishCameOffForOneSecond) {
    game.unhooked_anim = 1;
    std::vector<ImageHandle> shown;
    for (int i = 0; i < 61; ++i) shown.push_back(at(30, 120));
    std::vector<ImageHandle> expected;
    // Twelve ticks a picture and one empty tick at the end make up the 61 calls, so the vectors
    // match only with five pictures in img_unhooked.
    for (const ImageHandle cell : game.img_unhooked) expected.insert(expected.end(), 12, cell);
    expected.push_back(no_image);
    EXPECT_EQ(shown, expected);
    EXPECT_EQ(game.unhooked_anim, 0);
    EXPECT_EQ(game.unhooked_anim_tick, -1);
    // One more tick after the end shows that the animation does not start over by itself.
    EXPECT_EQ(at(30, 120), no_image);
}

TEST_F(Status, SnagHelp) {
    g.indicator_flag = 0;
    EXPECT_EQ(at(225, 35), no_image);
    // The snag help takes the same place as the landing help in FightPicturesByState.
    game.snagged = 1;
    EXPECT_EQ(at(225, 35), game.img_linebreak_method);
}

// A bait on the hook gives blue at any depth tried here. Without one the depth decides: red below
// the surface, off at 0.0 or above it. The indicator flag comes first, and at 0 no lamp is drawn
// whatever the bait.
TEST_F(Status, BaitLamp) {
    struct Case {
        int indicator;
        BaitCode bait;
        double depth;
        ImageHandle GamePictures::*lamp;  // nullptr: none drawn
    };
    const Case cases[] = {
        {0, 10001, 1.0, nullptr},
        {0, -1, 1.0, nullptr},
        {1, 10001, -0.5, &GamePictures::img_lamp_blue},
        {1, 10011, 2.0, &GamePictures::img_lamp_blue},
        {1, -1, 0.5, &GamePictures::img_lamp_red},
        {1, -1, 0.0, &GamePictures::img_lamp_off},
        {1, -1, -0.8, &GamePictures::img_lamp_off},
    };
    for (const auto& c : cases) {
        g.indicator_flag = c.indicator;
        g.bait = c.bait;
        game.sinker_depth = c.depth;
        const auto row = on_row(110);
        if (c.lamp) {
            EXPECT_EQ(row, (std::vector<Drawn>{{35, 110, game.*c.lamp, 0}})) << c.bait << " " << c.depth;
        } else {
            EXPECT_TRUE(row.empty()) << c.bait;
        }
    }
}

}  // namespace
}  // namespace kelvara
