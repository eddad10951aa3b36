// The game killed at any moment while it writes. A writer process keeps catches as the catch screen
// does (record_catch: the journal's record, then the cooler's), saves the settings and stores the
// depth of new spots in a loop, with the game's own writers, and tells the test each write they
// reported done; the test kills it at a random moment (from a fixed seed), checks the files, and
// starts the next writer on them. After every kill the records kept before are unchanged, each new
// one is whole and the catch it should be (only the last may be torn: the next writer cuts it back,
// or gives it its last line end when that is all it lacks), every catch reported kept is there, and
// the settings file reads as one whole save, never part of two, never missing once written, with
// every spot's depth reported stored. The journal holds every catch once, in the order kept, each
// line a record that reads but for a last one a kill cut short; the cooler's records are the
// journal's catches but the junk, in the same order, and lack at most the journal's last catch of a
// writer killed between the two writes, never one reported kept. Each machine starts and kills the
// writers its own way (writer_processes.h).
//
// KELVARA_KILLS sets how many kills to survive (200 by default, 60 under the sanitizers).

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <optional>
#include <random>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "app/program.h"
#include "faults/fault_tools.h"
#include "faults/killed_writer.h"
#include "faults/writer_processes.h"
#include "platform/leading_number.h"
#include "platform/profile_file.h"
#include "records/catch_log.h"
#include "records/journal.h"
#include "support/recording_kit.h"

namespace kelvara {
namespace {

using testing::Reported;
using testing::WriterEnd;
using testing::catch_number_of;
using testing::journal_entry_of;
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

// The journal's lines as stored: each line that has its line end, read as the game reads a record,
// and the bytes after the last line end (a write a kill cut short).
struct StoredJournal {
    std::vector<std::optional<JournalEntry>> lines;  // nothing for a line that does not read
    std::string torn;
    std::size_t whole_bytes = 0;  // where the last line end is
};

StoredJournal split_journal(std::string_view text) {
    StoredJournal stored;
    for (std::size_t end; (end = text.find('\n', stored.whole_bytes)) != std::string_view::npos;) {
        stored.lines.push_back(
            parse_journal_record(text.substr(stored.whole_bytes, end - stored.whole_bytes)));
        stored.whole_bytes = end + 1;
    }
    stored.torn = text.substr(stored.whole_bytes);
    return stored;
}

// Whether `torn` is the first part of catch n's journal record, kept at whatever moment: the only
// record a kill may cut short is the one being written.
bool starts_record_of(std::string_view torn, int n) {
    JournalEntry entry = journal_entry_of(n);
    entry.when = LocalDateTime{2000, 1, 1, 0, 0, 0};
    const std::string record = format_journal_record(entry);
    // "1\t" and then the moment, 19 characters, which only the writer knew.
    constexpr std::size_t when_from = 2, when_to = when_from + 19;
    if (torn.size() >= record.size()) return false;
    for (std::size_t i = 0; i < torn.size(); ++i)
        if ((i < when_from || i >= when_to) && torn[i] != record[i]) return false;
    return true;
}

// What the journal and the cooler held at the last check. From then on it never changes, whatever
// is killed; check() reads what was added since and takes it in.
class KeptSoFar {
  public:
    explicit KeptSoFar(const testing::WritersFolder& folder)
        : journal_file_(folder.file("journal.txt")), log_file_(folder.file("data.kvr")) {}

    // Checks both files after a writer ended (`killed` or by itself) and the catches `reported`.
    void check(const Reported& reported, bool killed) {
        std::vector<int> fish;  // the catches new in the journal that the cooler keeps
        check_journal(fish);
        if (::testing::Test::HasFatalFailure()) return;
        check_log(fish, killed);
        if (::testing::Test::HasFatalFailure() || reported.catches.empty()) return;
        // The catches are reported in the order kept: the newest reported is the one that could be
        // missing.
        const int newest = *reported.catches.rbegin();
        ASSERT_LE(newest, journal_last)
            << "catch " << newest << " was reported kept but the journal lacks it";
        if (!is_junk(species_of(newest))) {
            ASSERT_TRUE(newest <= cooler_last && !cooler_lacks.contains(newest))
                << "catch " << newest << " was reported kept but is gone from the cooler";
        }
    }

    int journal_last = 0;        // the journal holds catches 1..journal_last
    int cooler_last = 0;         // the catch of the cooler's last record
    int records = 0;             // the cooler's records
    std::set<int> cooler_lacks;  // the catches in the journal that the cooler never got
    int torn_seen = 0, unended_seen = 0, journal_torn_seen = 0;

  private:
    // The journal: the lines before as they were, then one record for each catch in the order kept,
    // none twice and none missing, every one with its line end readable; at most the next catch's
    // record after them, cut short.
    void check_journal(std::vector<int>& fish) {
        const std::string journal = testing::read_file(journal_file_);
        ASSERT_EQ(journal.compare(0, whole_journal_.size(), whole_journal_), 0)
            << "a journal record kept before has changed";
        const StoredJournal added = split_journal(std::string_view(journal).substr(whole_journal_.size()));
        for (const std::optional<JournalEntry>& line : added.lines) {
            const int expected = journal_last + 1;
            ASSERT_TRUE(line.has_value())
                << "the journal's record for catch " << expected << " does not read";
            JournalEntry entry = *line;
            const int n = catch_number_of(entry);
            ASSERT_FALSE(n > 0 && n < expected) << "catch " << n << " is in the journal twice";
            ASSERT_EQ(n, expected) << "the journal lacks catch " << expected;
            ASSERT_TRUE(entry.when.has_value()) << "catch " << n << " has no moment in the journal";
            entry.when.reset();
            ASSERT_TRUE(entry == journal_entry_of(n))
                << "the journal's record for catch " << n
                << " is another catch: " << format_journal_record(entry) << "instead of "
                << format_journal_record(journal_entry_of(n));
            journal_last = n;
            if (!is_junk(entry.catch_code)) fish.push_back(n);
        }
        if (!added.torn.empty()) {
            ++journal_torn_seen;
            ASSERT_TRUE(starts_record_of(added.torn, journal_last + 1))
                << "the journal ends in a line that is not the next catch's record cut short: " << added.torn;
        }
        whole_journal_ = journal.substr(0, whole_journal_.size() + added.whole_bytes);
    }

