// Entries of the fishing-spot folder that are no picture file of sane size, each machine's own
// (hostile_entries.h): on Linux a FIFO, a folder named like a picture, links to endless devices or to
// a FIFO, a sparse file of gigabytes behind a real picture header, a dangling link, a file nobody may
// read. None may hold the game still or eat its memory: the list does not offer them, and starting
// with one or choosing one that turned hostile after the list was filled leaves the scene without a
// picture and the game going on.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "app/program.h"
#include "app/resources.h"
#include "faults/fault_tools.h"
#include "faults/hostile_entries.h"
#include "platform/headless_kit.h"
#include "platform/profile_file.h"
#include "support/recording_kit.h"
#include "support/temp_folder.h"

namespace kelvara {
namespace {

using testing::RecordingKit;
using testing::TempFolder;

using testing::HostileEntry;
using testing::HostileHold;

// Puts the hostile entry at background/<name>, replacing whatever is there.
HostileHold make_hostile(const TempFolder& folder, const HostileEntry& entry) {
    const std::string path = folder.file(std::string("background/") + entry.name);
    std::filesystem::remove_all(path);
    return entry.make(folder.path(), path);
}

void write_spots(const TempFolder& folder) {
    folder.write("background/sea.png", testing::plain_png(800, 750));
    folder.write("background/port.jpg", testing::stretched_jpeg(800, 750));
}

TEST(HostileSpots, TheListOffersOnlyWhatCanBeOpenedAsAPicture) {
    TempFolder folder;
    write_spots(folder);
    const std::vector<HostileEntry> entries = testing::hostile_entries();
    std::vector<HostileHold> held;
    for (const HostileEntry& entry : entries) held.push_back(make_hostile(folder, entry));
    RecordingKit kit(folder.path());
    Program program(kit);
    ASSERT_EQ(program.start(), 0);
    const testing::Watchdog watchdog("filling the spot list");
    kit.choose_menu(command::change_spot);
    kit.pump_messages();

    std::vector<std::string> offered = {"port.jpg", "sea.png"};
    for (const HostileEntry& entry : entries)
        if (!entry.unusable) offered.push_back(entry.name);
    std::sort(offered.begin(), offered.end());
    EXPECT_EQ(kit.spot_list(), offered);
}

TEST(HostileSpots, AFolderWithNothingUsableKeepsTheListAsItWas) {
    TempFolder folder;
    write_spots(folder);
    RecordingKit kit(folder.path());
    Program program(kit);
    ASSERT_EQ(program.start(), 0);
    kit.choose_menu(command::change_spot);
    kit.pump_messages();
    const std::vector<std::string> before = kit.spot_list();

    std::filesystem::remove(folder.file("background/sea.png"));
    std::filesystem::remove(folder.file("background/port.jpg"));
    const std::vector<HostileEntry> entries = testing::hostile_entries();
    const HostileHold first = make_hostile(folder, entries[0]);
    const HostileHold second = make_hostile(folder, entries[1]);
    kit.choose_menu(command::change_spot);
    kit.pump_messages();
    EXPECT_EQ(kit.spot_list(), before);
}

// The real picture loading: each hostile entry as the spot of the settings file at start-up, and
// chosen in the dialog after it turned hostile once the list had been filled with it as a picture.
TEST(HostileSpots, StartingWithOrChoosingOneGivesNoPictureAndTheGameGoesOn) {
    for (const HostileEntry& entry : testing::hostile_entries()) {
        if (!entry.unusable) continue;
        SCOPED_TRACE(entry.name);
        const testing::Watchdog watchdog(std::string("loading the spot ") + entry.name);
        {
            TempFolder folder;
            write_spots(folder);
            const HostileHold held = make_hostile(folder, entry);
            folder.write("kelvara.ini", std::string("[FishingPoint]\nbackground=") + entry.name + "\n");
            HeadlessKit kit(folder.path());
            Program program(kit);
            ASSERT_EQ(program.start(), 0);
            EXPECT_EQ(program.globals.background_image, no_image);
            EXPECT_EQ(program.globals.background_name, entry.name);
            EXPECT_GE(program.globals.water_depth, 2.0);
            for (int pass = 0; pass < 3; ++pass) EXPECT_EQ(program.run_pass(), PassEnd::go_on);
            EXPECT_NE(read_profile_string(folder.file("kelvara.ini"), "Suishin", entry.name, ""), "");
        }
        {
            TempFolder folder;
            write_spots(folder);
            folder.write(std::string("background/") + entry.name, testing::plain_png(800, 750));
            HeadlessKit kit(folder.path());
            Program program(kit);
            ASSERT_EQ(program.start(), 0);
            kit.choose_menu(command::change_spot);
            kit.pump_messages();
            const auto& list = kit.spot_list();
            const auto row = std::find(list.begin(), list.end(), entry.name);
            ASSERT_NE(row, list.end());

            const HostileHold held = make_hostile(folder, entry);
            kit.select_spot_row(static_cast<int>(row - list.begin()));
            kit.press_dialog_button(dialog_apply);
            kit.pump_messages();
            EXPECT_FALSE(kit.spot_dialog_shown());
            EXPECT_EQ(program.globals.background_name, entry.name);
            EXPECT_EQ(program.globals.background_image, no_image);
            EXPECT_EQ(program.globals.spot_changed, 1);
            for (int pass = 0; pass < 3; ++pass) EXPECT_EQ(program.run_pass(), PassEnd::go_on);
            EXPECT_TRUE(kit.messages().empty());
        }
    }
}

// Names a player's file manager allows but the settings file's lines make awkward: a spot chosen again
// and again keeps one depth entry and its depth, and the settings file does not grow.
TEST(HostileSpots, OddFileNamesKeepOneDepthEntryEach) {
    std::vector<std::string> names = {
        " leading space.png", "#hash.png", "港　全角の空白.png", std::string(123, 'x') + ".png",
        "[bracket].png", ";semicolon.png", " [1].png",
    };
    for (const std::string& name : testing::odd_file_names_of_this_machine()) names.push_back(name);
    for (const std::string& name : names) {
        SCOPED_TRACE(name);
        TempFolder folder;
        folder.write("background/" + name, testing::plain_png(8, 8));
        RecordingKit kit(folder.path());
        Program program(kit);
        ASSERT_EQ(program.start(), 0);
        std::vector<double> depths;
        std::size_t settings_size = 0;
        for (int choice = 0; choice < 3; ++choice) {
            kit.choose_menu(command::change_spot);
            kit.pump_messages();
            ASSERT_EQ(kit.spot_list(), std::vector<std::string>{name});
            kit.select_spot_row(0);
            kit.press_dialog_button(dialog_apply);
            kit.pump_messages();
            EXPECT_EQ(program.globals.background_name, name);
            depths.push_back(program.globals.water_depth);
            const std::size_t size = folder.read("kelvara.ini").size();
            if (choice > 0) {
                EXPECT_EQ(size, settings_size) << "choice " << choice;
            }
            settings_size = size;
        }
        EXPECT_EQ(depths[1], depths[0]);
        EXPECT_EQ(depths[2], depths[0]);
        EXPECT_TRUE(kit.messages().empty());
    }
}

}  // namespace
}  // namespace kelvara
