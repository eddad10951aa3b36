// A game folder the game cannot write to by its permissions: read-only, or a read-only catch log or
// settings file. The player is told what the game's messages tell about the catch log, the settings
// stay as they were (their write failures are not reported), and the game goes on.
//
// File permissions do not bind root, which is how these tests often run: there each session runs in
// a child process that has given up root for the user "nobody".

#include <fcntl.h>
#include <grp.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <optional>
#include <string>

#include "faults/fault_tools.h"
#include "faults/linux/posix_faults.h"
#include "faults/unwritable_session.h"
#include "support/temp_folder.h"

namespace kelvara {
namespace {

using testing::cannot_write_log;
using testing::Outcome;
using testing::play;
using testing::rockfish;
using testing::settings;
using testing::Situation;
using testing::TempFolder;

constexpr uid_t nobody = 65534;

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
        const std::string report = o.messages + '\x1d' + o.log_after_keep + '\x1d' + (o.went_on ? "1" : "0");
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

void hand_to_nobody(const std::string& path) {
    for (const auto& entry : std::filesystem::recursive_directory_iterator(path))
        ::lchown(entry.path().c_str(), nobody, nobody);
    ::lchown(path.c_str(), nobody, nobody);
}

TEST(UnwritableFolder, ReadOnlyFoldersAndFilesAreToldAboutAndTheGameGoesOn) {
    const Situation situations[] = {
        {"a read-only game folder holding nothing",
         [](const TempFolder& f) {
             ::chmod(f.path().c_str(), 0555);
             return f.path();
         },
         {cannot_write_log, "<none>", true},
         {{"data.kvr", std::nullopt}, {"kelvara.ini", std::nullopt}}},
        {"a read-only game folder holding a log and settings",
         [](const TempFolder& f) {
             f.write("data.kvr", rockfish);
             f.write("kelvara.ini", settings);
             ::chmod(f.path().c_str(), 0555);
             return f.path();
         },
         // The log itself may still be written: the catch goes in, and emptying the cooler works. The
         // journal cannot be made beside it, and the player is told the catch is in the cooler.
         {"journal not kept\nclear?\n", rockfish + "50011\n10\n", true},
         {{"data.kvr", ""}, {"kelvara.ini", settings}}},
        {"a read-only log and settings file",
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
    std::string not_tried;  // situations this user cannot try
    for (const Situation& s : situations) {
        SCOPED_TRACE(s.what);
        TempFolder folder;
        const std::string game_folder = s.make(folder);
        const bool as_nobody = !testing::permissions_bind();
        if (as_nobody) hand_to_nobody(folder.path());
        const std::optional<Outcome> outcome = play_in_child(game_folder, as_nobody);
        ::chmod(folder.path().c_str(), 0755);
        if (!outcome) {
            not_tried += std::string(not_tried.empty() ? "" : "; ") + s.what;
            continue;
        }
        testing::expect_as_expected(s, folder, *outcome);
    }
    // The others were tried; these are reported as skipped, not passed.
    if (!not_tried.empty())
        GTEST_SKIP() << "running as root and cannot become \"nobody\", so file permissions were not tried: "
                     << not_tried;
}

}  // namespace
}  // namespace kelvara
