// A game folder the game cannot write to whoever runs it: a file where the folder should be, folders
// where the files should be. The player is told what the game's messages tell about the catch log,
// the settings stay as they were (their write failures are not reported), and the game goes on. The
// situations each machine makes with its own permissions: linux/ and windows/unwritable_folder_test.cpp.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "faults/fault_tools.h"
#include "faults/unwritable_session.h"
#include "support/temp_folder.h"

namespace kelvara {
namespace {

using testing::Situation;
using testing::TempFolder;
using testing::cannot_write_log;

TEST(UnwritableFolder, ThePlayerIsToldAboutTheLogAndTheGameGoesOn) {
    const Situation situations[] = {
        {"a file where the game folder should be",
         [](const TempFolder& f) {
             f.write("not-a-folder", "x");
             return f.file("not-a-folder");
         },
         {cannot_write_log, "<none>", true},
         {{"not-a-folder", "x"}}},
        {"folders where the log and the settings file should be",
         [](const TempFolder& f) {
             std::filesystem::create_directory(f.file("data.kvr"));
             std::filesystem::create_directory(f.file("kelvara.ini"));
             return f.path();
         },
         {cannot_write_log, "<none>", true},
         {}},
    };
    for (const Situation& s : situations) {
        SCOPED_TRACE(s.what);
        TempFolder folder;
        const std::string game_folder = s.make(folder);
        const testing::Watchdog watchdog("a session in an unwritable game folder");
        testing::expect_as_expected(s, folder, testing::play(game_folder));
    }
}

}  // namespace
}  // namespace kelvara
