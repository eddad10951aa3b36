// A catch log and settings file the game cannot write to on Windows: marked read-only, or read by
// another program that lets nobody write meanwhile (a backup under way). The player is told what the
// game's messages tell about the catch log, the settings stay as they were (their write failures are
// not reported), and the game goes on. A folder has no read-only mark that Windows keeps to.

#include <gtest/gtest.h>
#include <windows.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "faults/fault_tools.h"
#include "faults/unwritable_session.h"
#include "platform/windows/wide_paths.h"
#include "support/temp_folder.h"

namespace kelvara {
namespace {

using testing::rockfish;
using testing::settings;
using testing::Situation;
using testing::TempFolder;

std::wstring wide(const std::string& path) {
    return windows_path(path).value_or(L"");
}

void mark_read_only(const std::string& path, bool read_only) {
    ::SetFileAttributesW(wide(path).c_str(), read_only ? FILE_ATTRIBUTE_READONLY : FILE_ATTRIBUTE_NORMAL);
}

// Whether the file can be opened for writing now.
bool writable(const std::string& path) {
    const HANDLE handle = ::CreateFileW(wide(path).c_str(), GENERIC_WRITE,
                                        FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                        OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (handle == INVALID_HANDLE_VALUE) return false;
    ::CloseHandle(handle);
    return true;
}

TEST(UnwritableFolder, ReadOnlyOrBusyFilesAreToldAboutAndTheGameGoesOn) {
    // Another program reading the files, sharing them for reading only, for as long as the session.
    std::vector<std::shared_ptr<void>> readers;
    const auto read_by_another = [&](const TempFolder& f) {
        f.write("data.kvr", rockfish);
        f.write("kelvara.ini", settings);
        for (const char* name : {"data.kvr", "kelvara.ini"}) {
            const HANDLE handle = ::CreateFileW(wide(f.file(name)).c_str(), GENERIC_READ, FILE_SHARE_READ,
                                                nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
            EXPECT_NE(handle, INVALID_HANDLE_VALUE) << name;
            readers.emplace_back(handle, [](void* h) { ::CloseHandle(h); });
        }
        return f.path();
    };
    const auto read_only = [](const TempFolder& f) {
        f.write("data.kvr", rockfish);
        f.write("kelvara.ini", settings);
        mark_read_only(f.file("data.kvr"), true);
        mark_read_only(f.file("kelvara.ini"), true);
        return f.path();
    };
    const Situation situations[] = {
        {"a read-only log and settings file",
         read_only,
         {"cannot open\nclear?\nclear failed\n", rockfish, true},
         {{"data.kvr", rockfish}, {"kelvara.ini", settings}}},
        {"a log and settings file another program reads, letting nobody write",
         read_by_another,
         {"cannot open\nclear?\nclear failed\n", rockfish, true},
         {{"data.kvr", rockfish}, {"kelvara.ini", settings}}},
    };
    std::string not_tried;  // situations this Windows does not make
    for (const Situation& s : situations) {
        SCOPED_TRACE(s.what);
        TempFolder folder;
        const std::string game_folder = s.make(folder);
        if (writable(folder.file("data.kvr"))) {
            not_tried += std::string(not_tried.empty() ? "" : "; ") + s.what;
        } else {
            const testing::Watchdog watchdog("a session with files it cannot write");
            testing::expect_as_expected(s, folder, testing::play(game_folder));
        }
        readers.clear();
        mark_read_only(folder.file("data.kvr"), false);
        mark_read_only(folder.file("kelvara.ini"), false);
    }
    // The others were tried; these are reported as skipped, not passed.
    if (!not_tried.empty())
        GTEST_SKIP() << "the files stayed writable, so these were not tried: " << not_tried;
}

}  // namespace
}  // namespace kelvara
