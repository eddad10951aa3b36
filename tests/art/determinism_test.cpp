// Painting twice gives the same bytes: the build may repaint at any time without changing the
// game folder.

#include "picture_file.h"
#include "worded_pictures.h"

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

std::map<std::string, std::string> read_tree(const fs::path& root) {
    std::map<std::string, std::string> files;
    for (const auto& entry : fs::recursive_directory_iterator(root)) {
        if (!entry.is_regular_file()) continue;
        std::ifstream in(entry.path(), std::ios::binary);
        files[fs::relative(entry.path(), root).string()] =
            std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    return files;
}

class TemporaryFolder {
public:
    TemporaryFolder() {
        std::string pattern = (fs::temp_directory_path() / "kelvara_art_XXXXXX").string();
        path_ = mkdtemp(pattern.data());
    }
    ~TemporaryFolder() {
        std::error_code ignored;
        fs::remove_all(path_, ignored);
    }
    TemporaryFolder(const TemporaryFolder&) = delete;
    TemporaryFolder& operator=(const TemporaryFolder&) = delete;
    const fs::path& path() const { return path_; }

private:
    fs::path path_;
};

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
    for (const WordedPicture& picture : worded_pictures) {
        const std::string english = "game/" + std::string(english_folder) + picture.file;
        EXPECT_TRUE(a.contains(english)) << english << " is not among the compared files";
    }
    ASSERT_EQ(a.size(), b.size());
    for (const auto& [name, bytes] : a) {
        const auto other = b.find(name);
        ASSERT_NE(other, b.end()) << name;
        EXPECT_TRUE(bytes == other->second) << name << " differs between two runs";
    }
}

TEST(Painter, RefusesToRunWithoutItsTwoPaths) {
    const std::string command = "'" + painter_path() + "' > /dev/null 2>&1";
    EXPECT_NE(std::system(command.c_str()), 0);
}

}  // namespace
}  // namespace kelvara::art_test
