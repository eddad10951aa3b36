// The rod-and-line update: which state chooses the rod picture, the rig above the water, the
// landing, the change of fishing spot, and the rod and line drawn.

#include <gtest/gtest.h>

#include <cmath>

#include "app/menu_marks.h"
#include "scene/fishing_frame.h"
#include "support/game_fixture.h"

namespace kelvara {
namespace {

class RodAndLine : public testing::GameTest {
protected:
    std::vector<testing::DrawCall> frame() {
        kit.clear_log();
        game.update_rod_and_line(held(kit), kit);
        draw_rod_and_line(kit, game);
        return kit.calls();
    }
    static constexpr double hang = -0.8428571428571427;
};

TEST_F(RodAndLine, RigHangsAboveTheWaterWithItsTackle) {
    g.bait = 10002;
    const auto calls = frame();
    // Hook, sinker and bait at the line's end, 5 pixels to its left, then the rod, then the line.
    ASSERT_EQ(calls.size(), 5u);
    const std::pair<const char*, ImageHandle> rig[] = {
        {"hook", game.img_hook[2]}, {"sinker", game.img_sinker[4]}, {"bait", game.img_bait_kani}};
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(calls[i].op, "draw_image") << rig[i].first;
        EXPECT_EQ(calls[i].image, rig[i].second) << rig[i].first;
        // 294 pixels above the water: 350 × −0.842857… truncates to −294.
        EXPECT_EQ(calls[i].args, (std::vector<double>{460, 406, 1})) << rig[i].first;
    }
    EXPECT_EQ(calls[3].op, "draw_image_rotated");
    EXPECT_EQ(calls[3].image, game.img_rod[0]);
    EXPECT_EQ(calls[3].args, (std::vector<double>{840, 325, 502, 273, 1, 0, 1, 0}));
    EXPECT_EQ(calls[4].op, "draw_line");
    EXPECT_EQ(calls[4].args, (std::vector<double>{465, 55, 465, 406, rgb(228, 228, 228), 1}));
}

TEST_F(RodAndLine, MissingTackleIsNotDrawn) {
    g.hook = -1;
    g.sinker = -1;
    const auto calls = frame();
    EXPECT_EQ(kit.calls_named("draw_image").size(), 0u);
    EXPECT_EQ(calls.size(), 2u);
}

TEST_F(RodAndLine, NoLineWhenTheRigHangsAboveTheTip) {
    game.sinker_depth = -2.0;  // the rig 700 pixels above the water, above the tip at 55
    frame();
    EXPECT_EQ(kit.calls_named("draw_line").size(), 0u);
}

TEST_F(RodAndLine, InTheWaterTheRodIsStraightUntilItFishes) {
    struct Case {
        double depth;
        HookCode hook;
        BaitCode bait;
    };
    const Case cases[] = {{0.0, 20003, 10001}, {0.99, 20003, 10001}, {2.0, -1, 10001}, {2.0, 20003, -1}};
    for (const auto& c : cases) {
        game.rod_angle = -1.0;
        game.sinker_depth = c.depth;
        g.hook = c.hook;
        g.bait = c.bait;
        g.spot_changed = 1;
        frame();
        EXPECT_EQ(game.rod_picture, 0);
        EXPECT_EQ(game.line_x1, game.line_attach_x(0));
        EXPECT_EQ(game.line_y1, game.line_attach_y(0));
        EXPECT_EQ(game.line_x2, game.line_x1);
        EXPECT_EQ(game.line_y2, 700);
        // A new spot waits until the rig fishes, is hooked or hangs above the water.
        EXPECT_EQ(g.spot_changed, 1) << c.depth;
        EXPECT_EQ(game.rod_angle, -1.0);
    }
}

TEST_F(RodAndLine, SpotChangeResetsTheRigOnceItIsUpOrFishing) {
    struct Case {
        double depth;
        int hooked;
    };
    for (const auto& c : {Case{hang, 0}, Case{2.0, 0}, Case{1.0, 1}}) {
        game.sinker_depth = c.depth;
        game.hooked = c.hooked;
        game.fight_state = c.hooked ? 1 : -1;
        game.rod_angle = 2.0;
        game.line_out = 9;
        g.bait = 10010;
        g.hooked_species = 50001;
        g.catch_size = 20;
        g.catch_screen_open = 1;
        g.cooler_view_open = 1;
        g.spot_changed = 1;
        frame();
        EXPECT_EQ(g.spot_changed, 0);
        EXPECT_EQ(g.bait, -1);  // soft lures too
        EXPECT_TRUE(menu_marked(g, 40012)) << "the lure taken off keeps its mark";
        EXPECT_EQ(g.hooked_species, -1);
        EXPECT_EQ(g.catch_size, 0);
        EXPECT_EQ(g.catch_screen_open, 0);
        EXPECT_EQ(g.cooler_view_open, 0);
        EXPECT_EQ(game.line_out, 0.0);
        EXPECT_EQ(game.hooked, 0);
        EXPECT_EQ(game.rod_angle, 0.0);
    }
}

TEST_F(RodAndLine, LiftedFishIsLandedByRaisingTheRodPastTheTop) {
    for (const double angle : {3.9, 4.5}) {
        game.reset_rig();
        game.hooked = 1;
        game.fight_state = 0;
        game.sinker_depth = -0.2;
        game.rod_angle = angle;
        kit.set_key(key::left_ctrl, true);
        const auto calls = frame();
        const bool landed = angle > 4.0;
        EXPECT_EQ(g.catch_screen_open, landed ? 1 : 0) << angle;
        EXPECT_EQ(game.hooked, landed ? 0 : 1) << angle;
        if (!landed) {
            EXPECT_EQ(game.line_y2, 700 - 70);  // trunc(350 × −0.2)
            // Hook and sinker hang from the line; no bait on a hooked fish.
            ASSERT_EQ(kit.calls_named("draw_image").size(), 2u);
            EXPECT_EQ(calls[0].image, game.img_hook[2]);
            EXPECT_EQ(calls[1].image, game.img_sinker[4]);
        }
    }
}

TEST_F(RodAndLine, HookedFishAboveTheWaterWithoutCtrlHangsAsARig) {
    game.hooked = 1;
    game.fight_state = 0;
    game.sinker_depth = -0.2;
    game.rod_angle = 4.5;
    frame();
    EXPECT_EQ(g.catch_screen_open, 0);  // only a lift lands a fish
}

TEST_F(RodAndLine, JunkAboveTheWaterHangsFromTheLineAndIsSwungUp) {
    kit.set_picture_size("res\\nagagutsu.png", 80, 200);
    game.load(kit);
    g.hooked_species = 60002;
    g.catch_size = 20;
    game.junk_hooked = 1;
    game.sinker_depth = hang;
    frame();
    const auto junk = kit.calls_named("draw_image_rotated")[0];
    EXPECT_EQ(junk.image, game.img_catch_nagagutsu);
    // Its top centre on the line's end (where the junk's pull left it), 20 cm × 3.5 pixels tall.
    EXPECT_EQ(junk.args, (std::vector<double>{double(game.line_x2), 406, 40, 0, 70.0 / 200, 0, 1, 0}));
    EXPECT_EQ(g.catch_screen_open, 0);
    game.rod_angle = 4.5;
    frame();
    EXPECT_EQ(g.catch_screen_open, 1);
    EXPECT_EQ(game.junk_hooked, 0);
    EXPECT_EQ(g.hooked_species, 60002);  // the catch screen shows it
}

TEST_F(RodAndLine, RodPicturesAreKnownByNumberEvenWhenNoneLoaded) {
    for (int i = 0; i < rod_pictures; ++i) kit.refuse_picture("res\\rod" + std::to_string(i) + ".png");
    game.load(kit);
    game.sinker_depth = 1.0;
    frame();
    EXPECT_EQ(game.rod_picture, 0);
    EXPECT_EQ(game.rod_image, no_image);
    EXPECT_EQ(game.line_x1, 465);
}

TEST_F(RodAndLine, ResetReturnsTheRigAndClearsTheNaturalBaitMarks) {
    // A natural bait's mark goes with the reset, though the bait is still named for the catch; a
    // soft lure stays on the hook and keeps its mark.
    for (const auto& [bait, command] : {std::pair{10004, 40006}, std::pair{10011, 40013}}) {
        g = GameGlobals{};
        g.bait = bait;
        ASSERT_TRUE(menu_marked(g, command));
        game.reset_rig();
        EXPECT_EQ(g.bait, bait);
        EXPECT_EQ(menu_marked(g, command), is_soft_lure(bait)) << bait;
    }
    game.rod_x = 900;
    game.rod_angle = -3;
    game.line_out = 12;
    game.hooked = 1;
    game.fight_state = 0;
    game.reel_cell = 3;
    game.splash_tick = 40;
    game.rod_picture = 7;
    g.hook = 20005;
    g.water_depth = 9.5;
    g.hooked_species = 50004;
    g.catch_size = 44;
    game.reset_rig();
    EXPECT_EQ(game.rod_x, 840);
    EXPECT_EQ(game.rod_angle, 0.0);
    EXPECT_EQ(game.line_out, 0.0);
    EXPECT_EQ(game.hooked, 0);
    EXPECT_EQ(game.fight_state, -1);
    EXPECT_EQ(game.reel_cell, 0);
    EXPECT_EQ(game.splash_tick, -1);
    EXPECT_EQ(game.rod_picture, 0);
    EXPECT_EQ(game.rod_image, game.img_rod[0]);
    EXPECT_DOUBLE_EQ(game.sinker_depth, hang);
    // Tackle, options, the spot's depth and the catch belong to the callers.
    EXPECT_EQ(g.hook, 20005);
    EXPECT_EQ(g.water_depth, 9.5);
    EXPECT_EQ(g.hooked_species, 50004);
    EXPECT_EQ(g.catch_size, 44);
    EXPECT_EQ(game.rod_step, 1);
    EXPECT_EQ(game.rod_x_max, 900);
}

}  // namespace
}  // namespace kelvara
