/*
 * Checks the arithmetic that fits an 800 by 750 screen into a window: the smaller of the two side
 * ratios scales both axes, and the space left over is split evenly into bars. The same box takes a
 * window position back to the screen by undoing first the offset, then the scale. The starting
 * scale comes from the desktop's height alone.
 */
#include "platform/letterbox.h"

#include <gtest/gtest.h>

namespace kelvara {
namespace {

TEST(Letterbox, FitsTheScreenWithItsAspectKept) {
    struct Case {
        int w, h;
        double scale, ox, oy;
    };
    // At 734x688 the height decides, as 688/750 = 0.9173 is just below 734/800 = 0.9175; the
    // picture is 733.87 wide, leaving 0.07 of a pixel each side.
    const Case cases[] = {
        {800, 750, 1.0, 0, 0},
        {1600, 1500, 2.0, 0, 0},
        {734, 688, 688.0 / 750, (734 - 800 * 688.0 / 750) / 2, 0},
        {1000, 750, 1.0, 100, 0},   // wider: bars left and right
        {800, 950, 1.0, 0, 100},    // taller: bars above and below
        {400, 1000, 0.5, 0, (1000 - 375) / 2.0},
    };
    for (const auto& c : cases) {
        const Letterbox box = Letterbox::fit(c.w, c.h);
        EXPECT_DOUBLE_EQ(box.scale, c.scale) << c.w << "x" << c.h;
        EXPECT_DOUBLE_EQ(box.offset_x, c.ox) << c.w << "x" << c.h;
        EXPECT_DOUBLE_EQ(box.offset_y, c.oy) << c.w << "x" << c.h;
    }
}

TEST(Letterbox, MapsTheMouseBackToTheLogicalScreen) {
    struct Case {
        int w, h;
        double wx, wy;
        int x, y;
    };
    // Fractions are dropped, not rounded: 799.9 must give 799, since 800 is already off the
    // screen.
    const Case cases[] = {
        {800, 750, 0, 0, 0, 0},
        {800, 750, 799.9, 749.9, 799, 749},
        {1600, 1500, 1000, 500, 500, 250},
        {1000, 750, 100, 0, 0, 0},       // the picture's left edge behind a 100-pixel bar
        {1000, 750, 50, 10, -50, 10},    // on the bar: left of the screen
        {800, 950, 400, 100 + 375, 400, 375},
        {734, 688, 367, 344, 400, 375},  // the middle stays the middle
    };
    for (const auto& c : cases) {
        int x = 0, y = 0;
        Letterbox::fit(c.w, c.h).to_screen(c.wx, c.wy, x, y);
        EXPECT_EQ(x, c.x) << c.w << "x" << c.h << " at " << c.wx;
        EXPECT_EQ(y, c.y) << c.w << "x" << c.h << " at " << c.wy;
    }
}

TEST(Letterbox, DegenerateWindowKeepsScaleOne) {
    const Letterbox box = Letterbox::fit(0, 0);
    EXPECT_EQ(box.scale, 1.0);
}

// 80 rows come off the height first: 768 gives 688/750, and from 830 on the scale stays at 1.
TEST(Letterbox, StartScaleFromTheDesktopHeight) {
    EXPECT_DOUBLE_EQ(start_scale_for_desktop(768), 688.0 / 750);
    EXPECT_DOUBLE_EQ(start_scale_for_desktop(829), 749.0 / 750);
    EXPECT_DOUBLE_EQ(start_scale_for_desktop(830), 1.0);
    EXPECT_DOUBLE_EQ(start_scale_for_desktop(2160), 1.0);
    EXPECT_DOUBLE_EQ(start_scale_for_desktop(81), 1.0 / 750);
    // With 80 rows or fewer nothing would be left to scale into, so the answer falls back to 1.
    for (const int unknown : {80, 0, -1}) EXPECT_DOUBLE_EQ(start_scale_for_desktop(unknown), 1.0) << unknown;
}

}  // namespace
}  // namespace kelvara
