// Painting twice gives the same bytes: the build may repaint at any time without changing the
// game folder.

#include "../support/file_tree.h"
#include "manifest_paths.h"
#include "picture_file.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>

namespace kelvara::art_test {
namespace {

namespace fs = std::filesystem;

using testing::read_tree;
using TemporaryFolder = testing::ScratchFolder;

// Both outputs land under `folder`, so one read_tree of it takes in the game folder and the sheet
// alike. The quotes keep a path with spaces in one piece for the shell. The result is the raw
// status from std::system, 0 when the painter succeeds.
int paint_into(const fs::path& folder) {
    const std::string command = "'" + painter_path() + "' '" + (folder / "game").string() + "' '" +
                                (folder / "sheet.png").string() + "'";
    return std::system(command.c_str());
}

TEST(Painter, PaintsTheSameBytesEveryTime) {
    const TemporaryFolder first;
    const TemporaryFolder second;
    ASSERT_EQ(paint_into(first.path()), 0);
    ASSERT_EQ(paint_into(second.path()), 0);
    const auto a = read_tree(first.path());
    const auto b = read_tree(second.path());
    ASSERT_FALSE(a.empty());
    // Two runs that both left out the English pictures would still match each other, so their
    // presence is checked separately.
    for (const manifest::Picture& picture : manifest::worded_pictures) {
        const std::string english = "game/" + painted_in_english(picture);
        EXPECT_TRUE(a.contains(english)) << english << " is not among the compared files";
    }
    // With equal counts, finding each name of `a` in `b` proves that neither run has a file the
    // other lacks.
    ASSERT_EQ(a.size(), b.size());
    for (const auto& [name, bytes] : a) {
        const auto other = b.find(name);
        ASSERT_NE(other, b.end()) << name;
        // Comparing inside EXPECT_TRUE keeps gtest from printing whole pictures when they differ.
        EXPECT_TRUE(bytes == other->second) << name << " differs between two runs";
    }
}

TEST(Painter, RefusesToRunWithoutItsTwoPaths) {
    const std::string command = "'" + painter_path() + "' > /dev/null 2>&1";
    EXPECT_NE(std::system(command.c_str()), 0);
}

}  // namespace
}  // namespace kelvara::art_test
