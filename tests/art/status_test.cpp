// The status display, the catch screen and cooler pictures, and the rig: each picture fits the place
// the game draws it, opaque where the game draws it without transparency, in every language.

#include "picture_file.h"
#include "worded_pictures.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace kelvara::art_test {
namespace {

TEST(DigitStrip, IsTwelveCellsOfTwentyByFortyOnBlack) {
    const PictureFile strip("res/number.bmp");
    ASSERT_TRUE(strip.loaded()) << "GdkPixbuf cannot read the BMP";
    EXPECT_EQ(strip.width(), 12 * 20);
    EXPECT_EQ(strip.height(), 40);
    EXPECT_FALSE(strip.has_alpha());
    // Every cell's border is the black that the game keys out, so nothing bleeds between cells.
    std::set<std::vector<int>> distinct;
    for (int cell = 0; cell < 12; ++cell) {
        const Rgba corner = strip.at(cell * 20, 0);
        EXPECT_EQ(corner.r + corner.g + corner.b, 0) << "cell " << cell;
        std::vector<int> signature;
        int lit = 0;
        for (int y = 0; y < 40; ++y) {
            for (int x = 0; x < 20; ++x) {
                const Rgba p = strip.at(cell * 20 + x, y);
                const int bright = p.r + p.g + p.b > 300 ? 1 : 0;
                signature.push_back(bright);
                lit += bright;
            }
        }
        if (cell == 10) {
            EXPECT_LT(lit, 40) << "the sign of a value that is not negative is blank or a plus";
        } else {
            EXPECT_GT(lit, 20) << "cell " << cell << " shows nothing";
        }
        distinct.insert(signature);
    }
    EXPECT_EQ(distinct.size(), 12u) << "two cells look the same";
}

struct Placement {
    const char* file;
    int x, y;        // where the game draws it
    int right, bottom;  // the picture must end at or before these
    bool opaque;     // drawn without transparency
};


// Depth panels stop above each other and left of the help pictures; the hit pictures stop above
// the fight seconds at row 220; the help pictures start right of the depth readouts, which end at
// x 175; the catch screen's header stays in the 150 black rows above the concrete.
constexpr Placement placements[] = {
    {"suishin.png", 15, 20, 225, 65, false},
    {"omoriichi.png", 15, 65, 225, 110, false},
    {"Hit.png", 30, 120, 225, 220, false},
    {"LandingChance.png", 30, 120, 225, 220, false},
    {"SorryUnhooking!0.png", 30, 120, 225, 220, false},
    {"SorryUnhooking!1.png", 30, 120, 225, 220, false},
    {"SorryUnhooking!2.png", 30, 120, 225, 220, false},
    {"SorryUnhooking!3.png", 30, 120, 225, 220, false},
    {"SorryUnhooking!4.png", 30, 120, 225, 220, false},
    {"off.png", 35, 110, 225, 150, true},
    {"blue_on.png", 35, 110, 225, 150, true},
    {"red_on.png", 35, 110, 225, 150, true},
    {"landing_method.png", 225, 35, 800, 220, true},
    {"linebreak_method.png", 225, 35, 800, 220, true},
    {"concrete_back.png", 0, 150, 800, 900, true},
    {"cooler.png", 0, 0, 800, 750, false},
    {"Congratulation.png", 25, 10, 800, 150, false},
    {"Congratulation2.png", 25, 10, 800, 150, false},
    {"restart_method.png", 625, 580, 800, 650, true},
    {"result_method.png", 625, 650, 800, 750, true},
};

// A placement checked on one language's picture: the English pictures with words go where the
// Japanese ones go.
struct PlacedCase {
    Placement place;
    std::string_view folder;
};

std::ostream& operator<<(std::ostream& out, const PlacedCase& c) { return out << c.folder << c.place.file; }

std::vector<PlacedCase> placed_cases() {
    std::vector<PlacedCase> cases;
    for (std::string_view folder : language_folders) {
        for (const Placement& p : placements) {
            if (folder == japanese_folder || is_worded(p.file)) cases.push_back({p, folder});
        }
    }
    return cases;
}

class PlacedPicture : public testing::TestWithParam<PlacedCase> {};

TEST_P(PlacedPicture, FitsItsPlace) {
    const Placement& p = GetParam().place;
    const PictureFile picture(std::string(GetParam().folder) + p.file);
    ASSERT_TRUE(picture.loaded()) << GetParam();
    EXPECT_LE(p.x + picture.width(), p.right);
    EXPECT_LE(p.y + picture.height(), p.bottom);
    if (p.opaque) {
        EXPECT_EQ(picture.opaque_count(254), picture.width() * picture.height())
            << "drawn without transparency, so every pixel shows";
    }
}

INSTANTIATE_TEST_SUITE_P(Screens, PlacedPicture, testing::ValuesIn(placed_cases()));

TEST(Concrete, FillsTheScreen) {
    const PictureFile concrete("res/concrete_back.png");
    EXPECT_EQ(concrete.width(), 800);
    EXPECT_EQ(concrete.height(), 750);
}

// Catches are laid in the cooler's inner box, 560 x 243 at (120, 60): it is solid floor, and the
// rows below the cooler, where the counts are printed, are left clear.
TEST(Cooler, HasItsInnerBoxAndLeavesTheTextRowsClear) {
    const PictureFile cooler("res/cooler.png");
    ASSERT_TRUE(cooler.loaded());
    EXPECT_EQ(cooler.width(), 800);
    EXPECT_EQ(cooler.height(), 750);
    for (int y = 60; y < 60 + 243; y += 3) {
        for (int x = 120; x < 120 + 560; x += 3) ASSERT_EQ(cooler.alpha(x, y), 255) << x << ", " << y;
    }
    // The box's edge: just outside it the wall is painted in another tone than the floor.
    const Rgba floor = cooler.at(400, 180);
    const Rgba wall = cooler.at(400, 50);
    EXPECT_NE(floor.r + floor.g + floor.b, wall.r + wall.g + wall.b);
    int text_rows = 0;
    for (int y = 400; y < 750; ++y) {
        for (int x = 0; x < 800; ++x) text_rows += cooler.alpha(x, y) > 0 ? 1 : 0;
    }
    EXPECT_EQ(text_rows, 0);
}

// The rig hangs from the line: its pictures are drawn with their corner 5 pixels left of the
// line's end, so the line's own column is at x 5 of each, starting on the top row.
struct Series {
    const char* name;
    std::vector<std::string> files;  // smallest first
};

std::ostream& operator<<(std::ostream& out, const Series& s) { return out << s.name; }

class RigSeries : public testing::TestWithParam<Series> {};

TEST_P(RigSeries, HangsFromTheLineAndGrowsWithItsNumber) {
    int previous = 0;
    for (const std::string& file : GetParam().files) {
        const PictureFile picture("res/" + file);
        ASSERT_TRUE(picture.loaded()) << file;
        EXPECT_GT(picture.alpha(5, 0), 64) << file << " does not start on the line";
        const int size = picture.opaque_count(64);
        EXPECT_GT(size, previous) << file << " is not bigger than the one before";
        previous = size;
    }
}

INSTANTIATE_TEST_SUITE_P(Tackle, RigSeries,
                         testing::Values(Series{"hooks", {"chinu1.png", "chinu2.png", "chinu3.png", "chinu4.png",
                                                          "chinu5.png"}},
                                         Series{"split shot", {"B.png", "2B.png", "3B.png", "4B.png", "5B.png",
                                                               "6B.png"}}));

class BaitPicture : public testing::TestWithParam<std::string> {};

// Eleven baits, each hanging on the hook near the line rather than somewhere off to the side.
TEST_P(BaitPicture, HangsNearTheLine) {
    const PictureFile bait("res/" + GetParam());
    ASSERT_TRUE(bait.loaded());
    int near_line = 0;
    for (int y = 0; y < bait.height(); ++y) {
        for (int x = 0; x < 16; ++x) near_line += bait.alpha(x, y) > 128 ? 1 : 0;
    }
    EXPECT_GT(near_line, 20);
    EXPECT_LE(bait.width(), 60);
}

INSTANTIATE_TEST_SUITE_P(Baits, BaitPicture,
                         testing::Values("aoisome.png", "kani.png", "sujiebi.png", "okiami.png", "kibinago.png",
                                         "karasugai.png", "funamushi.png", "dango.png", "bioesa.png",
                                         "softlure_green.png", "softlure_orange.png"));

}  // namespace
}  // namespace kelvara::art_test
