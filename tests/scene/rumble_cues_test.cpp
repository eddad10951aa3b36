// What the player feels in a gamepad: the nibble by how far it draws the tip, the hook set, the
// strain by the bend while something pulls, a broken line, and the "ゲームパッドの振動" option.

#include "scene/rumble_cues.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "app/program.h"
#include "support/recording_kit.h"
#include "support/temp_folder.h"

namespace kelvara {
namespace {

using testing::RecordingKit;

// Tests the rumble cues in two ways. The table test calls the hooks before and after a frame by
// hand around changes made to a bare game, while the fixture tests run the whole program pass by
// pass with buttons and menu choices. In both, a recording kit logs what would be sent to the pad,
// and the tests compare that log with what the player should feel. This helper drops the frame
// stamps and keeps the rumbles in the order they were sent.
std::vector<Rumble> felt(const RecordingKit& kit) {
    std::vector<Rumble> out;
    for (const auto& call : kit.rumbles()) out.push_back(call.rumble);
    return out;
}

TEST(Rumble, EachEventIsFeltInTheFrameThatShowsIt) {
    using Change = std::function<void(FishingGame&, GameGlobals&)>;
    // The log must equal `felt` exactly, so an empty list means that nothing at all is sent, not
    // even a zero rumble.
    struct Case {
        const char* what;
        Change before, during;
        std::vector<Rumble> felt;
    };
    const Case cases[] = {
        {"a nibble draws the tip to picture 2", [](FishingGame& f, GameGlobals&) { f.bite_running = 1; },
         [](FishingGame& f, GameGlobals&) { f.rod_picture = 2; }, {nibble_rumble(2)}},
        {"the tip coming back is not a nibble", [](FishingGame& f, GameGlobals&) { f.bite_running = 1, f.rod_picture = 4; },
         [](FishingGame& f, GameGlobals&) { f.rod_picture = 2; }, {}},
        {"the hook sets", [](FishingGame&, GameGlobals&) {},
         [](FishingGame& f, GameGlobals&) { f.hooked = 1, f.rod_picture = 3; }, {hook_set_rumble}},
        {"a fish pulls on the line", [](FishingGame& f, GameGlobals&) { f.hooked = 1; },
         [](FishingGame& f, GameGlobals&) { f.rod_picture = 6; }, {strain_rumble(6)}},
        {"the bottom holds the hook", [](FishingGame& f, GameGlobals&) { f.snagged = 1; },
         [](FishingGame& f, GameGlobals&) { f.rod_picture = 1; }, {strain_rumble(1)}},
        {"the line breaks", [](FishingGame& f, GameGlobals& gl) { f.hooked = 1, gl.hook = hook_chinu3; },
         [](FishingGame& f, GameGlobals& gl) { f.hooked = 0, gl.hook = none; }, {line_break_rumble}},
        {"a landing takes the hook off: no break", [](FishingGame& f, GameGlobals& gl) { f.hooked = 1, gl.hook = hook_chinu3; },
         [](FishingGame& f, GameGlobals& gl) { f.hooked = 0, gl.hook = none, gl.catch_screen_open = 1; }, {}},
        {"a new spot takes the hook off: no break", [](FishingGame&, GameGlobals& gl) { gl.spot_changed = 1; },
         [](FishingGame&, GameGlobals& gl) { gl.hook = none, gl.spot_changed = 0; }, {}},
        {"the option off: a hook set is not felt", [](FishingGame&, GameGlobals& gl) { gl.vibration_flag = 0; },
         [](FishingGame& f, GameGlobals&) { f.hooked = 1; }, {}},
        {"nothing changed", [](FishingGame&, GameGlobals&) {}, [](FishingGame&, GameGlobals&) {}, {}},
    };
    for (const Case& c : cases) {
        // Kit, game and cues are built anew for each case, so no flag or logged rumble carries
        // over to the next.
        RecordingKit kit;
        GameGlobals g;
        FishingGame game(g);
        game.load(kit);
        RumbleCues cues(kit);
        // This must run ahead of the first hook, so that its state counts as old. In the returning
        // tip case the picture is already 4 when the frame begins, and the fall to 2 sends
        // nothing.
        c.before(game, g);
        cues.before_fishing_frame(game);
        c.during(game, g);
        cues.after_fishing_frame(game);
        EXPECT_EQ(felt(kit), c.felt) << c.what;
    }
}

TEST(Rumble, StrongerTheFurtherTheNibbleDrawsTheTipAndTheRodBends) {
    // p stops at 11 because each step also reads p + 1, up to picture 12. Equal strengths for two
    // neighbours fail.
    for (RodPicture p = 1; p < 12; ++p) {
        EXPECT_GT(nibble_rumble(p + 1).high, nibble_rumble(p).high) << p;
        EXPECT_GT(strain_rumble(p + 1).low, strain_rumble(p).low) << p;
    }
    // Picture 99 lies far beyond the loop above: the strength must stay within 1.0 however large
    // the number.
    EXPECT_LE(nibble_rumble(99).high, 1.0);
    EXPECT_LE(strain_rumble(99).low, 1.0);
    EXPECT_GT(hook_set_rumble.high, nibble_rumble(12).low);
}

// The whole program, pass by pass, as the pad feels a fight go by.
class RumbleInPlay : public ::testing::Test {
protected:
    // The order of these members matters: the kit needs the folder's path, the program needs the
    // kit, and the two references bind to parts of the program.
    testing::TempFolder folder;
    RecordingKit kit{folder.path()};
    Program program{kit};
    GameGlobals& g = program.globals;
    FishingGame& game = program.game;

