// The menu bar's commands: tackle while the rig is up, the option groups and their marks, the
// fishing time, the cooler and closing the game.

#include "app/menu_commands.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "app/program.h"
#include "app/resources.h"
#include "platform/profile_file.h"
#include "support/recording_kit.h"
#include "support/temp_folder.h"

namespace kelvara {
namespace {

using testing::RecordingKit;
using testing::TempFolder;

// The tests lean on the state start() leaves: hook 20003, sinker 30005, no bait (-1), the rig up
// and the option flags at 1. A change to those defaults shows up here as failures in several
// tests.
class Menu : public ::testing::Test {
protected:
    // The order matters: the kit takes the folder's path, the program takes the kit, and g refers
    // into the program.
    TempFolder folder;
    RecordingKit kit{folder.path()};
    Program program{kit};
    GameGlobals& g = program.globals;

    void SetUp() override { ASSERT_EQ(program.start(), 0); }
    // The player chooses an item; its command runs inside the next message pump.
    void choose(int command) {
        kit.choose_menu(command);
        kit.pump_messages();
    }
    // Both ends are included. Comparing the whole list checks that the expected mark is on and
    // also that no other mark in the group is left on.
    std::vector<int> marked(int first, int last) const {
        std::vector<int> on;
        for (int command = first; command <= last; ++command)
            if (kit.menu_checked(command)) on.push_back(command);
        return on;
    }
};

TEST_F(Menu, TackleGoesOnWhileTheRigIsUp) {
    // Codes run in step with the commands: baits from 40003 as 10001, so 40006 gives 10004; hooks
    // from 40014 as 20001; sinkers from 40019 as 30001. The last sinker item, 40025, breaks the
    // run and gives -1.
    choose(40006);
    EXPECT_EQ(g.bait, 10004);
    EXPECT_EQ(marked(40003, 40013), std::vector<int>{40006});
    choose(40012);
    EXPECT_EQ(g.bait, 10010);
    EXPECT_EQ(marked(40003, 40013), std::vector<int>{40012});
    choose(40018);
    EXPECT_EQ(g.hook, 20005);
    EXPECT_EQ(marked(40014, 40018), std::vector<int>{40018});
    choose(40019);
    EXPECT_EQ(g.sinker, 30001);
    choose(40025);
    EXPECT_EQ(g.sinker, -1);
    EXPECT_EQ(marked(40019, 40025), std::vector<int>{40025});
    choose(40024);
    EXPECT_EQ(g.sinker, 30006);
    EXPECT_EQ(marked(40019, 40025), std::vector<int>{40024});
    EXPECT_TRUE(kit.messages().empty());
}

TEST_F(Menu, BaitAndSinkerNeedAHook) {
    g.hook = -1;
    // The hook was taken off behind the menu's back and no pass runs in this test to bring the
    // marks into line, so its mark is cleared by hand.
    kit.check_menu_item(40016, 0);
    std::size_t shown = 0;
    // The first and last bait, then the first and last sinker that need a hook; 40025 is left out
    // because it needs none. Raising shown inside the assertion demands exactly one new message
    // for each refused command.
    for (const int command : {40003, 40013, 40019, 40024}) {
        choose(command);
        ASSERT_EQ(kit.messages().size(), ++shown) << command;
        EXPECT_EQ(kit.messages().back().text, "\"ハリ\"が付いていません。");
        EXPECT_EQ(kit.messages().back().caption, "");
        EXPECT_EQ(kit.messages().back().buttons, MessageButtons::ok);
        EXPECT_EQ(g.bait, -1);
        EXPECT_EQ(g.sinker, 30005);
        EXPECT_TRUE(marked(40003, 40013).empty());
        EXPECT_EQ(marked(40019, 40025), std::vector<int>{40023});
    }
}

TEST_F(Menu, WithoutAHookTheHookComesFirst) {
    g.hook = -1;
    choose(40003);
    EXPECT_EQ(g.bait, -1);
    choose(40025);  // "オモリなし" needs no hook
    EXPECT_EQ(g.sinker, -1);
    choose(40014);
    EXPECT_EQ(g.hook, 20001);
    choose(40003);
    EXPECT_EQ(g.bait, 10001);
    // Only the first try at a bait was refused, so there is one message; the same command went
    // through once the hook was on.
    EXPECT_EQ(kit.messages().size(), 1u);
}

TEST_F(Menu, TackleIsLeftAloneWhileTheRigIsInTheWater) {
    g.rig_above_water = 0;
    // Goes through every bait, hook and sinker command. Unlike the missing hook, a rig in the
    // water is refused without a message, and the marks stay on the starting hook (40016) and
    // sinker (40023).
    for (int command = 40003; command <= 40025; ++command) choose(command);
    EXPECT_EQ(g.bait, -1);
    EXPECT_EQ(g.hook, 20003);
    EXPECT_EQ(g.sinker, 30005);
    EXPECT_EQ(marked(40003, 40025), (std::vector<int>{40016, 40023}));
    EXPECT_TRUE(kit.messages().empty());
    choose(40030);  // the options still work
    EXPECT_EQ(g.atari_frequency, 5);
}

TEST_F(Menu, OptionGroupsKeepOneMark) {
    struct Case {
        int command;
        // A pointer to member lets one loop check different fields of the globals.
        int GameGlobals::*field;
        int value;
        int first, last;
    };
    // Within a group the value rises by one with the command. Hit probability is centred on 40035,
    // so 40033 gives -2 and 40036 gives 1; the fishing time starts at 200001 for 40039, so 40042
    // gives 200004.
    const Case cases[] = {
        {40026, &GameGlobals::atari_frequency, 1, 40026, 40030},
        {40030, &GameGlobals::atari_frequency, 5, 40026, 40030},
        {40033, &GameGlobals::hit_probability, -2, 40033, 40037},
        {40036, &GameGlobals::hit_probability, 1, 40033, 40037},
        {40039, &GameGlobals::time_mode, 200001, 40039, 40044},
        {40042, &GameGlobals::time_mode, 200004, 40039, 40044},
        {40043, &GameGlobals::time_mode, 200005, 40039, 40044},
    };
    for (const auto& c : cases) {
        choose(c.command);
        EXPECT_EQ(g.*c.field, c.value) << c.command;
        EXPECT_EQ(marked(c.first, c.last), std::vector<int>{c.command});
    }
}

TEST_F(Menu, OptionsToggle) {
    for (const auto& [command, field] :
         {std::pair{40031, &GameGlobals::indicator_flag}, std::pair{40032, &GameGlobals::batelost_flag},
          std::pair{40047, &GameGlobals::sound_flag}}) {
        // The flags start at 1, so the first choice turns each off and the second turns it on
        // again.
        choose(command);
        EXPECT_EQ(g.*field, 0);
        EXPECT_FALSE(kit.menu_checked(command));
        choose(command);
        EXPECT_EQ(g.*field, 1);
        EXPECT_TRUE(kit.menu_checked(command));
    }
}

// Rules change the choices between commands (a bait taken, a leader broken, a landing); the marks
// follow at the next frame shown, whichever choice it was. Each change builds on the ones before.
TEST_F(Menu, MarksFollowChoicesChangedOutsideTheMenu) {
    struct Case {
        // Names the case in a failure, since several cases share a command.
        const char* what;
        void (*change)(GameGlobals&);
        int command;
        bool marked;
    };
    // The order counts, as the globals are not reset. Bait 10004 marks 40006; bait_spent then
    // clears that mark though the bait code is unchanged; next the bait is none, yet the lure
    // taken off, 10010, marks 40012.
    const Case cases[] = {
        {"bait", [](GameGlobals& v) { v.bait = 10004; }, 40006, true},
        {"bait spent", [](GameGlobals& v) { v.bait_spent = 1; }, 40006, false},
        {"lure taken off", [](GameGlobals& v) { v.bait = none, v.lure_taken_off = 10010; }, 40012, true},
        {"hook", [](GameGlobals& v) { v.hook = none; }, 40016, false},
        {"sinker", [](GameGlobals& v) { v.sinker = 30001; }, 40019, true},
        {"no sinker chosen", [](GameGlobals& v) { v.sinker = none, v.no_sinker_chosen = 1; }, 40025, true},
        {"fishing time", [](GameGlobals& v) { v.time_mode = 200003; }, 40041, true},
        {"bite frequency", [](GameGlobals& v) { v.atari_frequency = 5; }, 40030, true},
        {"hit probability", [](GameGlobals& v) { v.hit_probability = -2; }, 40033, true},
        {"indicator", [](GameGlobals& v) { v.indicator_flag = 0; }, 40031, false},
        {"bait-lost events", [](GameGlobals& v) { v.batelost_flag = 0; }, 40032, false},
        {"sounds", [](GameGlobals& v) { v.sound_flag = 0; }, 40047, false},
    };
    // Shows one frame before any change, so each later pass has only its own case's change to
    // follow.
    program.run_pass();
    for (const Case& c : cases) {
        c.change(g);
        program.run_pass();
        EXPECT_EQ(kit.menu_checked(c.command), c.marked) << c.what;
    }
}

TEST_F(Menu, AutomaticCycleResumesWhereItWasSaved) {
    // Written before the command is chosen, because choosing 40044 reads the saved tick from the
    // file.
    ASSERT_TRUE(write_profile_string(folder.file("kelvara.ini"), "FishingPoint", "background_time", "7777"));
    choose(40044);
    EXPECT_EQ(g.time_mode, 200006);
    EXPECT_EQ(g.auto_cycle_tick, 7777);
    g.auto_cycle_tick = 8000;  // the cycle ran on
    choose(40044);
    // Choosing the item again reads the file again, so the 8000 held in memory gives way to the
    // saved 7777.
    EXPECT_EQ(g.auto_cycle_tick, 7777);
    EXPECT_EQ(marked(40039, 40044), std::vector<int>{40044});
}

TEST_F(Menu, CoolerFromTheCatchScreenRecordsTheCatchOnce) {
    g.catch_screen_open = 1;
    g.hooked_species = 50007;
    g.catch_size = 18;
    g.bait = 10001;
    choose(40045);
    EXPECT_EQ(g.catch_screen_open, 0);
    EXPECT_EQ(g.cooler_view_open, 1);
    EXPECT_EQ(g.hooked_species, -1);
    EXPECT_EQ(g.catch_size, 0);
    EXPECT_EQ(g.bait, -1);
    program.run_pass();  // the cooler is shown; nothing more is recorded
    choose(40045);
    const std::string log = folder.read("data.kvr");
    // The record opens with the species and the size, one to a line: "50007\n18\n" is nine
    // characters. The line count below shows that the second cooler command added no second
    // record.
    EXPECT_EQ(log.substr(0, 9), "50007\n18\n");
    EXPECT_EQ(std::count(log.begin(), log.end(), '\n'), 6);
}

// Found by the soak (seed 1, tick 620662): a bait put on while the catch screen was shown went with
// the kept catch but left its mark on in the menu.
TEST_F(Menu, ABaitPutOnOverTheCatchScreenGoesWithTheCatchAndItsMark) {
    enum class Way { space, shift, cooler_command };
    struct Case {
        Way way;
        int bait_command;
        BaitCode bait_after;  // a soft lure stays on the hook
    };
    const Case cases[] = {
        {Way::space, 40010, none},          {Way::shift, 40003, none},         {Way::cooler_command, 40011, none},
        {Way::space, 40012, 10010},         {Way::cooler_command, 40013, 10011},
    };
    for (const Case& c : cases) {
        // The round before closed the catch screen and cleared the catch, so each round sets them
        // up afresh. A lure left on from an earlier round is replaced by this round's bait
        // command.
        g.catch_screen_open = 1;
        g.cooler_view_open = 0;
        g.hooked_species = 50007;
        g.catch_size = 18;
        choose(c.bait_command);
        // Without this check the empty list expected at the end could pass merely because the mark
        // had never been put on.
        ASSERT_EQ(marked(40003, 40013), std::vector<int>{c.bait_command});
        if (c.way == Way::cooler_command) {
            // This way runs inside the message pump with no pass after it, so the command itself
            // has to leave the marks right.
            choose(command::open_cooler);
        } else {
            const int key = c.way == Way::space ? key::space : key::left_shift;
            // The key is let go after its pass, so the next round that uses it begins with a new
            // press.
            kit.set_key(key, true);
            program.run_pass();
            kit.set_key(key, false);
        }
        EXPECT_EQ(g.catch_screen_open, 0) << c.bait_command;
        EXPECT_EQ(g.bait, c.bait_after) << c.bait_command;
        EXPECT_EQ(marked(40003, 40013), c.bait_after == none ? std::vector<int>{} : std::vector<int>{c.bait_command})
            << c.bait_command;
    }
}

TEST_F(Menu, OtherIdsAreIgnoredAndOnlyTheLowSixteenBitsCount) {
    // A copy and not a reference, so that it keeps the values from before the commands.
    const GameGlobals before = g;
    // 40001 and 40048 lie just outside the commands used in these tests, 40002 to 40047; the other
    // two are far off.
    for (const int command : {0, 40001, 40048, 12345}) choose(command);
    EXPECT_EQ(g.atari_frequency, before.atari_frequency);
    EXPECT_EQ(g.bait, before.bait);
    // 40030 fits in sixteen bits, so this makes 105566, whose low sixteen bits are 40030 again.
    choose(0x10000 | 40030);
    EXPECT_EQ(g.atari_frequency, 5);
}

TEST_F(Menu, CloseSavesRecordsAndEndsTheProgram) {
    // run() is called here on a program that has not been started, so it cannot be the fixture's.
    // The separate folder keeps the two programs' records apart.
    TempFolder other;
    RecordingKit closing_kit(other.path());
    Program closing(closing_kit);
    closing.globals.catch_screen_open = 1;
    closing.globals.hooked_species = 50001;
    closing.globals.catch_size = 20;
    closing_kit.choose_menu(40002);
    closing_kit.choose_menu(40030);  // after "閉じる" nothing more runs
    EXPECT_EQ(closing.run(), 0);
    // The close command is taken before the first frame, so nothing is shown, yet the options and
    // the open catch are still saved.
    EXPECT_EQ(closing_kit.frames_presented(), 0);
    EXPECT_TRUE(closing_kit.ended());
    // 3 is the starting frequency; had the second queued command run, the file would hold 5.
    EXPECT_EQ(read_profile_string(other.file("kelvara.ini"), "AtariFrequency", "atari_frequency", ""), "3");
    EXPECT_EQ(other.read("data.kvr").substr(0, 9), "50001\n20\n");
}

TEST_F(Menu, EmptyingTheCoolerAsksFirst) {
    folder.write("data.kvr", "50001\n20\n300\n40\n1.57\n0\n");
    // The answer is lined up before the command, because the question is put while the command
    // runs.
    kit.answer_messages({MessageAnswer::no});
    choose(40046);
    EXPECT_EQ(kit.messages().back().buttons, MessageButtons::yes_no);
    // After No the log must be the same to the last character, not merely still there.
    EXPECT_EQ(folder.read("data.kvr"), "50001\n20\n300\n40\n1.57\n0\n");
    kit.answer_messages({MessageAnswer::yes});
    choose(40046);
    EXPECT_EQ(folder.read("data.kvr"), "");
}

}  // namespace
}  // namespace kelvara
