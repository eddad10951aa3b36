// A fresh game starts where every run starts: the rig up, nothing hooked, every sequence idle, and
// every picture loaded in the order of the game's picture table.

#include <gtest/gtest.h>

#include "game/codes.h"
#include "game/fishing_game.h"
#include "scene/fishing_frame.h"
#include "support/recording_kit.h"

namespace kelvara {
namespace {

using testing::RecordingKit;

// Checks the state a new FishingGame and its GameGlobals begin with, before any pass has been
// played. Three tests build a game over a GameGlobals and load it through a RecordingKit, which
// records the paths asked for and can name the handle given for each. Loading has to come before
// any check of a picture field, since the handles come from it. The remaining test builds no game
// and reads the plain defaults. The last test makes the kit refuse two files, then updates and
// draws with the gaps left in place.
TEST(StartValues, RigStartsUpAndIdle) {
    RecordingKit kit;
    GameGlobals g;
    FishingGame game(g);
    game.load(kit);

    EXPECT_EQ(game.rod_x, 840);
    EXPECT_EQ(game.rod_y, 325);
    EXPECT_EQ(game.rod_step, 1);
    // The starting point (840, 325) lies inside these limits: y is midway between 225 and 425,
    // while x is 35 above its minimum and 60 below its maximum.
    EXPECT_EQ(game.rod_x_min, 805);
    EXPECT_EQ(game.rod_y_min, 225);
    EXPECT_EQ(game.rod_x_max, 900);
    EXPECT_EQ(game.rod_y_max, 425);
    EXPECT_EQ(game.last_mouse_x, 0);
    EXPECT_EQ(game.last_mouse_y, 0);
    EXPECT_EQ(game.rod_angle, 0.0);
    // Both ends share x 465, so the line starts exactly vertical, 645 pixels from y 55 down to y
    // 700.
    EXPECT_EQ(game.line_x1, 465);
    EXPECT_EQ(game.line_y1, 55);
    EXPECT_EQ(game.line_x2, 465);
    EXPECT_EQ(game.line_y2, 700);
    // This fraction has no exact binary form, so the comparison allows a few units in the last
    // place; the zeros around it are exact and use plain equality.
    EXPECT_DOUBLE_EQ(game.sinker_depth, -0.8428571428571427);
    for (const int field : {game.bite_running, game.bite_pattern, game.bite_tick, game.strike_window, game.hooked,
                            game.fish_class, game.fight_ticks, game.bite_wait, game.bite_tail, game.repeat_count,
                            game.repeat_limit, game.bait_lifted, game.lift_band, game.junk_hooked, game.bend_step,
                            game.snagged, game.snag_line_y, game.snag_can_free, game.reel_turning, game.reel_cell,
                            game.reel_start_cell, game.reel_tick, game.splash_active, game.unhooked_anim})
        EXPECT_EQ(field, 0);
    // The name does not tell which idle value a field has: bite_tick and reel_tick rest at 0 in
    // the list above, splash_tick and swing_start_tick at −1 here.
    for (const int field : {game.move_start_tick, game.fight_move, game.fight_state, game.lift_band_start,
                            game.swing_start_tick, game.splash_tick, game.scenery_fish_tick,
                            game.unhooked_anim_tick, game.landing_chance_blink})
        EXPECT_EQ(field, -1);
    EXPECT_EQ(game.prev_rod_angle, 0.0);
    EXPECT_EQ(game.prev_line_out, 0.0);
    EXPECT_EQ(game.line_out, 0.0);
    EXPECT_EQ(game.rod_image, game.img_rod[0]);
    // The equality above would also hold if both handles were no_image, so this line proves that
    // the picture really loaded.
    EXPECT_NE(game.rod_image, no_image);
}

TEST(StartValues, GlobalsBeforeAnySettingIsRead) {
    const GameGlobals g;
    EXPECT_EQ(g.water_depth, 4.0);
    EXPECT_EQ(g.hook, hook_chinu3);
    EXPECT_EQ(g.sinker, sinker_5b);
    EXPECT_EQ(g.bait, none);
    EXPECT_EQ(g.atari_frequency, 3);
    EXPECT_EQ(g.batelost_flag, 1);
    EXPECT_EQ(g.indicator_flag, 1);
    EXPECT_EQ(g.hooked_species, none);
    EXPECT_EQ(g.leap_species, none);
    // Leap and school sizes rest at −1, yet catch_size below rests at 0, so the empty value
    // differs from field to field.
    EXPECT_EQ(g.leap_size, -1);
    EXPECT_EQ(g.school_species, none);
    EXPECT_EQ(g.school_size, -1);
    EXPECT_EQ(g.rig_above_water, 1);
    EXPECT_EQ(g.background_image, 0);
    EXPECT_TRUE(g.background_name.empty());
    EXPECT_EQ(g.hit_probability, 0);
    EXPECT_EQ(g.catch_size, 0);
    EXPECT_EQ(g.catch_screen_open, 0);
    EXPECT_EQ(g.cooler_view_open, 0);
    EXPECT_EQ(g.time_mode, 0);
    EXPECT_EQ(g.auto_cycle_tick, 0);
    EXPECT_EQ(g.spot_changed, 0);
    EXPECT_EQ(g.effective_time, 0);
    EXPECT_EQ(g.leap_active, 0);
    EXPECT_EQ(g.school_active, 0);
    EXPECT_EQ(g.school_count, 0);
    EXPECT_EQ(g.school_heading, 0.0);
}

TEST(StartValues, PicturesLoadInTableOrder) {
    RecordingKit kit;
    GameGlobals g;
    FishingGame game(g);
    game.load(kit);

    // The whole list is compared at once, so a picture that is missing, extra, repeated or out of
    // place fails the test.
    std::vector<std::string> expected;
    // Counts from 0, so a stem of res\rod with 16 gives res\rod0.png to res\rod15.png.
    auto numbered = [&](std::string stem, int count) {
        for (int i = 0; i < count; ++i) expected.push_back(stem + std::to_string(i) + ".png");
    };
    numbered("res\\rod", 16);
    numbered("res\\reel", 4);
    numbered("res\\lefthand", 4);
    for (const char* name : {"evening", "midnight", "midnight_lighton", "chinu1", "chinu2", "chinu3", "chinu4",
                             "chinu5", "B", "2B", "3B", "4B", "5B", "6B", "aoisome", "kani", "sujiebi", "okiami",
                             "kibinago", "karasugai", "funamushi", "dango", "bioesa", "softlure_green",
                             "softlure_orange", "mebaru", "kasago", "kasagotokudai", "madai", "magochi",
                             "nenbutsudai", "kisu", "bera", "mejina", "maaji", "kichinu", "fugu", "kurodai", "sazae",
                             "banana", "nagagutsu", "tawashi"})
        expected.push_back(std::string("res\\") + name + ".png");
    numbered("res\\wave", 12);
    for (const char* name : {"suishin", "omoriichi", "Hit"}) expected.push_back(std::string("res\\") + name + ".png");
    numbered("res\\SorryUnhooking!", 5);
    expected.push_back("res\\LandingChance.png");
    // Added by hand because it is a .bmp; this one path supplies every handle in img_digit.
    expected.push_back("res\\number.bmp");
    for (const char* name : {"off", "blue_on", "red_on", "landing_method", "concrete_back", "cooler",
                             "Congratulation", "Congratulation2", "restart_method", "result_method",
                             "linebreak_method"})
        expected.push_back(std::string("res\\") + name + ".png");
    // The fish book's, its silhouettes in the order of its pages.
    for (const char* name : {"book", "book_method", "book_back_method", "book_prev", "book_next"})
        expected.push_back(std::string("res\\") + name + ".png");
    // Not the order of the catch pictures above: kurodai comes third here, and kasagotokudai has
    // no silhouette.
    for (const char* name : {"mebaru", "kasago", "kurodai", "kichinu", "madai", "maaji", "mejina", "magochi",
                             "nenbutsudai", "kisu", "fugu", "bera", "sazae", "banana", "nagagutsu", "tawashi"})
        expected.push_back(std::string("res\\book_shadow_") + name + ".png");

    EXPECT_EQ(kit.loaded_paths(), expected);
    // The path list cannot show which field received which handle, so a few fields are matched to
    // their files by name.
    EXPECT_EQ(game.img_rod[15], kit.handle_of("res\\rod15.png"));
    EXPECT_EQ(game.img_catch_kurodai, kit.handle_of("res\\kurodai.png"));
    EXPECT_EQ(game.img_linebreak_method, kit.handle_of("res\\linebreak_method.png"));
    for (const ImageHandle digit : game.img_digit) EXPECT_NE(digit, no_image);
}

TEST(StartValues, MissingPicturesLeaveNoHandleAndTheGameGoesOn) {
    RecordingKit kit;
    // Refusals must be set before load, which is when the kit is asked for the files.
    kit.refuse_picture("res\\rod0.png");
    kit.refuse_picture("res\\number.bmp");
    GameGlobals g;
    FishingGame game(g);
    game.load(kit);
    EXPECT_EQ(game.img_rod[0], no_image);
    EXPECT_EQ(game.rod_image, no_image);
    for (const ImageHandle digit : game.img_digit) EXPECT_EQ(digit, no_image);
    // One refused file does not stop the ones after it from loading.
    EXPECT_NE(game.img_rod[1], no_image);
    game.update_rod_and_line(held(kit), kit);
    draw_rod_and_line(kit, game);  // draws with −1: nothing, no fault
}

}  // namespace
}  // namespace kelvara