    void SetUp() override { ASSERT_EQ(program.start(), 0); }
    void pass(int times = 1) {
        for (int i = 0; i < times; ++i) {
            // A failed ASSERT leaves this helper but not the test that called it.
            ASSERT_EQ(kit.pump_messages(), 0);
            program.run_pass();
        }
    }
};

TEST_F(RumbleInPlay, AStrainLastsWhileTheLineIsLoadedAndStopsWithIt) {
    // The bottom holds the hook, and winding against it bends the rod.
    g.bait = 10001;
    game.line_out = 40;
    pass();
    game.snagged = 1;
    kit.set_buttons(button::right);
    pass(3 * RumbleCues::strain_refresh_ticks);
    kit.set_buttons(0);
    // No pass runs between letting go of the button and these checks, so they see the state left
    // by the last wound frame.
    ASSERT_EQ(game.snagged, 1);
    ASSERT_GT(game.rod_picture, 0);
    const auto& calls = kit.rumbles();
    ASSERT_GE(calls.size(), 3u) << "the strain is sent again before it runs out";
    for (const auto& call : calls) EXPECT_GT(call.rumble.low, 0.0);
    for (std::size_t i = 1; i < calls.size(); ++i) {
        // Multiplying before dividing matters in whole numbers: a gap shorter than a second would
        // otherwise come out as 0 and pass unnoticed.
        const long gap_ms = (calls[i].frame - calls[i - 1].frame) * 1000 / ticks_per_second;
        EXPECT_LT(gap_ms, calls[i - 1].rumble.milliseconds) << "the pad would fall still between two sendings";
    }
    // The snag is cleared by hand, and a single pass must then send an explicit zero rumble, as
    // the last strain may still be running.
    game.snagged = 0;
    pass();
    EXPECT_EQ(kit.rumbles().back().rumble, Rumble{}) << "nothing pulls: the pad stops at once";
    const std::size_t stopped = kit.rumbles().size();
    pass(60);
    EXPECT_EQ(kit.rumbles().size(), stopped);
}

TEST_F(RumbleInPlay, TheOptionIsAMenuItemThatStillsThePadAtOnceAndIsKept) {
    EXPECT_TRUE(kit.menu_checked(command::pad_rumble));
    g.bait = 10001;
    game.line_out = 40;
    pass();
    game.snagged = 1;
    kit.set_buttons(button::right);
    pass(10);
    ASSERT_FALSE(kit.rumbles().empty());
    // The choice waits for the message pump of the next pass. The snag and the held button stay as
    // they are, so the zero rumble comes from the option and not from a slack line.
    kit.choose_menu(command::pad_rumble);
    pass();
    EXPECT_EQ(g.vibration_flag, 0);
    EXPECT_FALSE(kit.menu_checked(command::pad_rumble));
    EXPECT_EQ(kit.rumbles().back().rumble, Rumble{});
    const std::size_t stilled = kit.rumbles().size();
    pass(60);
    EXPECT_EQ(kit.rumbles().size(), stilled);

    // Kept across a restart, and switched on again from the menu.
    program.save_and_record();
    // A second kit on the same folder stands for the restart: it reads what the first program has
    // just saved.
    RecordingKit next_kit(folder.path());
    Program next(next_kit);
    ASSERT_EQ(next.start(), 0);
    EXPECT_EQ(next.globals.vibration_flag, 0);
    EXPECT_FALSE(next_kit.menu_checked(command::pad_rumble));
    next_kit.choose_menu(command::pad_rumble);
    // Pumping messages is enough to flip the flag; no pass is run.
    next_kit.pump_messages();
    EXPECT_EQ(next.globals.vibration_flag, 1);
}

}  // namespace
}  // namespace kelvara
