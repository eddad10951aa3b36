// The status display, the catch screen and cooler pictures, and the rig: each picture fits the place
// the game draws it, opaque where the game draws it without transparency, in every language.

#include "manifest_paths.h"
#include "picture_file.h"

#include <gtest/gtest.h>

#include <set>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace kelvara::art_test {
namespace {

// The game cuts the strip into the manifest's cells: 0 to 9, the sign of a value that is not
// negative, and the minus. The readouts set their digits 20 pixels apart.
TEST(DigitStrip, IsTwelveCellsOfTwentyByFortyOnBlack) {
    const manifest::Cells& cells = manifest::digit_strip.cells;
    ASSERT_EQ(cells.count, 12);
    ASSERT_EQ(cells.across, 12);
    ASSERT_EQ(cells.down, 1);
    ASSERT_EQ(cells.width, 20);
    ASSERT_EQ(cells.height, 40);
    const PictureFile strip(painted(manifest::digit_strip));
    ASSERT_TRUE(strip.loaded()) << "GdkPixbuf cannot read the BMP";
    EXPECT_EQ(strip.width(), cells.across * cells.width);
    EXPECT_EQ(strip.height(), cells.height);
    EXPECT_FALSE(strip.has_alpha());
    // Every cell's border is the black that the game keys out, so nothing bleeds between cells.
    std::set<std::vector<int>> distinct;
    for (int cell = 0; cell < cells.count; ++cell) {
        const Rgba corner = strip.at(cell * cells.width, 0);
        EXPECT_EQ(corner.r + corner.g + corner.b, 0) << "cell " << cell;
        std::vector<int> signature;
        int lit = 0;
        for (int y = 0; y < cells.height; ++y) {
            for (int x = 0; x < cells.width; ++x) {
                const Rgba p = strip.at(cell * cells.width + x, y);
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
    const char* file;   // as the game opens it
    int x, y;           // where the game draws it
    int right, bottom;  // the picture must end at or before these
    bool opaque;        // drawn without transparency
};

// Depth panels stop above each other and left of the help pictures; the hit pictures stop above
// the fight seconds at row 220; the help pictures start right of the depth readouts, which end at
// x 175; the catch screen's header stays in the 150 black rows above the concrete; the cooler
// view's key hint for the fish book stops above its restart card at row 650.
constexpr Placement placements[] = {
    {"res\\suishin.png",           15,  20, 225,  65, false},
    {"res\\omoriichi.png",         15,  65, 225, 110, false},
    {"res\\Hit.png",               30, 120, 225, 220, false},
    {"res\\LandingChance.png",     30, 120, 225, 220, false},
    {"res\\SorryUnhooking!0.png",  30, 120, 225, 220, false},
    {"res\\SorryUnhooking!1.png",  30, 120, 225, 220, false},
    {"res\\SorryUnhooking!2.png",  30, 120, 225, 220, false},
    {"res\\SorryUnhooking!3.png",  30, 120, 225, 220, false},
    {"res\\SorryUnhooking!4.png",  30, 120, 225, 220, false},
    {"res\\off.png",               35, 110, 225, 150, true},
    {"res\\blue_on.png",           35, 110, 225, 150, true},
    {"res\\red_on.png",            35, 110, 225, 150, true},
    {"res\\landing_method.png",   225,  35, 800, 220, true},
    {"res\\linebreak_method.png", 225,  35, 800, 220, true},
    {"res\\concrete_back.png",      0, 150, 800, 900, true},
    {"res\\cooler.png",             0,   0, 800, 750, false},
    {"res\\Congratulation.png",    25,  10, 800, 150, false},
    {"res\\Congratulation2.png",   25,  10, 800, 150, false},
    {"res\\restart_method.png",   625, 580, 800, 650, true},
    {"res\\result_method.png",    625, 650, 800, 750, true},
    {"res\\book_method.png",      625, 580, 800, 650, true},
};

// A placement checked on one language's picture: the English pictures with words go where the
// Japanese ones go.
struct PlacedCase {
    Placement place;
    bool english;

    std::string path() const {
        return manifest::as_path(english ? manifest::in_english(place.file) : std::string(place.file));
    }
};

std::ostream& operator<<(std::ostream& out, const PlacedCase& c) { return out << c.path(); }

bool has_words(std::string_view file) {
    const manifest::Picture* picture = manifest::find(file);
    return picture != nullptr && picture->words != manifest::Words::none;
}

std::vector<PlacedCase> placed_cases() {
    std::vector<PlacedCase> cases;
    for (const bool english : {false, true}) {
        for (const Placement& p : placements) {
            if (!english || has_words(p.file)) cases.push_back({p, english});
        }
    }
    return cases;
}

class PlacedPicture : public testing::TestWithParam<PlacedCase> {};

TEST_P(PlacedPicture, FitsItsPlace) {
    const Placement& p = GetParam().place;
    ASSERT_NE(manifest::find(p.file), nullptr) << p.file << " is not in the picture manifest";
    const PictureFile picture(GetParam().path());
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
    std::span<const manifest::Picture> pictures;  // smallest first
};

std::ostream& operator<<(std::ostream& out, const Series& s) { return out << s.name; }

class RigSeries : public testing::TestWithParam<Series> {};

TEST_P(RigSeries, HangsFromTheLineAndGrowsWithItsNumber) {
    int previous = 0;
    for (const manifest::Picture& listed : GetParam().pictures) {
        const PictureFile picture(painted(listed));
        ASSERT_TRUE(picture.loaded()) << listed.file;
        EXPECT_GT(picture.alpha(5, 0), 64) << listed.file << " does not start on the line";
        const int size = picture.opaque_count(64);
        EXPECT_GT(size, previous) << listed.file << " is not bigger than the one before";
        previous = size;
    }
}

INSTANTIATE_TEST_SUITE_P(Tackle, RigSeries,
                         testing::Values(Series{"hooks", manifest::hook_pictures},
                                         Series{"split shot", manifest::sinker_pictures}));

class BaitPicture : public testing::TestWithParam<manifest::Picture> {};

// Every bait hangs on the hook near the line rather than somewhere off to the side.
TEST_P(BaitPicture, HangsNearTheLine) {
    const PictureFile bait(painted(GetParam()));
    ASSERT_TRUE(bait.loaded());
    int near_line = 0;
    for (int y = 0; y < bait.height(); ++y) {
        for (int x = 0; x < 16; ++x) near_line += bait.alpha(x, y) > 128 ? 1 : 0;
    }
    EXPECT_GT(near_line, 20);
    EXPECT_LE(bait.width(), 60);
}

INSTANTIATE_TEST_SUITE_P(Baits, BaitPicture, testing::ValuesIn(manifest::bait_pictures));

}  // namespace
}  // namespace kelvara::art_test
