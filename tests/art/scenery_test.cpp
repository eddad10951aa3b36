// Scenery: the fishing-time overlays, the splash cells and the fishing spots.

#include "picture_file.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace kelvara::art_test {
namespace {

class Overlay : public testing::TestWithParam<std::string> {};

// Full-screen and translucent: the spot picture must show through everywhere.
TEST_P(Overlay, CoversTheScreenTranslucently) {
    const PictureFile overlay("res/" + GetParam());
    ASSERT_TRUE(overlay.loaded());
    EXPECT_EQ(overlay.width(), 800);
    EXPECT_EQ(overlay.height(), 750);
    ASSERT_TRUE(overlay.has_alpha());
    int see_through = 0;
    int total = 0;
    for (int y = 0; y < 750; y += 5) {
        for (int x = 0; x < 800; x += 5) {
            const int a = overlay.alpha(x, y);
            see_through += (a > 10 && a < 245) ? 1 : 0;
            ++total;
        }
    }
    EXPECT_GT(see_through, total * 95 / 100);
}

INSTANTIATE_TEST_SUITE_P(TimesOfDay, Overlay, testing::Values("evening.png", "midnight.png", "midnight_lighton.png"));

// Under the harbour lamp the water where the line goes in (465, 700) is lit: the overlay darkens it
// less and tints it warm.
TEST(Overlay, LampLightsTheWaterAtTheLine) {
    const PictureFile dark("res/midnight.png");
    const PictureFile lit("res/midnight_lighton.png");
    ASSERT_TRUE(dark.loaded() && lit.loaded());
    EXPECT_LT(lit.alpha(465, 700) + 40, dark.alpha(465, 700));
    const Rgba glow = lit.at(465, 700);
    EXPECT_GT(glow.r, glow.b);
}

constexpr int cell_centre_x = 76;
constexpr int cell_centre_y = 85;

struct Extent {
    int left = 1 << 20, right = -1, top = 1 << 20, bottom = -1;
};

Extent extent(const PictureFile& p, int threshold, int from_row = 0, int to_row = 1 << 20) {
    Extent e;
    for (int y = from_row; y < std::min(p.height(), to_row); ++y) {
        for (int x = 0; x < p.width(); ++x) {
            if (p.alpha(x, y) <= threshold) continue;
            e.left = std::min(e.left, x);
            e.right = std::max(e.right, x);
            e.top = std::min(e.top, y);
            e.bottom = std::max(e.bottom, y);
        }
    }
    return e;
}

class SplashCell : public testing::TestWithParam<int> {
protected:
    PictureFile cell{"res/wave" + std::to_string(GetParam()) + ".png"};
};

// Drawn at (line end - (76, 85)): the splash is centred on that point of its cell, sideways
// symmetric, with its rings on the water row and its spray above it.
TEST_P(SplashCell, IsCentredOnTheLinesEnd) {
    ASSERT_TRUE(cell.loaded());
    EXPECT_GE(cell.width(), 2 * cell_centre_x);
    EXPECT_GE(cell.height(), 2 * cell_centre_y);
    const Extent e = extent(cell, 40);
    ASSERT_GE(e.right, 0) << "empty splash";
    // The water row and below: the rings and foam, without the spray that flies where it will.
    const Extent water = extent(cell, 40, cell_centre_y - 2, cell.height());
    ASSERT_GE(water.right, 0) << "nothing on the water";
    EXPECT_NEAR((water.left + water.right) / 2.0, cell_centre_x, 3.0);
    EXPECT_LE(e.top, cell_centre_y);
    EXPECT_GE(e.bottom, cell_centre_y);
    EXPECT_LT(e.bottom, cell_centre_y + 30) << "nothing of a splash hangs far below the water";
}

INSTANTIATE_TEST_SUITE_P(Cells, SplashCell, testing::Range(0, 12));

// The rings spread: within each of the two splashes every cell is at least as wide as the one before.
TEST(SplashCells, RingsGrowThroughEachSplash) {
    for (const auto& [first, last] : {std::pair{0, 7}, std::pair{8, 11}}) {
        int previous = 0;
        for (int i = first; i <= last; ++i) {
            const Extent e = extent(PictureFile("res/wave" + std::to_string(i) + ".png"), 20, cell_centre_y - 2);
            const int width = e.right - e.left;
            EXPECT_GE(width, previous) << "wave" << i;
            previous = width;
        }
    }
}

struct SpotCase {
    const char* file;
    bool opaque_format;  // JPEG or BMP: no alpha, pure black would turn transparent
};

std::ostream& operator<<(std::ostream& out, const SpotCase& c) { return out << c.file; }

class Spot : public testing::TestWithParam<SpotCase> {};

TEST_P(Spot, FillsTheScreenWithTheSeaBelowTheHorizon) {
    const PictureFile spot(std::string("background/") + GetParam().file);
    ASSERT_TRUE(spot.loaded());
    EXPECT_EQ(spot.width(), 800);
    EXPECT_EQ(spot.height(), 750);
    int pure_black = 0;
    int translucent = 0;
    long water_blue = 0;
    long water_red = 0;
    for (int y = 0; y < 750; ++y) {
        for (int x = 0; x < 800; ++x) {
            const Rgba p = spot.at(x, y);
            pure_black += (p.r == 0 && p.g == 0 && p.b == 0) ? 1 : 0;
            translucent += p.a < 255 ? 1 : 0;
            if (y >= 420 && x < 600) {
                water_blue += p.b;
                water_red += p.r;
            }
        }
    }
    EXPECT_EQ(translucent, 0);
    if (GetParam().opaque_format) {
        EXPECT_EQ(pure_black, 0);
    }
    EXPECT_GT(water_blue, water_red) << "no sea below row 420";
}

INSTANTIATE_TEST_SUITE_P(FishingSpots, Spot,
                         testing::Values(SpotCase{"sea.jpg", true}, SpotCase{"breakwater.png", false},
                                         SpotCase{"fishing_port.bmp", true}));

}  // namespace
}  // namespace kelvara::art_test
