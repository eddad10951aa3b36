// Files over Win32 handles, where Windows differs from Linux: others may read, write and delete a file
// the game holds open, as on Linux; a replacement Windows refuses (another program holds the file)
// leaves the old file and no new one beside it; a replacement left by a process that is gone is
// removed (also when another process has its id now), one of a process that runs is not; and a file
// marked read-only is not writable.

#include <gtest/gtest.h>
#include <windows.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/file.h"
#include "platform/paths.h"
#include "platform/windows/wide_paths.h"
#include "support/processes.h"
#include "support/temp_folder.h"

namespace kelvara {
namespace {

using testing::TempFolder;

std::wstring wide(const std::string& path) {
    return windows_path(path).value();
}

struct HandleClose {
    void operator()(HANDLE handle) const { ::CloseHandle(handle); }
};
using Handle = std::unique_ptr<void, HandleClose>;

// The file opened as another program opens it, sharing only what `share` lets others do.
Handle opened_by_another(const std::string& path, DWORD share) {
    const HANDLE handle = ::CreateFileW(wide(path).c_str(), GENERIC_READ, share, nullptr, OPEN_EXISTING,
                                        FILE_ATTRIBUTE_NORMAL, nullptr);
    EXPECT_NE(handle, INVALID_HANDLE_VALUE) << path;
    return Handle(handle == INVALID_HANDLE_VALUE ? nullptr : handle);
}

std::vector<std::string> names_in(const TempFolder& folder) {
    return list_folder_entries(folder.path()).value_or(std::vector<std::string>{});
}

TEST(WindowsFiles, OthersMayReadWriteAndDeleteAFileTheGameHoldsOpen) {
    for (const File::Access access : {File::Access::reading, File::Access::appending}) {
        SCOPED_TRACE("held open for access " + std::to_string(static_cast<int>(access)));
        TempFolder folder;
        folder.write("data.kvr", "50001\n");
        const File held = File::open(folder.file("data.kvr"), access);
        ASSERT_TRUE(held.is_open());
        const HANDLE other =
            ::CreateFileW(wide(folder.file("data.kvr")).c_str(), GENERIC_READ | GENERIC_WRITE,
                          FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
                          FILE_ATTRIBUTE_NORMAL, nullptr);
        EXPECT_NE(other, INVALID_HANDLE_VALUE);
        if (other != INVALID_HANDLE_VALUE) ::CloseHandle(other);
        EXPECT_TRUE(::DeleteFileW(wide(folder.file("data.kvr")).c_str()));
    }
}

TEST(WindowsFiles, AReplacementWindowsRefusesLeavesTheOldFileAndNothingBeside) {
    TempFolder folder;
    folder.write("kelvara.ini", "old");
    {
        // A program that shares the file for reading only: it may not be renamed over meanwhile.
        const Handle held = opened_by_another(folder.file("kelvara.ini"), FILE_SHARE_READ);
        EXPECT_FALSE(replace_file_atomically(folder.file("kelvara.ini"), "new"));
        EXPECT_EQ(folder.read("kelvara.ini"), "old");
        EXPECT_EQ(names_in(folder), std::vector<std::string>{"kelvara.ini"});
    }
    EXPECT_TRUE(replace_file_atomically(folder.file("kelvara.ini"), "new")) << "once it is let go";
    EXPECT_EQ(folder.read("kelvara.ini"), "new");
}

TEST(WindowsFiles, OnlyReplacementsLeftByProcessesThatAreGoneAreRemoved) {
    TempFolder folder;
    const std::string gone = std::to_string(testing::a_gone_process());
    const std::string running = std::to_string(testing::a_running_process());
    const std::string removed[] = {"kelvara.ini." + gone + "-1", "kelvara.ini." + gone + "-12"};
    const std::string kept[] = {
        "kelvara.ini",
        "kelvara.ini." + running + "-2",      // its write may be under way
        "kelvara.ini." + gone + "-3/inside",  // a folder of that name, and what it holds
        "kelvara.ini." + gone + ".tmp",
        "kelvara.ini.99999999999-1",  // no process of Windows has such an id
        "data.kvr." + gone + "-1",
    };
    for (const std::string& name : removed) folder.write(name, "[Option]\n");
    for (const std::string& name : kept) folder.write(name, "mine");
    // Named after a process that runs, but last written before it started: Windows soon gives the
    // id of a process that ended to another, so it was written by one that is gone.
    const std::string reused = "kelvara.ini." + running + "-4";
    folder.write(reused, "[Option]\n");
    FILETIME created{}, exited{}, kernel{}, user{};
    ASSERT_TRUE(::GetProcessTimes(::GetCurrentProcess(), &created, &exited, &kernel, &user));
    ULARGE_INTEGER before{{created.dwLowDateTime, created.dwHighDateTime}};
    before.QuadPart -= 10'000'000ULL * 60;  // a minute earlier
    const FILETIME written{before.LowPart, before.HighPart};
    {
        const HANDLE file = ::CreateFileW(wide(folder.file(reused)).c_str(), FILE_WRITE_ATTRIBUTES, 0,
                                          nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
        ASSERT_NE(file, INVALID_HANDLE_VALUE);
        EXPECT_TRUE(::SetFileTime(file, &written, nullptr, &written));
        ::CloseHandle(file);
    }
    remove_leftover_replacements(folder.file("kelvara.ini"));
    EXPECT_FALSE(entry_exists(folder.file(reused)));
    for (const std::string& name : removed) EXPECT_FALSE(entry_exists(folder.file(name))) << name;
    for (const std::string& name : kept) EXPECT_TRUE(entry_exists(folder.file(name))) << name;
}

// Whether a program may open the file for writing at all.
bool opens_for_writing(const std::string& path) {
    const HANDLE handle = ::CreateFileW(wide(path).c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                        nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (handle == INVALID_HANDLE_VALUE) return false;
    ::CloseHandle(handle);
    return true;
}

TEST(WindowsFiles, AFileMarkedReadOnlyIsNotWritable) {
    TempFolder folder;
    folder.write("data.kvr", "50001\n");
    const std::string log = folder.file("data.kvr");
    EXPECT_TRUE(may_write_file(log));
    EXPECT_FALSE(may_write_file(folder.file("missing.kvr")));
    ASSERT_TRUE(::SetFileAttributesW(wide(log).c_str(), FILE_ATTRIBUTE_READONLY));
    EXPECT_FALSE(may_write_file(log));
    EXPECT_TRUE(File::open(log, File::Access::reading).is_open());
    const bool mark_kept = !opens_for_writing(log);
    if (mark_kept) {
        EXPECT_FALSE(File::open(log, File::Access::appending).is_open());
        EXPECT_FALSE(File::open(log, File::Access::emptying).is_open());
        EXPECT_EQ(folder.read("data.kvr"), "50001\n");
    }
    ::SetFileAttributesW(wide(log).c_str(), FILE_ATTRIBUTE_NORMAL);
    if (!mark_kept)
        GTEST_SKIP() << "this Windows lets a read-only file be written (as Wine run by root does)";
}

}  // namespace
}  // namespace kelvara
