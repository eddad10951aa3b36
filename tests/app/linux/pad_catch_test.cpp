// The whole game played with a gamepad alone, read through SDL from a virtual pad: tackle chosen in
// the menu bar with Start, the d-pad and A; line let out with the left trigger; the hook set by a
// flick of the right stick; the fight worked with the stick and the triggers; the fish lifted with A
// and landed; the catch kept with Y and the cooler left with A. The pad feels the bite and the
// fight, and a pad pulled out mid-fight lets go of everything it held.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <memory>

#include "app/program.h"
#include "app/resources.h"
#include "platform/headless_kit.h"
#include "platform/linux/sdl_pads.h"
#include "records/catch_log.h"
#include "support/frames.h"
#include "support/linux/virtual_pad.h"
#include "support/temp_folder.h"

namespace kelvara {
namespace {

namespace fs = std::filesystem;
using testing::VirtualPad;

constexpr int seconds = ticks_per_second;

// The headless kit with SDL's pads in it, as the window kit has them: read each tick, and rumbled as
// well as logged.
class PadKit : public HeadlessKit {
public:
    PadKit(const std::string& folder, unsigned seed, SdlPads& pads) : HeadlessKit(folder, seed), pads_(pads) {
        set_pad_source([this](Pads& read) { pads_.read(read); });
    }
    void rumble(const Rumble& rumble) override {
        HeadlessKit::rumble(rumble);
        pads_.rumble(rumble);
    }

private:
    SdlPads& pads_;
};

// The player with a pad in hand: every action is the pad's state followed by ticks of the main loop.
class PadPlayer {
public:
    explicit PadPlayer(unsigned seed) : kit_(folder_.path(), seed, sdl_), program_(kit_) {
        for (const char* shared : {"res", "background"})
            if (fs::exists(fs::path(KELVARA_GAME_DIR) / shared)) testing::share_from_game_folder(shared, folder_.path());
    }
    bool start() { return program_.start() == 0 && pad.attached(); }

    void tick() {
        kit_.pump_messages();
        program_.run_pass();
        ++ticks;
    }
    void ticks_of(int n) {
        for (int i = 0; i < n; ++i) tick();
    }
    // A button pressed for a tick, then let go for a tick.
    void press(SDL_GameControllerButton button) {
        pad.button(button, true);
        tick();
        pad.button(button, false);
        tick();
    }
    // The right stick flicked forward (+1) or back (−1) and let go: a wheel notch.
    void flick(int way) {
        pad.axis(SDL_CONTROLLER_AXIS_RIGHTY, way > 0 ? -1.0 : 1.0);
        tick();
        pad.axis(SDL_CONTROLLER_AXIS_RIGHTY, 0.0);
        tick();
    }
    // The menu item of `command` chosen with Start, the d-pad and A.
    void choose(int command) {
        const MenuResource& menu = main_menu();
        for (std::size_t title = 0; title < menu.size(); ++title)
            for (std::size_t item = 0; item < menu[title].items.size(); ++item) {
                if (menu[title].items[item].command != command) continue;
                press(SDL_CONTROLLER_BUTTON_START);
                for (std::size_t i = 0; i < title; ++i) press(SDL_CONTROLLER_BUTTON_DPAD_RIGHT);
                for (std::size_t i = 0; i <= item; ++i) press(SDL_CONTROLLER_BUTTON_DPAD_DOWN);
                press(SDL_CONTROLLER_BUTTON_A);
                return;
            }
        FAIL() << "no menu item " << command;
    }
    bool until(const std::function<bool()>& done, int limit) {
        for (int i = 0; i < limit && !done(); ++i) tick();
        return done();
    }

