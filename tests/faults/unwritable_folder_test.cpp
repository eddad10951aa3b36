// A game folder the game cannot write to: read-only, a file where the folder should be, a read-only
// catch log or settings file, folders where the files should be. The player is told what the game's
// messages tell about the catch log, the settings stay as they were (their write failures are not
// reported), and the game goes on.
//
// File permissions do not bind root, which is how these tests often run: there the cases about
// permissions run in a child process that has given up root for the user "nobody". The cases that
// hold for root too (a file where a folder is expected) run as whoever runs the tests.

#include <fcntl.h>
#include <grp.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include "app/program.h"
#include "app/resources.h"
#include "faults/fault_tools.h"
#include "support/recording_kit.h"
#include "support/temp_folder.h"

namespace kelvara {
namespace {

using testing::RecordingKit;
using testing::TempFolder;

constexpr uid_t nobody = 65534;

const std::string rockfish = "50001\n23\n120\n40\n1.57\n0\n";
const std::string settings = "[AtariFrequency]\natari_frequency=2\n[Suishin]\nsea.jpg=7.3\n";

// The messages of the game, by a short name.
std::string name_of(std::string_view message) {
    const std::pair<std::string_view, const char*> known[] = {
        {"釣果データファイル\"data.kvr\"を作成またはオープンできませんでした。", "cannot open"},
        {"釣果データファイル\"data.kvr\"を作成できませんでした。", "cannot create"},
        {"釣果データファイル\"data.kvr\"の内容をクリアしますが、\n本当によろしいですか？", "clear?"},
        {"釣果データファイル\"data.kvr\"をオープンできなかったため、データのクリアに失敗しました。", "clear failed"},
    };
    for (const auto& [text, name] : known)
        if (message == text) return name;
    return "other: " + std::string(message);
}

// What the player saw and what the log held after the catch was kept.
struct Outcome {
    std::string messages;  // their short names, one per line
    std::string log_after_keep = "<none>";
    bool went_on = false;  // every pass after it all went on
    bool operator==(const Outcome&) const = default;
};

std::ostream& operator<<(std::ostream& os, const Outcome& o) {
    return os << "messages:\n" << o.messages << "log after keeping a catch:\n" << o.log_after_keep
              << "\nwent on: " << o.went_on;
}

// A short session: keep a catch, look into the cooler, empty it, change the bite frequency, end
// with Escape, and one more pass.
Outcome play(const std::string& game_folder) {
    RecordingKit kit(game_folder);
    Program program(kit);
    Outcome outcome;
    if (program.start() != 0) return outcome;
    GameGlobals& g = program.globals;
    bool went_on = true;
    const auto pass = [&] { went_on = program.run_pass() == PassEnd::go_on && went_on; };

    g.hooked_species = 50011;
    g.catch_size = 10;
    g.catch_screen_open = 1;
    kit.set_key(key::space, true);
    pass();
    kit.set_key(key::space, false);
    went_on = went_on && g.catch_screen_open == 0;
    std::error_code error;
    if (std::filesystem::is_regular_file(game_folder + "/data.kvr", error))
        outcome.log_after_keep = testing::read_file(game_folder + "/data.kvr");

    kit.choose_menu(command::open_cooler);
    kit.pump_messages();
    pass();
    if (g.cooler_view_open == 1) {
        kit.set_key(key::space, true);
        pass();
        kit.set_key(key::space, false);
    }
    kit.answer_messages({MessageAnswer::yes});
    kit.choose_menu(command::empty_cooler);
    kit.choose_menu(command::frequency_first + 4);
    kit.pump_messages();
    program.save_and_record();
    pass();
    outcome.went_on = went_on && g.cooler_view_open == 0 && g.atari_frequency == 5;
    for (const auto& message : kit.messages()) outcome.messages += name_of(message.text) + "\n";
    return outcome;
}

// Runs the session in a child process, as "nobody" when this process is root and permissions
// matter; nothing when the child could not become "nobody".
std::optional<Outcome> play_in_child(const std::string& game_folder, bool as_nobody) {
    int pipe_ends[2];
    if (::pipe(pipe_ends) != 0) return std::nullopt;
    const pid_t child = ::fork();
    if (child < 0) {
        ::close(pipe_ends[0]);
        ::close(pipe_ends[1]);
        return Outcome{"<the session could not be started>\n", "", false};
    }
    if (child == 0) {
        ::close(pipe_ends[0]);
        if (as_nobody && (::setgroups(0, nullptr) != 0 || ::setgid(nobody) != 0 || ::setuid(nobody) != 0))
            ::_exit(2);
        const testing::Watchdog watchdog("a session in an unwritable game folder");
        const Outcome o = play(game_folder);
        const std::string report =
            o.messages + '\x1d' + o.log_after_keep + '\x1d' + (o.went_on ? "1" : "0");
        std::size_t written = 0;
        while (written < report.size()) {
            const ssize_t n = ::write(pipe_ends[1], report.data() + written, report.size() - written);
            if (n <= 0) ::_exit(4);
            written += static_cast<std::size_t>(n);
        }
        ::_exit(0);
    }
    ::close(pipe_ends[1]);
    std::string report;
    char buffer[4096];
    for (ssize_t n; (n = ::read(pipe_ends[0], buffer, sizeof buffer)) > 0;)
        report.append(buffer, static_cast<std::size_t>(n));
    ::close(pipe_ends[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
    if (WIFEXITED(status) && WEXITSTATUS(status) == 2) return std::nullopt;
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the session ended with status " << status;
    const auto first = report.find('\x1d'), second = report.rfind('\x1d');
    if (first == std::string::npos || first == second) return Outcome{"<no report>\n", "", false};
    return Outcome{report.substr(0, first), report.substr(first + 1, second - first - 1),
                   report.substr(second + 1) == "1"};
}

struct Situation {
    const char* what;
    bool about_permissions;
    // Makes the situation in the folder; returns the game folder to play in.
    std::function<std::string(const TempFolder&)> make;
    Outcome expected;
    // The files the session must have left as they were (name, contents; nullopt: not there).
    std::vector<std::pair<std::string, std::optional<std::string>>> left;
};

void hand_to_nobody(const std::string& path) {
    for (const auto& entry : std::filesystem::recursive_directory_iterator(path))
        ::lchown(entry.path().c_str(), nobody, nobody);
    ::lchown(path.c_str(), nobody, nobody);
}

TEST(UnwritableFolder, ThePlayerIsToldAboutTheLogAndTheGameGoesOn) {
    const std::string cannot_write_log = "cannot open\ncannot create\nclear?\nclear failed\n";
    const Situation situations[] = {
        {"a file where the game folder should be", false,
         [](const TempFolder& f) {
             f.write("not-a-folder", "x");
             return f.file("not-a-folder");
         },
         {cannot_write_log, "<none>", true},
         {{"not-a-folder", "x"}}},
        {"folders where the log and the settings file should be", false,
         [](const TempFolder& f) {
             std::filesystem::create_directory(f.file("data.kvr"));
             std::filesystem::create_directory(f.file("kelvara.ini"));
             return f.path();
         },
         {cannot_write_log, "<none>", true},
         {}},
        {"a read-only game folder holding nothing", true,
         [](const TempFolder& f) {
             ::chmod(f.path().c_str(), 0555);
             return f.path();
         },
         {cannot_write_log, "<none>", true},
         {{"data.kvr", std::nullopt}, {"kelvara.ini", std::nullopt}}},
        {"a read-only game folder holding a log and settings", true,
         [](const TempFolder& f) {
             f.write("data.kvr", rockfish);
             f.write("kelvara.ini", settings);
             ::chmod(f.path().c_str(), 0555);
             return f.path();
         },
         // The log itself may still be written: the catch goes in, and emptying the cooler works.
         {"clear?\n", rockfish + "50011\n10\n", true},
         {{"data.kvr", ""}, {"kelvara.ini", settings}}},
        {"a read-only log and settings file", true,
         [](const TempFolder& f) {
             f.write("data.kvr", rockfish);
             f.write("kelvara.ini", settings);
             ::chmod(f.file("data.kvr").c_str(), 0444);
             ::chmod(f.file("kelvara.ini").c_str(), 0444);
             return f.path();
         },
         {"cannot open\nclear?\nclear failed\n", rockfish, true},
         {{"data.kvr", rockfish}, {"kelvara.ini", settings}}},
    };
    // Each session is forked from this one thread: another thread could hold a lock the child needs.
    if (!testing::only_thread()) GTEST_SKIP() << testing::not_only_thread;
    std::string not_tried;  // situations about permissions this user cannot try
    for (const Situation& s : situations) {
        SCOPED_TRACE(s.what);
        TempFolder folder;
        const std::string game_folder = s.make(folder);
        const bool as_nobody = s.about_permissions && !testing::permissions_bind();
        if (as_nobody) hand_to_nobody(folder.path());
        const std::optional<Outcome> outcome = play_in_child(game_folder, as_nobody);
        ::chmod(folder.path().c_str(), 0755);
        if (!outcome) {
            not_tried += std::string(not_tried.empty() ? "" : "; ") + s.what;
            continue;
        }
        Outcome seen = *outcome;
        // The kept catch's place in the cooler is drawn at random: only its first two lines are fixed.
        const std::string& fixed_part = s.expected.log_after_keep;
        if (seen.log_after_keep.size() > fixed_part.size() &&
            seen.log_after_keep.compare(0, fixed_part.size(), fixed_part) == 0 &&
            testing::split_log(seen.log_after_keep).torn.empty())
            seen.log_after_keep = fixed_part;
        EXPECT_EQ(seen, s.expected);
        for (const auto& [name, contents] : s.left) {
            if (contents)
                EXPECT_EQ(folder.read(name), *contents) << name;
            else
                EXPECT_FALSE(std::filesystem::exists(folder.file(name))) << name;
        }
        if (std::filesystem::is_directory(folder.file("kelvara.ini"))) {
            EXPECT_TRUE(std::filesystem::is_empty(folder.file("kelvara.ini")));
        }
    }
    // The others were tried; these are reported as skipped, not passed.
    if (!not_tried.empty())
        GTEST_SKIP() << "running as root and cannot become \"nobody\", so file permissions were not tried: "
                     << not_tried;
}

}  // namespace
}  // namespace kelvara
