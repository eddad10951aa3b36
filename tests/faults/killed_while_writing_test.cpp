// The game killed at any moment while it writes. A writer process keeps catches and saves the
// settings and the depth of new spots in a loop, with the game's own writers, and tells the test each
// write they reported done; the test kills it at a random moment (from a fixed seed), checks both
// files, and starts the next writer on them. After every kill the records kept before are unchanged,
// each new one is whole and the catch it should be (only the last may be torn: the next writer cuts
// it back, or gives it its last line end when that is all it lacks), every catch reported kept is
// there, and the settings file reads as one whole save, never part of two, never missing once
// written, with every spot's depth reported stored. Each machine starts and kills the writers its
// own way (writer_processes.h).
//
// KELVARA_KILLS sets how many kills to survive (200 by default, 60 under the sanitizers).

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "app/program.h"
#include "faults/fault_tools.h"
#include "faults/killed_writer.h"
#include "faults/writer_processes.h"
#include "platform/leading_number.h"
#include "platform/profile_file.h"
#include "records/catch_log.h"
#include "support/recording_kit.h"

namespace kelvara {
namespace {

using testing::Reported;
using testing::WriterEnd;
using testing::settings_of;
using testing::size_of;
using testing::species_of;

// A few hundred kills; fewer under AddressSanitizer, where making and ending each process costs
// many times more, and which is there to check the writers' memory use more than their timing.
#if defined(__SANITIZE_ADDRESS__)
constexpr int default_kills = 60;
#else
constexpr int default_kills = 200;
#endif

// The "[Suishin]" entries of a settings file.
std::map<std::string, std::string> depths_in(const std::string& settings) {
    std::map<std::string, std::string> depths;
    bool in_depths = false;
    for (const std::string& line : testing::lines_of(settings)) {
        if (!line.empty() && line.front() == '[') {
            in_depths = line == "[Suishin]";
        } else if (const auto eq = line.find('='); in_depths && eq != std::string::npos) {
            depths[line.substr(0, eq)] = line.substr(eq + 1);
        }
    }
    return depths;
}

// The save whose options the file holds, or −1 when they are not all of one save.
int save_in(const std::string& file) {
    const int n = leading_int(read_profile_string(file, "FishingPoint", "background_time", "x"));
    GameGlobals expected;
    settings_of(n, expected);
    const std::pair<const char*, const char*> keys[] = {
        {"AtariFrequency", "atari_frequency"}, {"HitProbability", "hit_probability"},
        {"Option", "batelost_flag"},           {"Option", "indicator_flag"},
        {"Option", "sound_flag"},              {"FishingPoint", "background"},
        {"FishingPoint", "background_effect"},
    };
    const std::string values[] = {
        std::to_string(expected.atari_frequency), std::to_string(expected.hit_probability),
        std::to_string(expected.batelost_flag),   std::to_string(expected.indicator_flag),
        std::to_string(expected.sound_flag),      expected.background_name,
        std::to_string(expected.time_mode),
    };
    for (std::size_t i = 0; i < std::size(keys); ++i)
        if (read_profile_string(file, keys[i].first, keys[i].second, "<missing>") != values[i]) return -1;
    return n;
}

int kills_to_survive() {
    const char* asked = std::getenv("KELVARA_KILLS");
    const int kills = asked ? std::atoi(asked) : default_kills;
    return kills > 0 ? kills : default_kills;
}

TEST(KilledWhileWriting, NothingReportedWrittenIsLostAndNothingIsTorn) {
    if (const auto why = testing::writers_cannot_start()) GTEST_SKIP() << *why;
    const testing::WritersFolder folder;
    const std::string log_file = folder.file("data.kvr"), settings_file = folder.file("kelvara.ini");
    Reported reported;

    // A round of writes takes well under a millisecond to a few milliseconds (each write is synced),
    // many times more under the sanitizers, and a new process's first round takes longest: a writer
    // left alone for three rounds tells how long they take, and the kills then fall anywhere in that
    // first part of each writer's life (in a few milliseconds at least: a busy machine may not run
    // the writer at once).
    constexpr int timed_rounds = 3;
    const WriterEnd timed = testing::run_writer(folder.path(), 1, timed_rounds, {}, reported);
    ASSERT_EQ(timed.how, WriterEnd::done) << timed.status;
    ASSERT_EQ(reported.catches.size(), static_cast<std::size_t>(timed_rounds));
    const int longest_life_us = std::clamp(reported.rounds_us, 5000, 200000);

    constexpr unsigned seed = 20240611;
    std::mt19937 random(seed);
    int torn_seen = 0, unended_seen = 0;
    // The log's whole records seen so far: from then on they never change, whatever is killed.
    std::string whole_records = testing::read_file(log_file);
    int records = static_cast<int>(testing::split_log(whole_records).records.size());
    ASSERT_EQ(records, timed_rounds);
    const int kills = kills_to_survive();
    for (int kill = 0; kill < kills; ++kill) {
        SCOPED_TRACE("kill " + std::to_string(kill) + " of the moments drawn from seed " + std::to_string(seed));
        const std::chrono::microseconds life(std::uniform_int_distribution<int>(0, longest_life_us)(random));
        const WriterEnd end = testing::run_writer(folder.path(), records + 1, -1, life, reported);
        ASSERT_EQ(end.how, WriterEnd::killed) << "the writer stopped by itself (" << end.status << ")";

        // The log: the records before as they were, then new whole records in the order kept, then
        // at most one torn one.
        const std::string log = testing::read_file(log_file);
        ASSERT_EQ(log.compare(0, whole_records.size(), whole_records), 0) << "a record kept before has changed";
        std::size_t from = whole_records.size();
        // A record cut short only by its last line end is whole; the next writer adds the line end.
        if (from > 0 && whole_records.back() != '\n' && from < log.size() && log[from] == '\n') ++from;
        const testing::StoredLog added = testing::split_log(std::string_view(log).substr(from));
        for (const testing::StoredRecord& record : added.records) {
            const int n = ++records;
            ASSERT_TRUE(record.whole()) << "record " << n << " is torn or shifted";
            ASSERT_EQ(record.lines[0], std::to_string(species_of(n))) << "record " << n << " is another catch";
            ASSERT_EQ(record.size_cm(), size_of(n)) << "record " << n << " is another catch";
        }
        whole_records = log.substr(0, from + added.whole_bytes);
        EXPECT_LT(added.torn.size(), 6u);
        torn_seen += !added.torn.empty();
        unended_seen += !whole_records.empty() && whole_records.back() != '\n';
        if (!reported.catches.empty()) {
            ASSERT_GE(records, *reported.catches.rbegin())
                << "catch " << *reported.catches.rbegin() << " was reported kept but is gone";
        }

        // The settings: one whole save, at least the last one reported, with every depth reported.
        ASSERT_TRUE(std::filesystem::is_regular_file(settings_file)) << "the settings file is gone";
        const int save = save_in(settings_file);
        ASSERT_GE(save, reported.last_save) << "the settings are torn or older than the last save reported";
        const auto stored = depths_in(testing::read_file(settings_file));
        for (const auto& [spot, depth] : reported.depths) {
            const auto found = stored.find(spot);
            ASSERT_NE(found, stored.end()) << "the depth of " << spot << " is gone";
            EXPECT_DOUBLE_EQ(leading_double(found->second), depth) << spot;
        }
    }
    // A last catch, kept normally, goes in whole after everything before it.
    testing::WriterKit kit(folder.path());
    GameGlobals g;
    g.hooked_species = 50001;
    g.catch_size = 20;
    write_catch_record(kit, g);
    EXPECT_EQ(kit.messages_shown(), 0);
    const testing::StoredLog log = testing::split_log(testing::read_file(log_file));
    EXPECT_TRUE(log.torn.empty());
    for (const testing::StoredRecord& record : log.records) EXPECT_TRUE(record.whole());

    // What a writer killed between naming its new settings file and the rename left behind is gone
    // once the game starts again.
    const auto left_beside = [&] {
        int files = 0;
        for (const auto& entry : std::filesystem::directory_iterator(folder.path()))
            files += entry.path().filename().string().rfind("kelvara.ini.", 0) == 0;
        return files;
    };
    const int left_by_kills = left_beside();
    {
        testing::RecordingKit restarted(folder.path());
        Program program(restarted);
        ASSERT_EQ(program.start(), 0);
    }
    EXPECT_EQ(left_beside(), 0) << "of " << left_by_kills << " left by the kills";
    std::cout << "[          ] " << kills << " kills within " << longest_life_us << " us of a writer's start, "
              << reported.catches.size() << " catches and " << reported.depths.size()
              << " spot depths reported written, " << torn_seen << " torn records cut back and " << unended_seen
              << " records given their last line end by the next writer, " << left_by_kills
              << " temporary files left and removed at the next start\n";
}

}  // namespace
}  // namespace kelvara
