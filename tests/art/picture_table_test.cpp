// Every picture the game loads at start-up exists under its exact name and decodes, plus the
// window icon at its desktop sizes, and the English set of the pictures with words.

#include "picture_file.h"
#include "worded_pictures.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

namespace kelvara::art_test {
namespace {

std::vector<std::string> numbered(const std::string& stem, int count, const std::string& ext = ".png") {
    std::vector<std::string> out;
    for (int i = 0; i < count; ++i) out.push_back("res/" + stem + std::to_string(i) + ext);
    return out;
}

// The game's start-up table, in its order.
std::vector<std::string> startup_pictures() {
    std::vector<std::string> files;
    auto add = [&files](const std::vector<std::string>& more) { files.insert(files.end(), more.begin(), more.end()); };
    add(numbered("rod", 16));
    add(numbered("reel", 4));
    add(numbered("lefthand", 4));
    add({"res/evening.png", "res/midnight.png", "res/midnight_lighton.png"});
    add({"res/chinu1.png", "res/chinu2.png", "res/chinu3.png", "res/chinu4.png", "res/chinu5.png"});
    add({"res/B.png", "res/2B.png", "res/3B.png", "res/4B.png", "res/5B.png", "res/6B.png"});
    add({"res/aoisome.png", "res/kani.png", "res/sujiebi.png", "res/okiami.png", "res/kibinago.png",
         "res/karasugai.png", "res/funamushi.png", "res/dango.png", "res/bioesa.png", "res/softlure_green.png",
         "res/softlure_orange.png"});
    add({"res/mebaru.png", "res/kasago.png", "res/kasagotokudai.png", "res/madai.png", "res/magochi.png",
         "res/nenbutsudai.png", "res/kisu.png", "res/bera.png", "res/mejina.png", "res/maaji.png", "res/kichinu.png",
         "res/fugu.png", "res/kurodai.png", "res/sazae.png", "res/banana.png", "res/nagagutsu.png",
         "res/tawashi.png"});
    add(numbered("wave", 12));
    add({"res/suishin.png", "res/omoriichi.png", "res/Hit.png"});
    add(numbered("SorryUnhooking!", 5));
    add({"res/LandingChance.png", "res/number.bmp", "res/off.png", "res/blue_on.png", "res/red_on.png",
         "res/landing_method.png", "res/concrete_back.png", "res/cooler.png", "res/Congratulation.png",
         "res/Congratulation2.png", "res/restart_method.png", "res/result_method.png",
         "res/linebreak_method.png"});
    return files;
}

class StartupPicture : public testing::TestWithParam<std::string> {};

TEST_P(StartupPicture, ExistsAndDecodes) {
    const PictureFile picture(GetParam());
    EXPECT_TRUE(picture.loaded()) << GetParam();
    EXPECT_GT(picture.opaque_count(16), 0) << GetParam() << " is empty";
}

INSTANTIATE_TEST_SUITE_P(PictureTable, StartupPicture, testing::ValuesIn(startup_pictures()));

struct IconCase {
    std::string file;
    int size;
};

class Icon : public testing::TestWithParam<IconCase> {};

TEST_P(Icon, IsSquareAtItsSize) {
    const PictureFile icon(GetParam().file);
    ASSERT_TRUE(icon.loaded()) << GetParam().file;
    EXPECT_EQ(icon.width(), GetParam().size);
    EXPECT_EQ(icon.height(), GetParam().size);
    EXPECT_TRUE(icon.has_alpha());
}

std::vector<IconCase> icon_cases() {
    std::vector<IconCase> cases{{"res/icon.png", 256}};
    for (int n : {16, 24, 32, 48, 64, 128, 256}) {
        cases.push_back({"icons/hicolor/" + std::to_string(n) + "x" + std::to_string(n) + "/apps/kelvara.png", n});
    }
    return cases;
}

INSTANTIATE_TEST_SUITE_P(WindowIcon, Icon, testing::ValuesIn(icon_cases()));

std::string in_folder(std::string_view folder, const char* file) { return std::string(folder) + file; }

class EnglishPicture : public testing::TestWithParam<WordedPicture> {};

// The game swaps the English picture in for the Japanese one with the same arithmetic, so the two
// must match in size; and the English one must really be painted anew, not a copy.
TEST_P(EnglishPicture, IsItsJapaneseTwinRepaintedAtTheSameSize) {
    const PictureFile japanese(in_folder(japanese_folder, GetParam().file));
    const PictureFile english(in_folder(english_folder, GetParam().file));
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

INSTANTIATE_TEST_SUITE_P(Translations, EnglishPicture, testing::ValuesIn(worded_pictures));

// The English folder holds the pictures with words and nothing else: pictures without words, such
// as "HIT!" and the digits, are shared by every language.
TEST(EnglishSet, HoldsExactlyThePicturesWithWords) {
    std::set<std::string> painted;
    const std::string folder = game_dir() + "/" + std::string(english_folder);
    for (const auto& entry : std::filesystem::directory_iterator(folder)) painted.insert(entry.path().filename().string());
    std::set<std::string> expected;
    for (const WordedPicture& picture : worded_pictures) expected.insert(picture.file);
    EXPECT_EQ(painted, expected);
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
    for (const WordedPicture& picture : worded_pictures) {
        if (picture.floats) files.push_back(in_folder(english_folder, picture.file));
    }
    return files;
}

INSTANTIATE_TEST_SUITE_P(Translations, FloatingWords, testing::ValuesIn(floating_english_words()));

}  // namespace
}  // namespace kelvara::art_test
