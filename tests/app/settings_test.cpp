// The options kept across runs: read at start-up with their menu marks, written at the end.

#include "app/settings.h"

#include <gtest/gtest.h>

#include "app/program.h"
#include "app/resources.h"
#include "platform/profile_file.h"
#include "support/recording_kit.h"
#include "support/temp_folder.h"

namespace kelvara {
namespace {

using testing::RecordingKit;
using testing::TempFolder;

// Runs a program on a temporary folder so that a test can look at the globals, the menu marks and
// the settings file together. The kit and the program are null until start() is called. The
// program refers to the kit, so the kit is declared first and destroyed after it.
class Settings : public ::testing::Test {
protected:
    TempFolder folder;
    std::unique_ptr<RecordingKit> kit;
    std::unique_ptr<Program> program;

    // An empty text writes no file at all, which is the case of a first run. The file has to be
    // there before start(), because the options are read during that call.
    void start(const std::string& ini = "") {
        if (!ini.empty()) folder.write("kelvara.ini", ini);
        kit = std::make_unique<RecordingKit>(folder.path());
        program = std::make_unique<Program>(*kit);
        ASSERT_EQ(program->start(), 0);
    }
    // Both ends of the range are included, and the commands come back in rising order, ready to
    // compare with a list.
    std::vector<int> marked(int first, int last) const {
        std::vector<int> on;
        for (int command = first; command <= last; ++command)
            if (kit->menu_checked(command)) on.push_back(command);
        return on;
    }
    // Reads the file and not the globals, so it shows what a later run would find. The fallback
    // text tells a key that was not written from one with a value.
    std::string saved(std::string_view section, std::string_view key) const {
        return read_profile_string(folder.file("kelvara.ini"), section, key, "<missing>");
    }
};

TEST_F(Settings, NoFileGivesTheDefaultsAndTheEndWritesAllEightKeys) {
    start();
    const GameGlobals& g = program->globals;
    EXPECT_EQ(g.atari_frequency, 3);
    EXPECT_EQ(g.hit_probability, 0);
    EXPECT_EQ(g.batelost_flag, 1);
    EXPECT_EQ(g.indicator_flag, 1);
    EXPECT_EQ(g.sound_flag, 1);
    EXPECT_EQ(g.time_mode, 0);
    EXPECT_EQ(g.background_name, "sea.jpg");
    // These six commands mark a chosen time of day; with time_mode at 0 none of them is marked.
    EXPECT_TRUE(marked(40039, 40044).empty());
    save_settings(*kit, g);
    EXPECT_EQ(saved("AtariFrequency", "atari_frequency"), "3");
    EXPECT_EQ(saved("HitProbability", "hit_probability"), "0");
    EXPECT_EQ(saved("Option", "batelost_flag"), "1");
    EXPECT_EQ(saved("Option", "indicator_flag"), "1");
    EXPECT_EQ(saved("Option", "sound_flag"), "1");
    EXPECT_EQ(saved("FishingPoint", "background"), "sea.jpg");
    // time_mode is stored under the key background_effect, while background_time goes with
    // auto_cycle_tick.
    EXPECT_EQ(saved("FishingPoint", "background_effect"), "0");
    EXPECT_EQ(saved("FishingPoint", "background_time"), "0");
}

TEST_F(Settings, ValuesAndTheirMarks) {
    struct Case {
        std::string ini;
        int frequency, hit, batelost, indicator, time_mode, cycle;
        std::vector<int> marks;  // of 40026..40044
    };
    // A frequency of 5 marks 40025 + 5 = 40030 and a hit probability of -2 marks 40035 - 2 =
    // 40033; values out of range fall back to 3 and 0. Mark 40031 follows indicator_flag and 40032
    // follows batelost_flag, as the last row shows. Time modes 200003 to 200006 mark 40041 to
    // 40044, and 200007 counts as 0. The stored 5000 is taken up with 200006 but dropped with
    // 200005.
    const Case cases[] = {
        {"[AtariFrequency]\natari_frequency=5\n", 5, 0, 1, 1, 0, 0, {40030, 40031, 40032, 40035}},
        {"[AtariFrequency]\natari_frequency=9\n", 3, 0, 1, 1, 0, 0, {40028, 40031, 40032, 40035}},
        {"[HitProbability]\nhit_probability=-2\n", 3, -2, 1, 1, 0, 0, {40028, 40031, 40032, 40033}},
        {"[HitProbability]\nhit_probability=3\n", 3, 0, 1, 1, 0, 0, {40028, 40031, 40032, 40035}},
        {"[Option]\nbatelost_flag=yes\nindicator_flag=0\n", 3, 0, 0, 0, 0, 0, {40028, 40035}},
        {"[Option]\nbatelost_flag=2\n", 3, 0, 1, 1, 0, 0, {40028, 40031, 40032, 40035}},
        {"[FishingPoint]\nbackground_effect=200003\n", 3, 0, 1, 1, 200003, 0, {40028, 40031, 40032, 40035, 40041}},
        {"[FishingPoint]\nbackground_effect=200006\n", 3, 0, 1, 1, 200006, 0, {40028, 40031, 40032, 40035, 40044}},
        {"[FishingPoint]\nbackground_effect=200006\nbackground_time=5000\n", 3, 0, 1, 1, 200006, 5000,
         {40028, 40031, 40032, 40035, 40044}},
        {"[FishingPoint]\nbackground_effect=200005\nbackground_time=5000\n", 3, 0, 1, 1, 200005, 0,
         {40028, 40031, 40032, 40035, 40043}},
        {"[FishingPoint]\nbackground_effect=200007\n", 3, 0, 1, 1, 0, 0, {40028, 40031, 40032, 40035}},
        // Written by the Windows program: CR LF line ends and a byte-order mark read the same.
        {"\xEF\xBB\xBF[AtariFrequency]\r\natari_frequency=1\r\n[Option]\r\nindicator_flag=0\r\n", 1, 0, 1, 0, 0, 0,
         {40026, 40032, 40035}},
    };
    for (const auto& c : cases) {
        // Start-up writes to the settings file, so a shared folder would carry one case's file
        // into the next.
        TempFolder fresh;
        fresh.write("kelvara.ini", c.ini);
        RecordingKit k(fresh.path());
        Program p(k);
        ASSERT_EQ(p.start(), 0);
        const GameGlobals& g = p.globals;
        EXPECT_EQ(g.atari_frequency, c.frequency) << c.ini;
        EXPECT_EQ(g.hit_probability, c.hit) << c.ini;
        EXPECT_EQ(g.batelost_flag, c.batelost) << c.ini;
        EXPECT_EQ(g.indicator_flag, c.indicator) << c.ini;
        EXPECT_EQ(g.time_mode, c.time_mode) << c.ini;
        EXPECT_EQ(g.auto_cycle_tick, c.cycle) << c.ini;
        // The marks are collected by hand because marked() looks at the fixture's kit, which this
        // test does not start.
        std::vector<int> on;
        for (int command = 40026; command <= 40044; ++command)
            if (k.menu_checked(command)) on.push_back(command);
        EXPECT_EQ(on, c.marks) << c.ini;
    }
}

// The text is read as a leading whole number, so 00, -0 and 0.5 all give zero and turn the sound
// off. Text with no number, such as off or +-0, leaves it on. This differs from batelost_flag,
// where yes reads as 0 and turns the option off.
TEST_F(Settings, OnlyAWrittenZeroTurnsTheSoundOff) {
    const std::pair<std::string, int> cases[] = {
        {"", 1},           {"sound_flag=1\n", 1}, {"sound_flag=0\n", 0},   {"sound_flag= 0\n", 0},
        {"sound_flag=00\n", 0}, {"sound_flag=-0\n", 0}, {"sound_flag=2\n", 1}, {"sound_flag=-1\n", 1},
        {"sound_flag=off\n", 1}, {"sound_flag=\n", 1},  {"sound_flag=+-0\n", 1}, {"sound_flag=0.5\n", 0},
    };
    for (const auto& [line, flag] : cases) {
        TempFolder fresh;
        // The first case adds no line, so the section is there but the key is missing.
        fresh.write("kelvara.ini", "[Option]\n" + line);
        RecordingKit k(fresh.path());
        Program p(k);
        ASSERT_EQ(p.start(), 0);
        EXPECT_EQ(p.globals.sound_flag, flag) << line;
        EXPECT_EQ(k.menu_checked(command::sound_effects), flag == 1) << line;
        // Saved as the plain number, with the other options in one write.
        save_settings(k, p.globals);
        // The flag is written, not the text that was read: 00 comes back as 0, and 2 comes back as
        // 1.
        EXPECT_EQ(read_profile_string(fresh.file("kelvara.ini"), "Option", "sound_flag", ""), std::to_string(flag));
        EXPECT_EQ(read_profile_string(fresh.file("kelvara.ini"), "Option", "indicator_flag", ""), "1");
    }
}

TEST_F(Settings, SavingKeepsTheDepthsAndOtherLines) {
    start("; my notes\n[Suishin]\nsea.jpg=7.3\nport.png=12.5\n");
    program->globals.atari_frequency = 5;
    program->globals.time_mode = 200004;
    save_settings(*kit, program->globals);
    const std::string ini = folder.read("kelvara.ini");
    // Position 0 means that the comment and both depths still open the file byte for byte, with
    // the new sections somewhere after them.
    EXPECT_EQ(ini.find("; my notes\n[Suishin]\nsea.jpg=7.3\nport.png=12.5\n"), 0u);
    EXPECT_EQ(saved("AtariFrequency", "atari_frequency"), "5");
    EXPECT_EQ(saved("FishingPoint", "background_effect"), "200004");
}

// The folder must not exist for this to work. Start-up still succeeds, and the failed save is
// silent: no message is shown and the options in memory stay as they were.
TEST_F(Settings, AFileThatCannotBeWrittenChangesNothing) {
    RecordingKit k("/nonexistent-kelvara-folder");
    Program p(k);
    ASSERT_EQ(p.start(), 0);
    const int frequency = p.globals.atari_frequency;
    save_settings(k, p.globals);
    EXPECT_EQ(p.globals.atari_frequency, frequency);
    EXPECT_TRUE(k.messages().empty());
}

}  // namespace
}  // namespace kelvara