    // The log: the records before as they were, then new whole records, the journal's new catches
    // but the junk in the same order (lacking at most the journal's last, whose writer was killed
    // before its cooler's record went in whole), then at most one torn one.
    void check_log(const std::vector<int>& fish, bool killed) {
        const std::string log = testing::read_file(log_file_);
        ASSERT_EQ(log.compare(0, whole_records_.size(), whole_records_), 0)
            << "a record kept before has changed";
        std::size_t from = whole_records_.size();
        // A record cut short only by its last line end is whole; the next writer adds the line end.
        if (from > 0 && whole_records_.back() != '\n' && from < log.size() && log[from] == '\n') ++from;
        const testing::StoredLog added = testing::split_log(std::string_view(log).substr(from));
        ASSERT_LE(added.records.size(), fish.size()) << "the cooler has a catch the journal lacks";
        for (std::size_t i = 0; i < added.records.size(); ++i) {
            const testing::StoredRecord& record = added.records[i];
            const int n = ++records, kept = fish[i];
            ASSERT_TRUE(record.whole()) << "record " << n << " is torn or shifted";
            ASSERT_EQ(record.lines[0], std::to_string(species_of(kept)))
                << "record " << n << " is not catch " << kept;
            ASSERT_EQ(record.size_cm(), size_of(kept)) << "record " << n << " is not catch " << kept;
            cooler_last = kept;
        }
        if (added.records.size() < fish.size()) {
            ASSERT_TRUE(killed) << "catch " << fish.back() << " is not in the cooler, and nothing was killed";
            ASSERT_EQ(added.records.size() + 1, fish.size())
                << "the cooler lacks catch " << fish[added.records.size()] << " and more after it";
            ASSERT_EQ(fish.back(), journal_last)
                << "the cooler lacks catch " << fish.back() << ", which is not the journal's last";
            cooler_lacks.insert(fish.back());
        }
        whole_records_ = log.substr(0, from + added.whole_bytes);
        EXPECT_LT(added.torn.size(), 6u);
        torn_seen += !added.torn.empty();
        unended_seen += !whole_records_.empty() && whole_records_.back() != '\n';
    }

    std::string journal_file_, log_file_;
    std::string whole_journal_;  // the journal up to its last line end
    std::string whole_records_;  // the log's whole records
};

TEST(KilledWhileWriting, NothingReportedWrittenIsLostAndNothingIsTorn) {
    if (const auto why = testing::writers_cannot_start()) GTEST_SKIP() << *why;
    const testing::WritersFolder folder;
    const std::string settings_file = folder.file("kelvara.ini");
    Reported reported;
    KeptSoFar kept(folder);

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
    ASSERT_NO_FATAL_FAILURE(kept.check(reported, false));
    ASSERT_EQ(kept.journal_last, timed_rounds);

    constexpr unsigned seed = 20240611;
    std::mt19937 random(seed);
    const int kills = kills_to_survive();
    for (int kill = 0; kill < kills; ++kill) {
        SCOPED_TRACE("kill " + std::to_string(kill) + " of the moments drawn from seed " + std::to_string(seed));
        const std::chrono::microseconds life(std::uniform_int_distribution<int>(0, longest_life_us)(random));
        const WriterEnd end = testing::run_writer(folder.path(), kept.journal_last + 1, -1, life, reported);
        ASSERT_EQ(end.how, WriterEnd::killed) << "the writer stopped by itself (" << end.status << ")";
        ASSERT_NO_FATAL_FAILURE(kept.check(reported, true));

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
    // A last catch, kept normally, goes in whole after everything before it, in both files (after
    // any junk kept before it, in the journal alone).
    testing::WriterKit kit(folder.path());
    GameGlobals g;
    int last = kept.journal_last;
    do {
        testing::catch_of(++last, g);
        record_catch(kit, g);
        reported.catches.insert(last);
    } while (is_junk(g.hooked_species));
    EXPECT_EQ(kit.messages_shown(), 0);
    ASSERT_NO_FATAL_FAILURE(kept.check(reported, false));
    const testing::StoredLog log = testing::split_log(testing::read_file(folder.file("data.kvr")));
    EXPECT_TRUE(log.torn.empty());
    for (const testing::StoredRecord& record : log.records) EXPECT_TRUE(record.whole());
    EXPECT_EQ(kept.cooler_last, last);
    const StoredJournal journal = split_journal(testing::read_file(folder.file("journal.txt")));
    EXPECT_TRUE(journal.torn.empty());
    EXPECT_EQ(journal.lines.size(), static_cast<std::size_t>(last));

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
    std::cout << "[          ] " << kills << " kills within " << longest_life_us
              << " us of a writer's start, " << reported.catches.size() << " catches and "
              << reported.depths.size() << " spot depths reported written, " << kept.torn_seen
              << " torn records cut back and " << kept.unended_seen
              << " records given their last line end by the next writer, " << left_by_kills
              << " temporary files left and removed at the next start; the journal: " << kept.journal_last
              << " catches, " << kept.journal_torn_seen << " torn records cut back, "
              << kept.cooler_lacks.size()
              << " catches the cooler never got (their writer killed between the two writes)\n";
}

}  // namespace
}  // namespace kelvara
