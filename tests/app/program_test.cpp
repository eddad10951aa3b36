// Start-up and the main loop: which screen a pass draws, and how the keys leave each screen.

#include "app/program.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <tuple>

#include "app/resources.h"
#include "game/codes.h"
#include "game/picture_manifest.h"
#include "support/processes.h"
#include "support/recording_kit.h"
#include "support/temp_folder.h"

namespace kelvara {
namespace {

using testing::RecordingKit;
using testing::TempFolder;

// The expected scale is the desktop height less 80, divided by 750 and never above 1: 829 gives
// 749/750, while 830 gives 750/750 and so no scaling. Heights of 0 and 60 leave nothing after the
// 80 is taken off and must fall back to 1, not to a zero or negative scale.
TEST(StartUp, WindowScaleFollowsTheDesktopHeight) {
    const std::pair<int, double> cases[] = {
        {768, 688.0 / 750.0},   // a common laptop screen
        {829, 749.0 / 750.0},
        {830, 1.0},             // tall enough: not scaled
        {1080, 1.0},
        {0, 1.0},               // unknown: not scaled
        {60, 1.0},              // no room even for the frame: as unknown
    };
    for (const auto& [height, scale] : cases) {
        // A new kit and program for each height, with the height set before start(), because
        // start-up is where the scale is chosen.
        RecordingKit kit;
        kit.set_desktop_height(height);
        Program program(kit);
        ASSERT_EQ(program.start(), 0);
        EXPECT_DOUBLE_EQ(kit.window_scale(), scale) << height;
    }
}

// A leftover is recognised by its whole name, the settings file's name followed by a process id, a
// dash and a number, and goes only if that process no longer runs. Each kept name breaks just one
// part of that rule, so loosening any part of the match fails here.
TEST(StartUp, RemovesWhatSettingsWritersThatAreGoneLeftBehind) {
    TempFolder folder;
    const std::string gone = std::to_string(testing::a_gone_process());
    const std::string running = std::to_string(testing::a_running_process());
    const std::string removed[] = {"kelvara.ini." + gone + "-1", "kelvara.ini." + gone + "-27"};
    const std::string kept[] = {
        "kelvara.ini",
        "kelvara.ini." + running + "-3",    // a process that runs: its write may be under way
        "kelvara.ini." + gone + "-x",       // not a name a write leaves
        "kelvara.ini." + gone,
        "kelvara.ini.abc-1",
        "other.ini." + gone + "-1",
        "kelvara.ini." + gone + "-5/keep",  // a folder of that name, and what it holds
    };
    // Everything must be in the folder before start(), since the clean-up is part of start-up. The
    // last kept name makes a folder called like a leftover; finding the file inside it afterwards
    // proves that neither was removed.
    for (const auto& name : removed) folder.write(name, "[Option]\nindicator_flag=0\n");
    for (const auto& name : kept) folder.write(name, "mine");
    RecordingKit kit(folder.path());
    Program program(kit);
    ASSERT_EQ(program.start(), 0);
    for (const auto& name : removed) EXPECT_FALSE(std::filesystem::exists(folder.file(name))) << name;
    for (const auto& name : kept) EXPECT_TRUE(std::filesystem::exists(folder.file(name))) << name;
}

TEST(StartUp, WindowHasItsTitleIconAndMenuWithTheResourceMarks) {
    RecordingKit kit;
    Program program(kit);
    ASSERT_EQ(program.start(), 0);
    EXPECT_EQ(kit.window_title(), "Kelvara Ver1.00");
    EXPECT_EQ(kit.window_icon(), 101);
    ASSERT_TRUE(kit.menu_attached());
    const std::vector<MenuCommand> marked = {
        command::hook_chinu3,      command::sinker_5b, command::frequency_3,   command::indicator,
        command::bait_lost_events, command::hit_3,     command::sound_effects, command::pad_rumble};
    // Walks every command number from close to pad_rumble, so it also catches a mark that should
    // not be there: the count is 1 for a listed command and 0 for the rest. A command added after
    // pad_rumble is not covered until the upper bound moves.
    for (MenuCommand command = command::close; command <= command::pad_rumble; ++command)
        EXPECT_EQ(kit.menu_checked(command), std::count(marked.begin(), marked.end(), command) == 1) << command;
    EXPECT_TRUE(kit.spot_dialog_exists());
    EXPECT_FALSE(kit.spot_dialog_shown());
}

// Titles are compared in order, but items only by their sum, 48 over seven menus. The two commands
// that sit on the bar itself have no items and add nothing, so an item moved from one menu to
// another would not show here.
TEST(StartUp, MenuBarHasEveryEntryInOrder) {
    std::vector<std::string_view> titles;
    int items = 0;
    for (const MenuEntry& entry : main_menu()) {
        titles.push_back(entry.title);
        items += static_cast<int>(entry.items.size());
    }
    EXPECT_EQ(titles, (std::vector<std::string_view>{"閉じる", "クーラー", "オプション", "アタリ頻度", "ヒット確率",
                                                     "釣り場の変更", "釣り時刻の設定", "仕掛けの交換", "エサの交換"}));
    EXPECT_EQ(items, 5 + 4 + 5 + 5 + 6 + 12 + 11);  // every command but the two on the bar itself
}

// A start-up that succeeds loads pictures and writes the new spot's depth to the settings file. An
// empty load list and an empty folder therefore show that run() gave up before either step.
TEST(StartUp, FailedKitStopsBeforeAnythingIsReadOrWritten) {
    TempFolder folder;
    RecordingKit kit(folder.path());
    kit.set_init_fails(true);
    Program program(kit);
    EXPECT_EQ(program.run(), -1);
    EXPECT_TRUE(kit.loaded_paths().empty());
    EXPECT_TRUE(std::filesystem::is_empty(folder.path()));
}

TEST(StartUp, FishingSpotComesFromTheSettingsAndIsOnlyEverAFileName) {
    const std::pair<const char*, const char*> cases[] = {
        {nullptr, "background\\sea.jpg"},                 // no settings file: the default spot
        {"harbour.png", "background\\harbour.png"},
        {"../../etc/passwd", nullptr},                    // a path is never opened
        {"/etc/passwd", nullptr},
        {"..", nullptr},
    };
    for (const auto& [setting, opened] : cases) {
        TempFolder folder;
        // A null setting writes no file at all, which is a different case from a file with an
        // empty value.
        if (setting) folder.write("kelvara.ini", std::string("[FishingPoint]\nbackground=") + setting + "\n");
        RecordingKit kit(folder.path());
        Program program(kit);
        ASSERT_EQ(program.start(), 0);
        // This relies on start-up loading the spot's picture after the fixed ones. If the spot is
        // refused, the last path loaded is then the last fixed picture, which is what the other
        // branch expects.
        const std::string last = kit.loaded_paths().back();
        if (opened) {
            EXPECT_EQ(last, opened);
            EXPECT_EQ(program.globals.background_image, kit.handle_of(opened));
        } else {
            EXPECT_EQ(last, manifest::startup_pictures.back().file) << setting;  // the fixed pictures only
            EXPECT_EQ(program.globals.background_image, no_image) << setting;
        }
        // The name is kept just as the settings gave it even when its picture was refused, so code
        // that uses background_name can meet a path such as "../../etc/passwd" and must not take
        // it for a checked file name.
        EXPECT_EQ(program.globals.background_name, setting ? setting : "sea.jpg");
    }
}

// One pass of the main loop: the screens open before it, the keys held during it, and what must be
// true after it.
struct PassCase {
    const char* name;
    int catch_open, cooler_open;
    std::vector<int> keys;
    int catch_after, cooler_after;
    PassEnd end;
    bool catch_kept;  // the catch was taken off the screen (and the bait with it)
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// PassCase. Failures then show the case's name instead of its raw bytes.
void PrintTo(const PassCase& c, std::ostream* os) { *os << c.name; }

class MainLoopPass : public ::testing::TestWithParam<PassCase> {};

TEST_P(MainLoopPass, KeysLeaveTheScreens) {
    const PassCase& c = GetParam();
    TempFolder folder;
    RecordingKit kit(folder.path());
    Program program(kit);
    ASSERT_EQ(program.start(), 0);
    GameGlobals& g = program.globals;
    // The screens and the catch are set straight into the globals after start(), so no fish has to
    // be played to reach them.
    g.catch_screen_open = c.catch_open;
    g.cooler_view_open = c.cooler_open;
    g.hooked_species = mebaru;
    g.catch_size = 23;
    g.bait = bait_aoisome;
    // All the keys go down before the single pass, so the pass sees them together and the case
    // tests which one wins.
    for (const int k : c.keys) kit.set_key(k, true);

    EXPECT_EQ(program.run_pass(), c.end);
    EXPECT_EQ(g.catch_screen_open, c.catch_after);
    EXPECT_EQ(g.cooler_view_open, c.cooler_after);
    // Keeping the catch clears species, size and bait together; in all other cases the three must
    // come through unchanged.
    EXPECT_EQ(g.hooked_species, c.catch_kept ? none : mebaru);
    EXPECT_EQ(g.catch_size, c.catch_kept ? 0 : 23);
    EXPECT_EQ(g.bait, c.catch_kept ? none : bait_aoisome);
}

// The cases fix an order of precedence. The catch screen is handled before the cooler, Space
// before Shift, and Escape counts only when no key has closed a screen in that pass. With both
// screens open, Space closes just the catch: 1, 1 becomes 0, 1, and the cooler needs another pass.
INSTANTIATE_TEST_SUITE_P(
    Keys, MainLoopPass,
    ::testing::Values(
        PassCase{"CatchSpace", 1, 0, {key::space}, 0, 0, PassEnd::go_on, true},
        PassCase{"CatchShiftOpensCooler", 1, 0, {key::left_shift}, 0, 1, PassEnd::go_on, true},
        PassCase{"CatchSpaceWinsOverShift", 1, 0, {key::space, key::left_shift}, 0, 0, PassEnd::go_on, true},
        PassCase{"CatchNoKey", 1, 0, {}, 1, 0, PassEnd::go_on, false},
        PassCase{"CatchEscape", 1, 0, {key::escape}, 1, 0, PassEnd::escape, false},
        PassCase{"CatchSpaceHidesEscapeThisPass", 1, 0, {key::space, key::escape}, 0, 0, PassEnd::go_on, true},
        PassCase{"CatchScreenShownOverCooler", 1, 1, {key::space}, 0, 1, PassEnd::go_on, true},
        PassCase{"CoolerSpace", 0, 1, {key::space}, 0, 0, PassEnd::go_on, false},
        PassCase{"CoolerShiftDoesNothing", 0, 1, {key::left_shift}, 0, 1, PassEnd::go_on, false},
        PassCase{"CoolerEscape", 0, 1, {key::escape}, 0, 1, PassEnd::escape, false},
        PassCase{"CoolerSpaceHidesEscapeThisPass", 0, 1, {key::space, key::escape}, 0, 0, PassEnd::go_on, false},
        PassCase{"FishingEscape", 0, 0, {key::escape}, 0, 0, PassEnd::escape, false},
        PassCase{"FishingSpaceDoesNothing", 0, 0, {key::space}, 0, 0, PassEnd::go_on, false}),
    [](const auto& test) { return std::string(test.param.name); });

// The exception to the rule in the table above, where keeping a catch uses up the bait: both soft
// lures must survive it.
TEST(MainLoop, SoftLureStaysOnWhenTheCatchIsKept) {
    RecordingKit kit;
    Program program(kit);
    ASSERT_EQ(program.start(), 0);
    for (const BaitCode lure : {bait_softlure_green, bait_softlure_orange}) {
        program.globals.catch_screen_open = 1;
        program.globals.bait = lure;
        kit.set_key(key::space, true);
        program.run_pass();
        EXPECT_EQ(program.globals.bait, lure);
    }
}

TEST(MainLoop, FishingFrameDrawsTheSpotFirstAndPresentsLast) {
    RecordingKit kit;
    Program program(kit);
    ASSERT_EQ(program.start(), 0);
    // Drops the calls made during start-up, so the first entry of the log is the first call of
    // this pass.
    kit.clear_log();
    program.run_pass();
    const auto& calls = kit.calls();
    // Guards the indexing below: an empty log would make front() and calls[1] undefined.
    ASSERT_GE(calls.size(), 3u);
    EXPECT_EQ(calls.front().op, "clear_screen");
    EXPECT_EQ(calls[1].op, "draw_image");
    EXPECT_EQ(calls[1].image, program.globals.background_image);
    EXPECT_EQ(calls[1].args, (std::vector<double>{0, 0, 1}));
    EXPECT_EQ(calls.back().op, "present");
    // Together with the check on the last call, this means nothing is drawn after the frame is
    // shown and no half-drawn frame is shown earlier.
    EXPECT_EQ(kit.calls_named("present").size(), 1u);
}

TEST(MainLoop, OtherScreensStopTheFishingScene) {
    for (const auto& [catch_open, cooler_open] : {std::pair{1, 0}, std::pair{0, 1}}) {
        RecordingKit kit;
        Program program(kit);
        ASSERT_EQ(program.start(), 0);
        program.globals.catch_screen_open = catch_open;
        program.globals.cooler_view_open = cooler_open;
        // A copy, not a reference: the pass changes program.game in place, and a reference would
        // compare it with itself.
        const RigState before = program.game;
        kit.clear_log();
        // Input that would reach the rod if the scene still ran; without it an unchanged angle
        // would prove nothing.
        kit.set_mouse(500, 500);
        kit.turn_wheel(2);
        program.run_pass();
        for (const auto& call : kit.calls())
            EXPECT_NE(call.image, program.globals.background_image) << "the fishing spot was drawn";
        EXPECT_EQ(program.game.rod_angle, before.rod_angle);
        EXPECT_EQ(program.game.scenery_fish_tick, before.scenery_fish_tick);
        EXPECT_EQ(kit.calls_named("present").size(), 1u);
    }
}

// Notches given where the wheel does nothing (the catch screen, the cooler) belong to nobody: back
// at the rod, it is where the player left it, whichever hand spun the wheel meanwhile, and however far.
TEST(MainLoop, NotchesGivenOnTheFullScreensAreDropped) {
    // turn is called with true before every pass on the full screen and once with false at the
    // end. Wheel notches are given afresh by each call and need no letting go, whereas a key or a
    // stick stays as set until it is changed.
    struct Hand {
        const char* name;
        std::function<void(RecordingKit&, bool)> turn;  // on: turning now; off: let go
    };
    // "nothing" must stay first, because its run supplies the angle that the others are compared
    // with. The flung wheel gives 54 notches a tick for 90 ticks, 4860 in all, far more than a
    // slip of the hand.
    const Hand hands[] = {
        {"nothing", [](RecordingKit&, bool) {}},
        {"the wheel flung forward", [](RecordingKit& k, bool on) { if (on) k.turn_wheel(54); }},
        {"the wheel flung back", [](RecordingKit& k, bool on) { if (on) k.turn_wheel(-54); }},
        {"Q held", [](RecordingKit& k, bool on) { k.set_key(key::q, on); }},
        {"a pad's right stick held forward",
         [](RecordingKit& k, bool on) {
             // Letting go centres the stick but leaves the pad connected, so this tests a released
             // stick and not a pad pulled out.
             PadState pad;
             pad.id = 1;
             pad.right_y = on ? -1.0 : 0.0;
             k.set_pads({pad});
         }},
    };
    for (const auto& [screen, catch_open, cooler_open] :
         {std::tuple{"catch screen", 1, 0}, std::tuple{"cooler", 0, 1}}) {
        // Set anew for each screen by the first hand, whose own comparison below is therefore
        // always equal.
        double untouched = 0.0;
        for (const Hand& hand : hands) {
            TempFolder folder;
            RecordingKit kit(folder.path());
            Program program(kit);
            ASSERT_EQ(program.start(), 0);
            GameGlobals& g = program.globals;
            // Messages are pumped before the pass, so input given by the hand goes through the kit
            // as it would in play.
            const auto pass = [&] {
                kit.pump_messages();
                program.run_pass();
            };
            // One pass at the rod first, so every run opens the screen from the same settled
            // state.
            pass();
            g.catch_screen_open = catch_open;
            g.cooler_view_open = cooler_open;
            g.hooked_species = mebaru;
            g.catch_size = 23;
            for (int tick = 0; tick < 90; ++tick) {
                hand.turn(kit, true);
                pass();
            }
            // The hand lets go while the screen is still open, and a pass follows, so nothing is
            // still being turned when fishing resumes. What could move the rod after that is only
            // a notch saved up earlier.
            hand.turn(kit, false);
            pass();
            // Space leaves either screen. It is released before the last pass, which is the first
            // one back at the rod and the one where saved notches would show.
            kit.set_key(key::space, true);
            pass();
            kit.set_key(key::space, false);
            ASSERT_EQ(g.catch_screen_open + g.cooler_view_open, 0) << screen;
            pass();
            if (&hand == &hands[0]) untouched = program.game.rod_angle;  // the rod as the player left it
            // Exact equality is meant: each run makes the same passes from the same start, so even
            // one notch that leaked through makes a difference.
            EXPECT_EQ(program.game.rod_angle, untouched) << hand.name << " on the " << screen;
        }
    }
}

TEST(MainLoop, ClosingTheWindowEndsWithoutSaving) {
    TempFolder folder;
    RecordingKit kit(folder.path());
    // Closed before run(), yet start-up still completes, and the result is 0, unlike the -1 of a
    // failed kit.
    kit.close_window();
    Program program(kit);
    EXPECT_EQ(program.run(), 0);
    EXPECT_TRUE(kit.ended());
    EXPECT_FALSE(kit.spot_dialog_exists());
    // Only the new spot's depth was written, at start-up; no option.
    EXPECT_EQ(folder.read("kelvara.ini").find("atari_frequency"), std::string::npos);
}

TEST(MainLoop, EscapeEndsTheRun) {
    RecordingKit kit;
    // Held from the outset, so the very first pass ends the run. One frame is still presented,
    // because Escape ends the loop after the pass has drawn and not before.
    kit.set_key(key::escape, true);
    Program program(kit);
    EXPECT_EQ(program.run(), 0);
    EXPECT_TRUE(kit.ended());
    EXPECT_EQ(kit.frames_presented(), 1);
}

}  // namespace
}  // namespace kelvara
