// The fish hanging from the line while it is lifted out: its picture at the mouth point, scaled to
// its length, swinging slowly from side to side.

#include <gtest/gtest.h>

#include "scene/fishing_frame.h"
#include "support/game_fixture.h"

namespace kelvara {
namespace {

constexpr double sixth_pi = 0.5235987901687622;

class LiftedFish : public testing::GameTest {
  protected:
    void SetUp() override {
        kit.set_picture_size("res\\kurodai.png", 259, 750);
        kit.set_picture_size("res\\mebaru.png", 266, 550);
        kit.set_picture_size("res\\kichinu.png", 390, 750);
        kit.set_picture_size("res\\fugu.png", 110, 300);
        testing::GameTest::SetUp();
        // A tired kurodai lifted above the water with left Ctrl.
        game.hooked = 1;
        game.fight_state = 0;
        game.sinker_depth = -0.3;
        game.line_x2 = 470;
        game.line_y2 = 595;
        game.fight_ticks = 900;
        g.hooked_species = 50004;
        g.catch_size = 30;
        kit.set_key(key::left_ctrl, true);
    }
    std::vector<testing::DrawCall> drawn() {
        kit.clear_log();
        game.update_lifted_fish(held(kit));
        draw_lifted_fish(kit, game);
        return kit.calls_named("draw_image_rotated");
    }
};

TEST_F(LiftedFish, HangsByTheMouthScaledToItsLength) {
    struct Case {
        SpeciesCode species;
        int cm;
        ImageHandle GamePictures::*picture;
        double mouth_x;  // the picture's width × the mouth point, cut to whole pixels
        double scale;
    };
    const Case cases[] = {
        {50004, 30, &GamePictures::img_catch_kurodai, 77, 105.0 / 750},   // 259 × 0.30 = 77.7
        {50001, 25, &GamePictures::img_catch_mebaru, 133, 87.0 / 550},    // 87.5 pixels tall, cut to 87
        {50005, 40, &GamePictures::img_catch_kichinu, 120, 140.0 / 750},  // 390 × 0.31 = 120.9
        {50016, 12, &GamePictures::img_catch_fugu, 72, 42.0 / 300},       // 110 × 0.66 = 72.6
    };
    for (const Case& c : cases) {
        g.hooked_species = c.species;
        g.catch_size = c.cm;
        game.swing_start_tick = -1;
        const auto calls = drawn();
        ASSERT_EQ(calls.size(), 1u) << c.species;
        EXPECT_EQ(calls[0].image, game.*c.picture) << c.species;
        EXPECT_EQ(calls[0].args, (std::vector<double>{470, 595, c.mouth_x, 0, c.scale, 0, 1, 0}))
            << c.species;
    }
}

TEST_F(LiftedFish, SwingsInACycleOfTwentyFiveFrames) {
    auto angle_at = [](int tick) {
        const int d = tick - 900;
        if (d >= 6 && d <= 11) return sixth_pi;
        if (d >= 18 && d <= 23) return -sixth_pi;
        return 0.0;
    };
    for (int tick = 900; tick <= 925; ++tick) {
        game.fight_ticks = tick;
        const auto calls = drawn();
        ASSERT_EQ(calls.size(), 1u) << tick;
        EXPECT_EQ(calls[0].args[5], angle_at(tick)) << tick;
    }
    EXPECT_EQ(game.swing_start_tick, 925);  // the next cycle began at 925

    // While lift_out holds fight_ticks still, the fish keeps its angle.
    game.fight_ticks = 932;
    for (int frame = 0; frame < 3; ++frame) EXPECT_EQ(drawn()[0].args[5], sixth_pi);
}

TEST_F(LiftedFish, OnlyATiredFishLiftedWithCtrlHangs) {
    struct Case {
        const char* name;
        int fight_state;
        bool ctrl;
        double depth;
        SpeciesCode species;
    };
    const Case cases[] = {
        {"still fighting", 1, true, -0.3, 50004},
        {"Ctrl released", 0, false, -0.3, 50004},
        {"back at the surface", 0, true, 0.0, 50004},
        {"no species yet", 0, true, -0.3, none},
    };
    for (const Case& c : cases) {
        game.fight_state = c.fight_state;
        kit.set_key(key::left_ctrl, c.ctrl);
        game.sinker_depth = c.depth;
        g.hooked_species = c.species;
        game.swing_start_tick = 905;
        EXPECT_TRUE(drawn().empty()) << c.name;
        EXPECT_EQ(game.swing_start_tick, 905) << c.name;
    }
}

TEST_F(LiftedFish, IsDrawnEveryFrameOfTheHookedCatchStep) {
    kit.script_draws({});  // species and size are settled: nothing is drawn again
    kit.clear_log();
    game.update_hooked_catch(held(kit), kit);
    draw_lifted_fish(kit, game);
    EXPECT_EQ(kit.calls_named("draw_image_rotated").size(), 1u);
    EXPECT_EQ(game.swing_start_tick, 900);
}

}  // namespace
}  // namespace kelvara
