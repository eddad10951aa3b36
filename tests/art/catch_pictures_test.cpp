// The catch pictures: exact sizes for the cooler's placement arithmetic, portrait, and held at the
// mouth (or, for junk, the middle of the top edge) where the line takes them.

#include "picture_file.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace kelvara::art_test {
namespace {

struct SizeCase {
    const char* file;
    int width, height;
};

std::ostream& operator<<(std::ostream& out, const SizeCase& c) { return out << c.file; }

// The fourteen catches that can be logged.
constexpr SizeCase logged[] = {
    {"mebaru.png", 266, 550},  {"kasago.png", 233, 475},     {"kasagotokudai.png", 217, 550},
    {"kurodai.png", 259, 750}, {"kichinu.png", 390, 750},    {"madai.png", 276, 750},
    {"maaji.png", 111, 475},   {"mejina.png", 284, 550},     {"magochi.png", 167, 750},
    {"nenbutsudai.png", 95, 275}, {"kisu.png", 110, 475},    {"fugu.png", 110, 300},
    {"bera.png", 160, 400},    {"sazae.png", 133, 150},
};

class LoggedCatch : public testing::TestWithParam<SizeCase> {};

TEST_P(LoggedCatch, HasTheSizeTheCoolerAssumes) {
    const PictureFile picture(std::string("res/") + GetParam().file);
    ASSERT_TRUE(picture.loaded());
    EXPECT_EQ(picture.width(), GetParam().width);
    EXPECT_EQ(picture.height(), GetParam().height);
}

INSTANTIATE_TEST_SUITE_P(Catches, LoggedCatch, testing::ValuesIn(logged));

struct CatchCase {
    const char* file;
    double hang;  // fraction of the width where the top edge hangs on the line
};

std::ostream& operator<<(std::ostream& out, const CatchCase& c) { return out << c.file; }

// Mouth points of the species that can be hooked; the shell and the junk hang from the middle.
constexpr CatchCase catches[] = {
    {"mebaru.png", 0.5},   {"kasago.png", 0.5},      {"kasagotokudai.png", 0.5}, {"kurodai.png", 0.30},
    {"kichinu.png", 0.31}, {"madai.png", 0.32},      {"maaji.png", 0.5},         {"mejina.png", 0.5},
    {"magochi.png", 0.5},  {"nenbutsudai.png", 0.34}, {"kisu.png", 0.5},         {"fugu.png", 0.66},
    {"bera.png", 0.5},     {"sazae.png", 0.5},       {"banana.png", 0.5},        {"nagagutsu.png", 0.5},
    {"tawashi.png", 0.5},
};

class CatchPicture : public testing::TestWithParam<CatchCase> {
protected:
    PictureFile picture{std::string("res/") + GetParam().file};
};

TEST_P(CatchPicture, IsPortrait) {
    ASSERT_TRUE(picture.loaded());
    EXPECT_GT(picture.height(), picture.width());
}

// The top rows are where the line holds the catch: the painted head (or the hanging point of the
// junk) must reach the top edge right at the hang point, not beside it.
TEST_P(CatchPicture, TouchesTheTopEdgeAtItsHangPoint) {
    ASSERT_TRUE(picture.loaded());
    const int hang_x = static_cast<int>(picture.width() * GetParam().hang);
    int first_row = -1;
    for (int y = 0; y < picture.height() && first_row < 0; ++y) {
        for (int x = 0; x < picture.width(); ++x) {
            if (picture.alpha(x, y) > 128) {
                first_row = y;
                break;
            }
        }
    }
    ASSERT_GE(first_row, 0);
    EXPECT_LE(first_row, 2) << "the top of the picture is empty";
    double sum = 0;
    int count = 0;
    for (int y = first_row; y <= first_row + 2; ++y) {
        for (int x = 0; x < picture.width(); ++x) {
            if (picture.alpha(x, y) > 128) {
                sum += x;
                ++count;
            }
        }
    }
    const double centre = sum / count;
    EXPECT_NEAR(centre, hang_x, std::max(4.0, picture.width() * 0.04));
}

INSTANTIATE_TEST_SUITE_P(Catches, CatchPicture, testing::ValuesIn(catches));

}  // namespace
}  // namespace kelvara::art_test
