// Every picture the game loads at start-up exists under its exact name and decodes, plus the
// window icon at its desktop sizes.

#include "picture_file.h"

#include <gtest/gtest.h>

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

}  // namespace
}  // namespace kelvara::art_test
