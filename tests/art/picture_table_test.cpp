// Every picture the game loads at start-up exists under its exact name, decodes and has the size the
// picture manifest gives it, as do the window icon and its desktop sizes and the English set of the
// pictures with words.

#include "manifest_paths.h"
#include "picture_file.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

namespace kelvara::art_test {
namespace {

class StartupPicture : public testing::TestWithParam<manifest::Picture> {};

// The game places a picture by the manifest's size, and cuts a strip by its cells.
TEST_P(StartupPicture, ExistsDecodesAndHasItsSize) {
    const PictureFile picture(painted(GetParam()));
    ASSERT_TRUE(picture.loaded()) << GetParam().file;
    EXPECT_EQ(picture.width(), GetParam().width);
    EXPECT_EQ(picture.height(), GetParam().height);
    EXPECT_GT(picture.opaque_count(16), 0) << GetParam().file << " is empty";
    const manifest::Cells& cells = GetParam().cells;
    EXPECT_LE(cells.across * cells.width, picture.width());
    EXPECT_LE(cells.down * cells.height, picture.height());
}

INSTANTIATE_TEST_SUITE_P(PictureTable, StartupPicture, testing::ValuesIn(manifest::startup_pictures));

class Icon : public testing::TestWithParam<manifest::Picture> {};

TEST_P(Icon, IsSquareAtItsSize) {
    const PictureFile icon(painted(GetParam()));
    ASSERT_TRUE(icon.loaded()) << GetParam().file;
    EXPECT_EQ(icon.width(), GetParam().width);
    EXPECT_EQ(icon.height(), GetParam().height);
    EXPECT_EQ(icon.width(), icon.height());
    EXPECT_TRUE(icon.has_alpha());
}

INSTANTIATE_TEST_SUITE_P(WindowIcon, Icon, testing::ValuesIn(manifest::icon_pictures));

class EnglishPicture : public testing::TestWithParam<manifest::Picture> {};

// The game swaps the English picture in for the Japanese one with the same arithmetic, so the two
// must match in size; and the English one must really be painted anew, not a copy.
TEST_P(EnglishPicture, IsItsJapaneseTwinRepaintedAtTheSameSize) {
    const PictureFile japanese(painted(GetParam()));
    const PictureFile english(painted_in_english(GetParam()));
    ASSERT_TRUE(japanese.loaded());
    ASSERT_TRUE(english.loaded()) << "no English " << GetParam().file;
    EXPECT_EQ(english.width(), japanese.width());
    EXPECT_EQ(english.height(), japanese.height());
    EXPECT_EQ(english.has_alpha(), japanese.has_alpha());
    EXPECT_GT(english.opaque_count(16), 0) << "blank";
    int differing = 0;
    for (int y = 0; y < english.height(); ++y) {
        for (int x = 0; x < english.width(); ++x) {
            const Rgba a = english.at(x, y);
            const Rgba b = japanese.at(x, y);
            const int distance =
                std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b) + std::abs(a.a - b.a);
            differing += distance > 48 ? 1 : 0;
        }
    }
    EXPECT_GT(differing, 40) << "the words were not repainted";
}

INSTANTIATE_TEST_SUITE_P(Translations, EnglishPicture, testing::ValuesIn(manifest::worded_pictures));

// The English folder holds the pictures with words and nothing else: pictures without words, such
// as "HIT!" and the digits, are shared by every language.
TEST(EnglishSet, HoldsExactlyThePicturesWithWords) {
    std::set<std::string> painted_names;
    const std::filesystem::path folder =
        std::filesystem::path(game_dir()) / manifest::as_path(manifest::english_folder);
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        painted_names.insert(entry.path().filename().string());
    std::set<std::string> expected;
    for (const manifest::Picture& picture : manifest::worded_pictures)
        expected.insert(std::filesystem::path(painted(picture)).filename().string());
    EXPECT_EQ(painted_names, expected);
}

// English words drawn with transparency around them stop short of the picture's edges: a word too
// long for its picture would be cut off there.
class FloatingWords : public testing::TestWithParam<std::string> {};

TEST_P(FloatingWords, KeepClearOfThePictureEdges) {
    const PictureFile picture(GetParam());
    ASSERT_TRUE(picture.loaded());
    const int w = picture.width();
    const int h = picture.height();
    const auto shows = [&picture](int x, int y) { return picture.alpha(x, y) > 8 ? 1 : 0; };
    int touching = 0;
    for (int x = 0; x < w; ++x) touching += shows(x, 0) + shows(x, h - 1);
    for (int y = 0; y < h; ++y) touching += shows(0, y) + shows(w - 1, y);
    EXPECT_EQ(touching, 0) << "something is cut off at an edge";
}

std::vector<std::string> floating_english_words() {
    std::vector<std::string> files;
    for (const manifest::Picture& picture : manifest::worded_pictures) {
        if (picture.words == manifest::Words::floating) files.push_back(painted_in_english(picture));
    }
    return files;
}

INSTANTIATE_TEST_SUITE_P(Translations, FloatingWords, testing::ValuesIn(floating_english_words()));

}  // namespace
}  // namespace kelvara::art_test
