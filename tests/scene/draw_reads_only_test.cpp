// Drawing reads the game and changes nothing: a frame drawn twice from the same game asks the painter
// for the same calls both times and leaves every variable of the game as it found it, whatever the
// game is doing.

#include <gtest/gtest.h>

#include <functional>

#include "records/catch_screen.h"
#include "scene/fishing_frame.h"
#include "support/game_fixture.h"

namespace kelvara {
namespace {

// Sets the game up in several situations, draws each one twice and compares both the recorded
// calls and the game's state before and after. Fishing situations first run a few ticks, so that
// the drawing starts from a state the game itself produced. The copies are taken after those ticks
// and before the first drawing, so a difference can come only from drawing.
class DrawReadsOnly : public testing::GameTest {};

TEST_F(DrawReadsOnly, TheSameGameDrawsTheSameFrameTwice) {
    struct Case {
        const char* name;
        std::function<void(FishingGame&, GameGlobals&, testing::RecordingKit&)> set_up;
        // Chooses which drawing function is tested; when true, the fishing ticks are skipped as
        // well.
        bool catch_screen;
    };
    const Case cases[] = {
        {"the harbour at the start", [](FishingGame&, GameGlobals&, testing::RecordingKit&) {}, false},
        {"a fish fighting deep",
         [](FishingGame& on, GameGlobals& shared, testing::RecordingKit& player) {
             shared.bait = bait_aoisome;
             on.sinker_depth = 3.0;
             on.line_out = 8.0;
             on.hooked = 1;
             on.fight_state = 1;
             on.fish_class = 1;
             on.fight_move = 1;
             player.set_buttons(button::right);
         },
         false},
        {"a tired fish at the surface, left Ctrl held",
         [](FishingGame& on, GameGlobals& shared, testing::RecordingKit& player) {
             shared.hooked_species = mebaru;
             shared.catch_size = 20;
             on.hooked = 1;
             on.fight_state = 0;
             on.sinker_depth = -0.3;
             player.set_key(key::left_ctrl, true);
         },
         false},
        {"a school crossing at dusk",
         [](FishingGame&, GameGlobals& shared, testing::RecordingKit&) {
             shared.time_mode = time_dusk;
             shared.school_active = 1;
             shared.school_species = mebaru;
             shared.school_size = 15;
             shared.school_count = 12;
             shared.school_x = 0;
             shared.school_y = 520;
             shared.school_heading = 2.0;
         },
         false},
        {"the catch screen",
         [](FishingGame&, GameGlobals& shared, testing::RecordingKit&) {
             shared.hooked_species = mebaru;
             shared.catch_size = 23;
             shared.catch_screen_open = 1;
         },
         true},
    };
    for (const Case& c : cases) {
        g = GameGlobals{};
        // Assigning through the base resets only the rig's part of the game and leaves the rest,
        // such as the loaded pictures, in place. The rod's image is then taken from those pictures
        // again, before the case makes its own changes.
        static_cast<RigState&>(game) = RigState{};
        game.rod_image = game.img_rod[0];
        kit.release_all_keys();
        kit.set_buttons(0);
        c.set_up(game, g, kit);
        if (!c.catch_screen)
            for (int tick = 0; tick < 5; ++tick) game.update_fishing_frame(kit.read_tick_input(), kit);

        // Copies only the RigState part of the game; what the frame shows is copied and compared
        // separately.
        const RigState rig = game;
        const GameGlobals globals = g;
        const FrameShown shown = game.shown;
        std::vector<std::vector<testing::DrawCall>> logs;
        for (int time = 0; time < 2; ++time) {
            // Without this the second log would also hold the calls of the first drawing.
            kit.clear_log();
            if (c.catch_screen)
                draw_catch_screen(kit, game);
            else
                draw_fishing_frame(kit, game);
            logs.push_back(kit.calls());
        }
        // Two empty logs would match each other and prove nothing.
        EXPECT_FALSE(logs[0].empty()) << c.name;
        // Stops the test on unequal lengths, since the loop below indexes both logs by the first
        // one's size.
        ASSERT_EQ(logs[0].size(), logs[1].size()) << c.name;
        for (std::size_t i = 0; i < logs[0].size(); ++i) {
            EXPECT_EQ(logs[0][i].op, logs[1][i].op) << c.name << " call " << i;
            EXPECT_EQ(logs[0][i].args, logs[1][i].args) << c.name << " call " << i;
            EXPECT_EQ(logs[0][i].image, logs[1][i].image) << c.name << " call " << i;
            EXPECT_EQ(logs[0][i].text, logs[1][i].text) << c.name << " call " << i;
        }
        EXPECT_TRUE(static_cast<const RigState&>(game) == rig) << c.name;
        EXPECT_TRUE(g == globals) << c.name;
        EXPECT_TRUE(game.shown == shown) << c.name;
    }
}

}  // namespace
}  // namespace kelvara
