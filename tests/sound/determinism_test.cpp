// Making the sounds twice gives the same bytes, and exactly the listed files: the build may remake
// them at any time without changing the game folder.

#include "../support/file_tree.h"
#include "sound_file.h"
#include "scene/sound_manifest.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <set>
#include <string>

namespace kelvara::sound_test {
namespace {

namespace fs = std::filesystem;

using testing::read_tree;
using TemporaryFolder = testing::ScratchFolder;

// Runs the maker through the shell with the folder as its one argument; the single quotes keep a
// space in either path from splitting it. The result is the raw status of std::system, 0 for
// success.
int make_into(const fs::path& folder) {
    const std::string command = "'" + maker_path() + "' '" + folder.string() + "'";
    return std::system(command.c_str());
}

TEST(SoundMaker, MakesTheSameBytesEveryTime) {
    const TemporaryFolder first;
    const TemporaryFolder second;
    ASSERT_EQ(make_into(first.path()), 0);
    ASSERT_EQ(make_into(second.path()), 0);
    const auto a = read_tree(first.path());
    const auto b = read_tree(second.path());
    // With equal sizes, finding each name of `a` in `b` proves that both runs made the same files,
    // so `b` needs no pass of its own.
    ASSERT_EQ(a.size(), b.size());
    for (const auto& [name, bytes] : a) {
        const auto other = b.find(name);
        ASSERT_NE(other, b.end()) << name;
        EXPECT_TRUE(bytes == other->second) << name << " differs between two runs";
    }

    // Comparing whole sets catches an extra file as well as a missing one.
    std::set<std::string> expected;
    for (const SoundFile& file : sound_files) expected.insert(sound_path(file.file));
    std::set<std::string> made;
    for (const auto& entry : a) made.insert(entry.first);
    EXPECT_EQ(made, expected);
}

TEST(SoundMaker, RefusesToRunWithoutItsFolder) {
    // The output is thrown away: only the exit status is tested.
    const std::string command = "'" + maker_path() + "' > /dev/null 2>&1";
    EXPECT_NE(std::system(command.c_str()), 0);
}

}  // namespace
}  // namespace kelvara::sound_test
