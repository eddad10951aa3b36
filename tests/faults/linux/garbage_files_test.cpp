// What Linux can put where the game's files should be (Windows: windows/garbage_files_test.cpp).

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <string>

#include "app/program.h"
#include "app/resources.h"
#include "faults/fault_tools.h"
#include "support/recording_kit.h"
#include "support/temp_folder.h"

namespace kelvara {
namespace {

using testing::RecordingKit;
using testing::TempFolder;

// Things that are no file of sane size where the settings file or the catch log should be. Reading
// them would block (a FIFO), never end (a device) or fill the memory (gigabytes of holes); none is
// waited on, and none is replaced by a file of the game's: it may be something the player keeps.
TEST(GarbageFiles, WhatStandsWhereAFileShouldBeIsNeitherWaitedOnNorReplaced) {
    struct Case {
        const char* what;
        std::string name;  // kelvara.ini or data.kvr
        std::function<void(const std::string&)> make;
    };
    const auto fifo = [](const std::string& path) { ::mkfifo(path.c_str(), 0644); };
    const auto zero = [](const std::string& path) { std::filesystem::create_symlink("/dev/zero", path); };
    const auto sparse = [](const std::string& path) {
        testing::write_file(path, "[AtariFrequency]\natari_frequency=5\n");
        ASSERT_EQ(::truncate(path.c_str(), 3LL << 30), 0);
    };
    const Case cases[] = {
        {"a FIFO for the settings file", "kelvara.ini", fifo},
        {"a link to an endless device for the settings file", "kelvara.ini", zero},
        {"gigabytes of holes for the settings file", "kelvara.ini", sparse},
        {"a FIFO for the catch log", "data.kvr", fifo},
        {"a link to an endless device for the catch log", "data.kvr", zero},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempFolder folder;
        const std::string path = folder.file(c.name);
        c.make(path);
        struct stat before {};
        ASSERT_EQ(::lstat(path.c_str(), &before), 0);

        const testing::Watchdog watchdog(std::string("a game with ") + c.what);
        RecordingKit kit(folder.path());
        Program program(kit);
        ASSERT_EQ(program.start(), 0);
        EXPECT_EQ(program.globals.atari_frequency, 3);
        program.globals.hooked_species = 50011;
        program.globals.catch_size = 10;
        program.globals.catch_screen_open = 1;
        kit.set_key(key::left_shift, true);  // keep the catch and look into the cooler
        EXPECT_EQ(program.run_pass(), PassEnd::go_on);
        EXPECT_EQ(program.run_pass(), PassEnd::go_on);
        kit.set_key(key::left_shift, false);
        program.globals.atari_frequency = 1;
        program.save_and_record();
        for (int pass = 0; pass < 3; ++pass) EXPECT_EQ(program.run_pass(), PassEnd::go_on);

        struct stat after {};
        ASSERT_EQ(::lstat(path.c_str(), &after), 0);
        EXPECT_EQ(after.st_ino, before.st_ino);
        EXPECT_EQ(after.st_mode, before.st_mode);
        EXPECT_EQ(after.st_size, before.st_size);
    }
}

}  // namespace
}  // namespace kelvara
