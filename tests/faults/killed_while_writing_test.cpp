// The game killed at any moment while it writes. A child process keeps catches and saves the
// settings and the depth of new spots in a loop, with the game's own writers, and tells the test each
// write they reported done; the test kills it at a random moment (from a fixed seed), checks both
// files, and starts the next child on them. After every kill the records kept before are unchanged,
// each new one is whole and the catch it should be (only the last may be torn: the next writer cuts
// it back, or gives it its last line end when that is all it lacks), every catch reported kept is
// there, and the settings file reads as one whole save, never part of two, never missing once
// written, with every spot's depth reported stored.
//
// KELVARA_KILLS sets how many kills to survive (200 by default, 60 under the sanitizers).

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <map>
#include <optional>
#include <random>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "app/program.h"
#include "app/settings.h"
#include "app/spot_dialog.h"
#include "faults/fault_tools.h"
#include "platform/leading_number.h"
#include "platform/profile_file.h"
#include "records/catch_log.h"
#include "support/recording_kit.h"
#include "support/temp_folder.h"

namespace kelvara {
namespace {

using testing::TempFolder;

// A few hundred kills; fewer under AddressSanitizer, where making and ending each process costs
// many times more, and which is there to check the writers' memory use more than their timing.
#if defined(__SANITIZE_ADDRESS__)
constexpr int default_kills = 60;
#else
constexpr int default_kills = 200;
#endif

// A folder in memory where there is one: a killed process leaves in the page cache exactly what it
// leaves on a disk, and the syncs that make each write last cost nothing there, so the writers get
// through more writes between kills. Elsewhere the usual temporary folder.
class ScratchFolder {
public:
    ScratchFolder() {
        std::string pattern = "/dev/shm/kelvara-kills-XXXXXX";
        if (::access("/dev/shm", W_OK) == 0 && ::mkdtemp(pattern.data())) {
            path_ = pattern;
        } else {
            fallback_.emplace();
            path_ = fallback_->path();
        }
    }
    ~ScratchFolder() {
        std::error_code ignored;
        if (!fallback_) std::filesystem::remove_all(path_, ignored);
    }
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;
    const std::string& path() const { return path_; }
    std::string file(std::string_view name) const { return path_ + "/" + std::string(name); }

private:
    std::string path_;
    std::optional<TempFolder> fallback_;
};

constexpr SpeciesCode kept_species[] = {50001, 50002, 50003, 50004, 50005, 50006, 50007,
                                        50008, 50009, 50011, 50014, 50016, 50017, 50021};

// The catch kept as the log's record n (from 1): every record says which one it is, so a record lost,
// shifted or kept twice is seen.
SpeciesCode species_of(int n) { return kept_species[static_cast<std::size_t>(n) % std::size(kept_species)]; }
int size_of(int n) { return 10 + n % 8; }  // sizes every kept species can have

// One write the child reported done.
struct Report {
    // 'r' ready to write, 'c' a catch kept, 's' the settings saved, 'd' a spot's depth stored, 't' all
    // rounds done
    char what;
    int n;         // the catch's number, the save's, the spot's; for 't' the microseconds since 'r'
    double depth;  // the depth of spot n
};

// The settings of save number n: every option follows from n, so a file holding parts of two
// saves is seen.
void settings_of(int n, GameGlobals& g) {
    g.atari_frequency = 1 + n % 5;
    g.hit_probability = n % 5 - 2;
    g.batelost_flag = n % 2;
    g.indicator_flag = n / 2 % 2;
    g.sound_flag = n / 4 % 2;
    g.time_mode = 200001 + n % 6;
    g.auto_cycle_tick = n;
    g.background_name = "spot" + std::to_string(n) + ".png";
}

std::string spot_name(int n) { return "new" + std::to_string(n) + ".png"; }

// Keeps catches n = first, first + 1, …, saving the settings after each and storing a new spot's
// depth after every third, for `rounds` rounds (for ever when negative), reporting each write.
[[noreturn]] void write_in_a_loop(const std::string& folder, int first, int rounds, int report_fd) {
    testing::WriterKit kit(folder, static_cast<unsigned>(first));
    GameGlobals g;
    const auto report = [&](Report r) {
        if (::write(report_fd, &r, sizeof r) != static_cast<ssize_t>(sizeof r)) ::_exit(4);
    };
    report({'r', 0, 0.0});
    const auto started = std::chrono::steady_clock::now();
    for (int n = first; rounds < 0 || n < first + rounds; ++n) {
        g.hooked_species = species_of(n);
        g.catch_size = size_of(n);
        write_catch_record(kit, g);
        if (kit.messages_shown() != 0) ::_exit(5);
        report({'c', n, 0.0});
        settings_of(n, g);
        save_settings(kit, g);
        report({'s', n, 0.0});
        if (n % 3 == 0) {
            g.background_name = spot_name(n);
            assign_water_depth(kit, g);
            report({'d', n, g.water_depth});
        }
    }
    const auto took = std::chrono::steady_clock::now() - started;
    report({'t', static_cast<int>(std::chrono::duration_cast<std::chrono::microseconds>(took).count()), 0.0});
    ::_exit(0);
}

// What the test knows was written: what the children reported.
struct Reported {
    std::set<int> catches;
    int last_save = -1;
    std::map<std::string, double> depths;

