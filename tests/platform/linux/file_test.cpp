// The file interface on what only Linux has: a FIFO, where no open may wait, and permission bits,
// which a replaced file keeps.

#include "platform/file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <string>

#include "faults/fault_tools.h"
#include "support/temp_folder.h"

namespace kelvara {
namespace {

namespace fs = std::filesystem;
using testing::TempFolder;

TEST(File, AFifoNeitherHoldsAnOpenStillNorPassesAsAFile) {
    TempFolder folder;
    ASSERT_EQ(::mkfifo(folder.file("fifo").c_str(), 0600), 0);
    for (const File::Access access :
         {File::Access::reading, File::Access::appending, File::Access::emptying, File::Access::creating}) {
        SCOPED_TRACE("opened for access " + std::to_string(static_cast<int>(access)));
        // Opening a FIFO for reading or writing alone normally waits for the other end, and nobody
        // opens it here. The watchdog lives for one pass of the loop, so each access gets its own
        // limit.
        const testing::Watchdog watchdog("opening a fifo", 10);
        const File file = File::open(folder.file("fifo"), access);
        // Either outcome will do: no handle at all, or an open one that does not claim to be a
        // regular file.
        EXPECT_FALSE(file.is_open() && file.is_regular_file());
        // The FIFO does exist, so a refusal must not be reported as a missing file.
        EXPECT_FALSE(file.was_missing());
    }
    const testing::Watchdog watchdog("reading a fifo", 10);
    std::string data = "stale";
    EXPECT_EQ(read_small_file(folder.file("fifo"), 4, data), Found::other);
}

TEST(File, AReplacedFileKeepsItsPermissionsAndANewOneGetsTheUsualOnes) {
    TempFolder folder;
    folder.write("private.ini", "old");
    // 0600 differs from the 0644 expected of a new file below, so losing the old bits in the
    // replacement would show.
    fs::permissions(folder.file("private.ini"), fs::perms::owner_read | fs::perms::owner_write);
    ASSERT_TRUE(replace_file_atomically(folder.file("private.ini"), "new"));
    ASSERT_TRUE(replace_file_atomically(folder.file("fresh.ini"), "fresh"));

    EXPECT_EQ(folder.read("private.ini"), "new");
    EXPECT_EQ(fs::status(folder.file("private.ini")).permissions(),
              fs::perms::owner_read | fs::perms::owner_write);
    EXPECT_EQ(folder.read("fresh.ini"), "fresh");
    EXPECT_EQ(
        fs::status(folder.file("fresh.ini")).permissions(),
        fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read | fs::perms::others_read);
    // Counts whatever is in the folder, so a temporary file left over from either replacement
    // would make it three.
    int entries = 0;
    for ([[maybe_unused]] const auto& entry : fs::directory_iterator(folder.path())) ++entries;
    EXPECT_EQ(entries, 2) << "nothing but the two files is left behind";
}

}  // namespace
}  // namespace kelvara
