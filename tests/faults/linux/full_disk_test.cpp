// The disk fills up while the game writes. Wherever the write stops, every catch already in the log
// and the journal stays whole and the settings file is the old one, never part old and part new; the
// player is told that the catch could not be kept; once there is room again the next write is whole.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "app/settings.h"
#include "app/spot_dialog.h"
#include "faults/fault_tools.h"
#include "faults/linux/posix_faults.h"
#include "platform/profile_file.h"
#include "records/catch_log.h"
#include "records/journal.h"
#include "support/recording_kit.h"
#include "support/temp_folder.h"

namespace kelvara {
namespace {

using testing::RecordingKit;
using testing::TempFolder;

// Each stored catch is six lines, so these two take 23 and 22 bytes; a log of both is 45 bytes
// long, and the rooms tried in the first test follow from that.
const std::string rockfish = "50001\n23\n120\n40\n1.57\n0\n";
const std::string bream = "50004\n55\n5\n200\n4.71\n1\n";
constexpr std::string_view cannot_open =
    "釣果データファイル\"data.kvr\"を作成またはオープンできませんでした。";

// Longer than any record of a 10 cm catch in the log: a disk with this much room takes the whole
// record.
constexpr std::size_t record_room = 32;

// Counts what lies directly in the folder. The tests expect 1, the game's own file, so a temporary
// file left by a failed write is noticed.
int files_in(const std::string& folder) {
    int count = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(folder)) ++count;
    return count;
}

TEST(FullDisk, EveryCatchInTheLogStaysWholeWhereverTheDiskFillsUp) {
    struct Case {
        const char* what;
        std::string log;
        std::string whole;  // what of it is whole records
    };
    const Case cases[] = {
        {"a whole log", rockfish + bream, rockfish + bream},
        {"a log ending in a torn record", rockfish + bream + "50002\n3", rockfish + bream},
    };
    for (const Case& c : cases) {
        TempFolder folder;
        RecordingKit kit(folder.path());
        GameGlobals g;
        g.hooked_species = 50011;
        g.catch_size = 10;
        for (std::size_t room = 0; room < c.whole.size() + record_room; ++room) {
            SCOPED_TRACE(std::string(c.what) + ", room for " + std::to_string(room) + " bytes");
            folder.write("data.kvr", c.log);
            const std::size_t told = kit.messages().size();
            {
                testing::FullDisk full(room);
                write_catch_record(kit, g);
            }
            const std::string after = folder.read("data.kvr");
            const testing::StoredLog stored = testing::split_log(after);
            EXPECT_TRUE(stored.torn.empty());
            ASSERT_EQ(after.compare(0, c.whole.size(), c.whole), 0) << after;
            if (after.size() == c.whole.size()) {
                // Not kept: the player is told so.
                ASSERT_EQ(kit.messages().size(), told + 1);
                EXPECT_EQ(kit.messages().back().text, cannot_open);
            } else {
                EXPECT_EQ(kit.messages().size(), told);
                ASSERT_EQ(stored.records.size(), testing::split_log(c.whole).records.size() + 1);
                EXPECT_TRUE(stored.records.back().whole());
            }
            // With room again, the next catch goes in whole after the ones before.
            write_catch_record(kit, g);
            const testing::StoredLog next = testing::split_log(folder.read("data.kvr"));
            EXPECT_TRUE(next.torn.empty());
            EXPECT_EQ(folder.read("data.kvr").compare(0, c.whole.size(), c.whole), 0);
            for (const testing::StoredRecord& record : next.records) EXPECT_TRUE(record.whole());
            EXPECT_EQ(files_in(folder.path()), 1);
        }
    }
}

// The journal's record is appended first, the cooler's after it, each on its own: wherever the disk
// fills up on the journal's, the records before stay as they were and nothing half written follows
// them (a line a crash tore at the end is cut away), the game goes on to the cooler, and the player
// is told; with room again the next catch goes into both whole.
TEST(FullDisk, EveryRecordInTheJournalStaysWholeWhereverTheDiskFillsUp) {
    JournalEntry earlier;
    earlier.when = LocalDateTime{2026, 12, 31, 23, 59, 59};
    earlier.spot = "port.png";
    earlier.catch_code = 50004;
    earlier.size_cm = 55;
    const std::string records = format_journal_record(earlier) + format_journal_record(earlier);
    struct Case {
        const char* what;
        std::string journal;
    };
    const Case cases[] = {
        {"a whole journal", records},
        {"a journal ending in a torn line", records + "1\t2027-01-05 13:0"},
    };
    const LocalDateTime now{2027, 1, 5, 13, 4, 22};
    GameGlobals g;
    g.hooked_species = 50011;
    g.catch_size = 10;
    g.background_name = "sea.jpg";
    const std::string record = format_journal_record(journal_entry_of_catch(g, now));
    for (const Case& c : cases) {
        TempFolder folder;
        RecordingKit kit(folder.path());
        kit.set_date_time(now);
        int rooms_kept = 0;
        for (std::size_t room = 0; room <= records.size() + record.size(); ++room) {
            SCOPED_TRACE(std::string(c.what) + ", room for " + std::to_string(room) + " bytes");
            folder.write("journal.txt", c.journal);
            folder.write("data.kvr", rockfish);
            const std::size_t told = kit.messages().size();
            {
                testing::FullDisk full(room);
                record_catch(kit, g);
            }
            const std::string after = folder.read("journal.txt");
            const bool journal_kept = after != records;
            if (journal_kept) {
                EXPECT_EQ(after, records + record);
            }
            const bool cooler_kept = folder.read("data.kvr") != rockfish;
            if (room >= rockfish.size() + record_room) {
                EXPECT_TRUE(cooler_kept) << "the cooler had room";
            }
            // The player is told once: of the cooler when the catch is in neither file.
            ASSERT_EQ(kit.messages().size(), told + (journal_kept && cooler_kept ? 0 : 1));
            if (!cooler_kept) {
                EXPECT_EQ(kit.messages().back().text, cannot_open);
            } else if (!journal_kept) {
                EXPECT_NE(kit.messages().back().text.find("journal.txt"), std::string::npos);
            }
            rooms_kept += journal_kept;

            // With room again, the next catch goes in whole after the ones before.
            record_catch(kit, g);
            EXPECT_EQ(folder.read("journal.txt"), records + (journal_kept ? record : "") + record);
            EXPECT_EQ(files_in(folder.path()), 2);
        }
        EXPECT_GT(rooms_kept, 0) << c.what << ": the journal never had room enough";
    }
}

TEST(FullDisk, TheSettingsFileIsTheOldOneUntilTheNewOneFitsWhole) {
    // The two depths under [Suishin] are not in the globals set below, so a save has to carry them
    // over from this file.
    const std::string old_settings =
        "; the player's notes\n[AtariFrequency]\natari_frequency=2\n[Option]\nbatelost_flag=1\n"
        "[Suishin]\nsea.jpg=7.3\nport.png=12.5\n";
    GameGlobals g;
    g.atari_frequency = 5;
    g.hit_probability = 2;
    g.batelost_flag = 0;
    g.indicator_flag = 0;
    g.sound_flag = 0;
    g.background_name = "reef.bmp";
    g.time_mode = 200006;
    g.auto_cycle_tick = 4321;
    // A missing key reads as the empty default and matches no value here, so a file cut short
    // between keys is not taken for the new one.
    const auto is_new = [](const std::string& file) {
        const std::pair<const char*, const char*> keys[] = {
            {"AtariFrequency", "atari_frequency"}, {"HitProbability", "hit_probability"},
            {"Option", "batelost_flag"},           {"Option", "indicator_flag"},
            {"Option", "sound_flag"},              {"FishingPoint", "background"},
            {"FishingPoint", "background_effect"}, {"FishingPoint", "background_time"},
        };
        const char* values[] = {"5", "2", "0", "0", "0", "reef.bmp", "200006", "4321"};
        for (std::size_t i = 0; i < std::size(keys); ++i)
            if (read_profile_string(file, keys[i].first, keys[i].second, "") != values[i]) return false;
        return read_profile_string(file, "Suishin", "sea.jpg", "") == "7.3" &&
               read_profile_string(file, "Suishin", "port.png", "") == "12.5";
    };
    TempFolder folder;
    RecordingKit kit(folder.path());
    bool saved = false;
    for (std::size_t room = 0; !saved; room += 5) {
        ASSERT_LT(room, 4096u) << "the settings never fitted";
        SCOPED_TRACE("room for " + std::to_string(room) + " bytes");
        folder.write("kelvara.ini", old_settings);
        {
            testing::FullDisk full(room);
            save_settings(kit, g);
        }
        const std::string after = folder.read("kelvara.ini");
        // Any change at all counts as saved, so a file cut short or mixed ends the loop and then
        // fails is_new.
        saved = after != old_settings;
        if (saved) {
            EXPECT_TRUE(is_new(folder.file("kelvara.ini"))) << after;
        }
        EXPECT_EQ(files_in(folder.path()), 1);  // nothing half written left beside it
    }
}

TEST(FullDisk, ANewSpotKeepsItsDepthForTheRunWhenItCannotBeStored) {
    const std::string old_settings = "[Suishin]\nsea.jpg=7.3\n";
    TempFolder folder;
    folder.write("kelvara.ini", old_settings);
    RecordingKit kit(folder.path());
    GameGlobals g;
    g.background_name = "reef.bmp";
    kit.script_draws({{15, 9}, {9, 4}});
    {
        // The old file is 22 bytes, so 26 are allowed: too few for the added line reef.bmp=9.4,
        // which takes 13 with its line end.
        testing::FullDisk full(old_settings.size() + 4);
        assign_water_depth(kit, g);
    }
    EXPECT_DOUBLE_EQ(g.water_depth, 9.4);
    EXPECT_EQ(folder.read("kelvara.ini"), old_settings);
    EXPECT_EQ(files_in(folder.path()), 1);
}

}  // namespace
}  // namespace kelvara