    testing::TempFolder folder_;
    SdlPads sdl_;
    PadKit kit_;
    Program program_;
    VirtualPad pad;
    long ticks = 0;
    const FishingGame& game = program_.game;
    const GameGlobals& g = program_.globals;
};

constexpr int sujiebi_item = 40005;
constexpr int sinker_6b_item = 40024;
constexpr int frequency_most = 40030;
constexpr int hit_highest = 40037;
constexpr int daytime = 40039;

TEST(PadCatch, AWholeCatchWithThePadAlone) {
    PadPlayer player(3);
    ASSERT_TRUE(player.start()) << SDL_GetError();
    const FishingGame& game = player.game;
    const GameGlobals& g = player.g;
    PadKit& kit = player.kit_;

    // Tackle and options through the menu bar.
    for (int command : {daytime, sinker_6b_item, sujiebi_item, frequency_most, hit_highest})
        player.choose(command);
    ASSERT_EQ(g.bait, 10003) << "the bait was not put on through the menu";
    EXPECT_EQ(g.sinker, 30006);
    EXPECT_EQ(g.atari_frequency, 5);
    EXPECT_EQ(g.hit_probability, 2);
    EXPECT_FALSE(kit.menu_bar_open());

    // The left trigger lets line out.
    const double fishing_depth = std::min(2.5, g.water_depth - 0.3);
    player.pad.axis(SDL_CONTROLLER_AXIS_TRIGGERLEFT, 1.0);
    ASSERT_TRUE(player.until([&] { return game.sinker_depth >= fishing_depth; }, 30 * seconds));
    player.pad.axis(SDL_CONTROLLER_AXIS_TRIGGERLEFT, 0.0);

    // A nibble, felt; a flick of the right stick sets the hook.
    while (game.hooked == 0) {
        ASSERT_TRUE(player.until([&] { return game.strike_window == 1; }, 60 * seconds)) << "no nibble";
        while (game.hooked == 0 && game.strike_window == 1) {
            player.flick(+1);
            if (game.hooked == 1) break;
            player.flick(-1);
        }
        ASSERT_LT(player.ticks, 100 * seconds) << "the hook never took";
    }
    const auto& felt = kit.rumbles();
    EXPECT_TRUE(std::any_of(felt.begin(), felt.end(), [](const auto& r) { return r.rumble == hook_set_rumble; }));
    EXPECT_GE(felt.size(), 2u) << "the nibble before the hook set is felt too";
    const std::size_t before_fight = player.pad.rumbles().size();
    EXPECT_GT(before_fight, 0u) << "the rumble reached the pad itself";

    // The fight: the stick answers the fish's pulls, the right trigger winds it up.
    bool was_pushed = false;
    while (game.hooked == 1 && game.fight_state == 1) {
        double stick = 0.0, left = 0.0, right = 0.0;
        if (game.rod_angle < -3.0) {
            stick = was_pushed ? 0.0 : -1.0;
            left = 1.0;
        } else if (game.rod_angle > 2.0) {
            stick = was_pushed ? 0.0 : 1.0;
        } else if (game.sinker_depth > 0) {
            right = 1.0;
        }
        was_pushed = stick != 0.0;
        player.pad.axis(SDL_CONTROLLER_AXIS_RIGHTY, stick);
        player.pad.axis(SDL_CONTROLLER_AXIS_TRIGGERLEFT, left);
        player.pad.axis(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, right);
        player.tick();
        ASSERT_LT(player.ticks, 200 * seconds) << "the fish never tired";
    }
    player.pad.release_all();
    ASSERT_EQ(game.hooked, 1) << "the fish came off during the fight";
    EXPECT_GT(player.pad.rumbles().size(), before_fight) << "the strain was felt";

    // A held lifts the tired fish as the right trigger winds it out; flicks swing it onto the wall.
    player.pad.button(SDL_CONTROLLER_BUTTON_A, true);
    player.pad.axis(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 1.0);
    ASSERT_TRUE(player.until([&] { return game.sinker_depth < 0; }, 10 * seconds)) << "not lifted out";
    player.pad.axis(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 0.0);
    for (int i = 0; g.catch_screen_open == 0; ++i) {
        player.flick(+1);
        ASSERT_LT(i, 15 * seconds) << "the fish was never landed";
    }
    // A is still held as the catch screen opens: that is no press, the catch stays on show.
    player.ticks_of(10);
    EXPECT_EQ(g.catch_screen_open, 1);
    player.pad.button(SDL_CONTROLLER_BUTTON_A, false);
    player.tick();
    const SpeciesCode species = g.hooked_species;
    const int size = g.catch_size;

    // Y keeps it and opens the cooler; A goes back to fishing.
    player.press(SDL_CONTROLLER_BUTTON_Y);
    EXPECT_EQ(g.catch_screen_open, 0);
    EXPECT_EQ(g.cooler_view_open, 1);
    player.press(SDL_CONTROLLER_BUTTON_A);
    EXPECT_EQ(g.cooler_view_open, 0);

    CatchLogReader log;
    ASSERT_TRUE(log.open(kit));
    CatchRecord record;
    ASSERT_TRUE(log.next(record));
    EXPECT_EQ(record.species, species);
    EXPECT_EQ(record.size_cm, size);
    EXPECT_FALSE(log.next(record));
}

// A hooked fish on the line, the right trigger winding against it.
class PadMidFight : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(player.start()) << SDL_GetError();
        player.tick();
        FishingGame& game = player.program_.game;
        player.program_.globals.bait = 10003;
        game.line_out = 12;
        player.tick();
        game.hooked = 1;
        game.fight_state = 1;
        game.fish_class = 2;
        player.pad.axis(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 1.0);
        player.pad.button(SDL_CONTROLLER_BUTTON_A, true);
        player.tick();
        player.tick();
    }
    PadPlayer player{7};
};

TEST_F(PadMidFight, APadPulledOutLetsGoOfEverythingItHeld) {
    const double line = player.game.line_out;
    player.tick();
    ASSERT_LT(player.game.line_out, line) << "the trigger winds";
    player.pad.pull_out();
    player.tick();
    const double after = player.game.line_out;
    player.ticks_of(30);
    EXPECT_GE(player.game.line_out, after) << "the reel no longer winds for a pad that is gone";
    EXPECT_TRUE(player.kit_.read_pads().empty());
}

TEST_F(PadMidFight, TwoPadsPlayTogether) {
    VirtualPad second;
    ASSERT_TRUE(second.attached());
    // The first pad lets go of the trigger; the second winds.
    player.pad.axis(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 0.0);
    second.axis(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 1.0);
    player.tick();
    const double line = player.game.line_out;
    player.tick();
    EXPECT_LT(player.game.line_out, line) << "the second pad winds";
    EXPECT_EQ(player.kit_.read_pads().size(), 2u);
    // Both feel the strain.
    player.ticks_of(30);
    EXPECT_FALSE(second.rumbles().empty());
}

}  // namespace
}  // namespace kelvara