    int rounds_us = 0;  // how long a writer left alone took for its rounds

    void take(const Report& r) {
        if (r.what == 't') rounds_us = r.n;
        if (r.what == 'c') catches.insert(r.n);
        if (r.what == 's') last_save = r.n;
        if (r.what == 'd') depths[spot_name(r.n)] = r.depth;
    }
};

// Starts a writer on the folder for `rounds` rounds; for ever ones, once it is ready, lets it write
// for `life` and kills it. Its wait status.
int run_writer(const std::string& folder, int first, int rounds, std::chrono::microseconds life,
               Reported& reported) {
    int report_pipe[2];
    if (::pipe(report_pipe) != 0) return -1;
    const pid_t child = ::fork();
    if (child < 0) {
        ADD_FAILURE() << "cannot start a writer: " << std::strerror(errno);
        ::close(report_pipe[0]);
        ::close(report_pipe[1]);
        return -1;
    }
    if (child == 0) {
        ::close(report_pipe[0]);
        write_in_a_loop(folder, first, rounds, report_pipe[1]);
    }
    ::close(report_pipe[1]);
    Report r{};
    const auto next_report = [&] { return ::read(report_pipe[0], &r, sizeof r) == static_cast<ssize_t>(sizeof r); };
    const bool ready = next_report() && r.what == 'r';
    if (ready && rounds < 0) {
        std::this_thread::sleep_for(life);
        ::kill(child, SIGKILL);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    while (next_report()) reported.take(r);
    ::close(report_pipe[0]);
    return ready ? status : -1;
}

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
    // Each child is forked from this one thread: another thread could hold a lock the child needs.
    if (!testing::only_thread()) GTEST_SKIP() << testing::not_only_thread;
    const ScratchFolder folder;
    const std::string log_file = folder.file("data.kvr"), settings_file = folder.file("kelvara.ini");
    Reported reported;

    // A round of writes takes well under a millisecond to a few milliseconds (each write is synced),
    // many times more under the sanitizers, and a new process's first round takes longest: a writer
    // left alone for three rounds tells how long they take, and the kills then fall anywhere in that
    // first part of each writer's life (in a few milliseconds at least: a busy machine may not run
    // the writer at once).
    constexpr int timed_rounds = 3;
    ASSERT_EQ(run_writer(folder.path(), 1, timed_rounds, {}, reported), 0);
    ASSERT_EQ(reported.catches.size(), static_cast<std::size_t>(timed_rounds));
    const int longest_life_us = std::clamp(reported.rounds_us, 5000, 200000);

    std::mt19937 random(20240611);
    int torn_seen = 0, unended_seen = 0;
    // The log's whole records seen so far: from then on they never change, whatever is killed.
    std::string whole_records = testing::read_file(log_file);
    int records = static_cast<int>(testing::split_log(whole_records).records.size());
    ASSERT_EQ(records, timed_rounds);
    const int kills = kills_to_survive();
    for (int kill = 0; kill < kills; ++kill) {
        SCOPED_TRACE("kill " + std::to_string(kill));
        const std::chrono::microseconds life(std::uniform_int_distribution<int>(0, longest_life_us)(random));
        const int status = run_writer(folder.path(), records + 1, -1, life, reported);
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL)
            << "the writer stopped by itself (status " << status << ")";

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
