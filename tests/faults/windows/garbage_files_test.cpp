// Things that are no file the game can use where the settings file or the catch log should be, as
// Windows has them: gigabytes never written, and a file another program holds open sharing nothing
// (a backup or a copy under way). None is waited on or read through, and none is replaced by a file of
// the game's: it may be something the player keeps.

#include <gtest/gtest.h>
#include <windows.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "app/program.h"
#include "app/resources.h"
#include "faults/fault_tools.h"
#include "platform/windows/wide_paths.h"
#include "support/recording_kit.h"
#include "support/temp_folder.h"

namespace kelvara {
namespace {

namespace fs = std::filesystem;
using testing::RecordingKit;
using testing::TempFolder;

fs::path from_utf8(const std::string& path) {
    return fs::path(std::u8string(path.begin(), path.end()));
}

// What is there, as far as a replacement or a write would change it.
struct Seen {
    bool regular = false;
    std::uintmax_t size = 0;
    fs::file_time_type written;
    bool operator==(const Seen&) const = default;
};

Seen seen(const std::string& path) {
    std::error_code error;
    return Seen{fs::is_regular_file(from_utf8(path), error), fs::file_size(from_utf8(path), error),
                fs::last_write_time(from_utf8(path), error)};
}

using Held = std::shared_ptr<void>;

TEST(GarbageFiles, WhatStandsWhereAFileShouldBeIsNeitherWaitedOnNorReplaced) {
    struct Case {
        const char* what;
        std::string name;  // kelvara.ini or data.kvr
        std::function<Held(const std::string&)> make;
    };
    const auto gigabytes = [](const std::string& path) {
        testing::write_file(path, "[AtariFrequency]\natari_frequency=5\n");
        fs::resize_file(from_utf8(path), 3ULL << 30);
        return Held();
    };
    const auto held_shut = [](const std::string& path) {
        testing::write_file(path, "[AtariFrequency]\natari_frequency=5\n");
        const HANDLE handle = ::CreateFileW(windows_path(path).value_or(L"").c_str(), GENERIC_READ, 0,
                                            nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
        EXPECT_NE(handle, INVALID_HANDLE_VALUE);
        return Held(handle, [](void* held) { ::CloseHandle(held); });
    };
    const Case cases[] = {
        {"gigabytes never written for the settings file", "kelvara.ini", gigabytes},
        {"a settings file another program holds shut", "kelvara.ini", held_shut},
        {"a catch log another program holds shut", "data.kvr", held_shut},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempFolder folder;
        const std::string path = folder.file(c.name);
        const Held held = c.make(path);
        const Seen before = seen(path);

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

        EXPECT_EQ(seen(path), before);
    }
}

}  // namespace
}  // namespace kelvara
