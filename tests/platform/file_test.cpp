// The file interface every reader and writer of the game goes through, the same on every machine:
// each way of opening does what it says to a file that is there and to one that is not, reads at an
// offset and truncating leave the position alone, appends land at the end, and whole files are
// replaced or left as they were. What only Linux has (FIFOs, permission bits): linux/file_test.cpp.

#include "platform/file.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>

#include "support/temp_folder.h"

namespace kelvara {
namespace {

namespace fs = std::filesystem;
using testing::TempFolder;

// An absent file gives nullopt and an empty one gives "", so a test can tell an open that made
// nothing from one that made an empty file.
std::optional<std::string> contents(const TempFolder& folder, std::string_view name) {
    if (!fs::exists(folder.file(name))) return std::nullopt;
    return folder.read(name);
}

// The buffer holds four bytes, so longer texts take several reads, each going on from where the
// last one stopped. For "old" the first read gives 3 and the next gives 0, which is the end. A
// failed read gives nullopt and stops the loop as well, so the caller gets what had been read
// until then and notices only by comparing the text.
std::string read_to_end(File& file) {
    std::string text;
    char buffer[4];
    while (const std::optional<std::size_t> got = file.read(buffer)) {
        if (*got == 0) break;
        text.append(buffer, *got);
    }
    return text;
}

TEST(File, EachAccessOpensWhatItSays) {
    struct Case {
        const char* what;
        File::Access access;
        bool there;                        // "old" is in the file before it is opened
        bool opens;                        // and was_missing() when it does not
        std::optional<std::string> after;  // the file right after the open; nullopt: none made
    };
    const Case cases[] = {
        {"reading a file", File::Access::reading, true, true, "old"},
        {"reading nothing", File::Access::reading, false, false, std::nullopt},
        {"appending to a file", File::Access::appending, true, true, "old"},
        {"appending to nothing", File::Access::appending, false, true, ""},
        {"emptying a file", File::Access::emptying, true, true, ""},
        {"emptying nothing", File::Access::emptying, false, true, ""},
        {"creating over a file", File::Access::creating, true, true, "old"},
        {"creating nothing", File::Access::creating, false, true, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case gets its own folder. In a shared one, the "log" made by one case would be
        // there for a later case that expects none.
        TempFolder folder;
        if (c.there) folder.write("log", "old");
        File file = File::open(folder.file("log"), c.access);
        EXPECT_EQ(file.is_open(), c.opens);
        // In this table the two answers are opposites because the one open that fails does so for
        // want of a file. That is no general rule: a folder in the way may fail to open without
        // being missing, as the next test shows.
        EXPECT_EQ(file.was_missing(), !c.opens);
        if (file.is_open()) {
            EXPECT_TRUE(file.is_regular_file());
        }
        // Looked at while the file is open and before anything is read or written, so what is
        // found is the work of the open alone: emptying has already cut "old" to "", while
        // creating has kept it.
        EXPECT_EQ(contents(folder, "log"), c.after);
        if (c.access == File::Access::reading && c.opens) {
            EXPECT_EQ(read_to_end(file), "old");
        }
    }
}

TEST(File, AFolderNeitherPassesAsAFileNorIsMissing) {
    TempFolder folder;
    fs::create_directory(folder.file("folder"));
    for (const File::Access access :
         {File::Access::reading, File::Access::appending, File::Access::emptying, File::Access::creating}) {
        SCOPED_TRACE("opened for access " + std::to_string(static_cast<int>(access)));
        const File file = File::open(folder.file("folder"), access);
        // Two outcomes pass: the open fails, or it succeeds and is_regular_file() says no. A
        // caller therefore has to ask both questions before it treats what it opened as a file.
        EXPECT_FALSE(file.is_open() && file.is_regular_file());
        EXPECT_FALSE(file.was_missing());
    }
}

TEST(File, WhatIsNotThereIsMissing) {
    struct Case {
        const char* what;
        const char* name;
        File::Access access;
        bool missing;
    };
    const Case cases[] = {
        {"reading nothing", "nothing", File::Access::reading, true},
        {"reading in a folder that is not there", "gone/log", File::Access::reading, true},
        {"appending in a folder that is not there", "gone/log", File::Access::appending, true},
        {"creating in a folder that is not there", "gone/log", File::Access::creating, true},
    };
    // One folder serves all cases because none of them may make anything. If appending made "gone"
    // on its way, the creating case after it would find the folder there and open its file.
    TempFolder folder;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const File file = File::open(folder.file(c.name), c.access);
        EXPECT_FALSE(file.is_open());
        EXPECT_EQ(file.was_missing(), c.missing);
    }
}

TEST(File, ReadsAtAnOffsetLeaveThePositionAndAppendsLandAtTheEnd) {
    TempFolder folder;
    folder.write("log", "0123456789");
    // Opened for appending, the file can be read, measured and cut as well as written, all through
    // the same object.
    File file = File::open(folder.file("log"), File::Access::appending);
    ASSERT_TRUE(file.is_open());
    EXPECT_EQ(file.size(), 10u);

    char middle[3];
    // Bytes 4, 5 and 6. The count is asserted rather than expected because a shorter read would
    // leave part of the buffer unset, and the next line looks at all of it.
    ASSERT_EQ(file.read_at(4, middle), 3u);
    EXPECT_EQ(std::string_view(middle, 3), "456");
    char past_the_end[3];
    // Offset 10 is just past the last byte, at 9. Reading there is no failure but gives 0 bytes.
    EXPECT_EQ(file.read_at(10, past_the_end), 0u);
    char start[4];
    // The first plain read starts at byte 0 although two reads at offsets came before it. Had
    // read_at(4) moved the position, this would start at byte 7.
    ASSERT_EQ(file.read(start), 4u);
    EXPECT_EQ(std::string_view(start, 4), "0123");

    // The position is now 4, but the text has to land after the "9". Written at the position, "ab"
    // and "cd" would replace "4567".
    EXPECT_TRUE(file.write_at_once("ab"));
    EXPECT_TRUE(file.write_all("cd"));
    EXPECT_TRUE(file.sync());
    EXPECT_EQ(folder.read("log"), "0123456789abcd");

    // Cuts the 14 bytes to "01234". The "x" then has to land at offset 5; written at the old end,
    // it would leave a gap between.
    EXPECT_TRUE(file.truncate(5));
    EXPECT_EQ(file.size(), 5u);
    EXPECT_TRUE(file.write_at_once("x"));
    EXPECT_TRUE(file.close());
    EXPECT_EQ(folder.read("log"), "01234x");
}

TEST(File, AppendsOfTwoOpenFilesNeverOverwriteEachOther) {
    TempFolder folder;
    folder.write("log", "0");
    File first = File::open(folder.file("log"), File::Access::appending);
    // Both are opened while the file is one byte long, so neither may rely on the end it saw then.
    // After "a" the end is at 2, and a "b" written at offset 1 would replace it.
    File second = File::open(folder.file("log"), File::Access::appending);
    ASSERT_TRUE(first.is_open() && second.is_open());
    EXPECT_TRUE(first.write_at_once("a"));
    EXPECT_TRUE(second.write_at_once("b"));
    EXPECT_TRUE(first.write_all("c"));
    EXPECT_TRUE(second.write_all("d"));
    EXPECT_EQ(folder.read("log"), "0abcd");
}

TEST(File, TruncatingLeavesThePositionWhereItWas) {
    TempFolder folder;
    folder.write("log", "0123456789");
    File file = File::open(folder.file("log"), File::Access::appending);
    ASSERT_TRUE(file.is_open());
    char start[2];
    ASSERT_EQ(file.read(start), 2u);
    EXPECT_TRUE(file.truncate(8));
    EXPECT_EQ(file.size(), 8u);
    // Room for eight where six are left, so the count shows the cut: the file ends at 8 and the
    // position is 2.
    char rest[8];
    ASSERT_EQ(file.read(rest), 6u) << "the position is where the read left it";
    EXPECT_EQ(std::string_view(rest, 6), "234567");
    // Cut back behind the position, the next read finds the end.
    ASSERT_TRUE(file.truncate(3));
    // The position is 8 by now, five bytes past the new end. That counts as the end of the file,
    // not as a failed read.
    EXPECT_EQ(file.read(rest), 0u);
    EXPECT_TRUE(file.write_at_once("x"));
    EXPECT_TRUE(file.close());
    EXPECT_EQ(folder.read("log"), "012x") << "an append lands at the new end";
}

TEST(File, AMovedFileIsClosedOnceByItsNewOwner) {
    TempFolder folder;
    File first = File::open(folder.file("log"), File::Access::creating);
    ASSERT_TRUE(first.is_open());
    File second = std::move(first);
    // Asking a moved-from File is intended here: it has to say that it is closed, and it can be
    // given a new file, as happens below.
    EXPECT_FALSE(first.is_open());
    EXPECT_TRUE(second.is_open());
    first = File::open(folder.file("other"), File::Access::creating);
    // Until this line second holds "log". Afterwards its writes have to go to "other", which is
    // why "log" is still empty at the end.
    second = std::move(first);
    EXPECT_TRUE(second.write_all("moved"));
    EXPECT_TRUE(second.close());
    EXPECT_TRUE(second.close()) << "closing again does nothing";
    EXPECT_EQ(folder.read("other"), "moved");
    EXPECT_EQ(folder.read("log"), "");
}

TEST(File, SmallFilesAreReadWholeOrNotAtAll) {
    TempFolder folder;
    folder.write("empty", "");
    folder.write("four", "four");
    fs::create_directory(folder.file("folder"));
    struct Case {
        const char* name;
        // The largest size still accepted, in bytes: "four" is read within 4 and refused within 3.
        std::size_t limit;
        // A file over the limit and a folder both count as other, so a caller can tell something
        // it can't use from a name with nothing there.
        Found found;
        std::string data;  // when found
    };
    const Case cases[] = {
        {"missing", 4, Found::nothing, ""}, {"empty", 4, Found::file, ""},   {"four", 4, Found::file, "four"},
        {"four", 3, Found::other, ""},      {"folder", 4, Found::other, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.name) + " within " + std::to_string(c.limit));
        // Text from before the call, which a file that is found has to replace, not add to. For
        // the other results data is left unchecked, so don't rely on what it holds then.
        std::string data = "stale";
        EXPECT_EQ(read_small_file(folder.file(c.name), c.limit, data), c.found);
        if (c.found == Found::file) {
            EXPECT_EQ(data, c.data);
        }
    }
}

// Counts what lies directly in the folder: a folder inside counts as one, whatever it holds.
int entries_in(const TempFolder& folder) {
    int entries = 0;
    for ([[maybe_unused]] const auto& entry : fs::directory_iterator(folder.path())) ++entries;
    return entries;
}

TEST(File, AReplacedFileHoldsTheNewContentsAndNothingIsLeftBeside) {
    TempFolder folder;
    folder.write("settings.ini", "old");
    // The three calls cover a file that is there, one that is not, and empty contents, which have
    // to leave an empty file rather than none.
    ASSERT_TRUE(replace_file_atomically(folder.file("settings.ini"), "new"));
    ASSERT_TRUE(replace_file_atomically(folder.file("fresh.ini"), "fresh"));
    ASSERT_TRUE(replace_file_atomically(folder.file("fresh.ini"), ""));
    EXPECT_EQ(folder.read("settings.ini"), "new");
    EXPECT_EQ(folder.read("fresh.ini"), "");
    EXPECT_EQ(entries_in(folder), 2) << "nothing but the two files is left behind";
}

TEST(File, AReplacementThatFailsLeavesWhatWasThere) {
    TempFolder folder;
    // Makes settings.ini a folder with a file in it, so that a replacement which cleared the way
    // first would lose something.
    folder.write("settings.ini/inside", "the player's file");
    EXPECT_FALSE(replace_file_atomically(folder.file("settings.ini"), "new")) << "a folder is never replaced";
    EXPECT_EQ(folder.read("settings.ini/inside"), "the player's file");
    EXPECT_FALSE(replace_file_atomically(folder.file("gone/settings.ini"), "new"));
    EXPECT_FALSE(fs::exists(folder.file("gone")));
    EXPECT_EQ(entries_in(folder), 1) << "no new file is left beside the folder";
}

}  // namespace
}  // namespace kelvara
