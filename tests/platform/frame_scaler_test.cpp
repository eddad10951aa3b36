// The screen scaled into the window on our side: an update of a few rows gives the picture a whole
// frame gives, and the rectangle it hands back holds every pixel that changed. That it looks as
// Cairo's bilinear filter showed it, with black bars: linux/frame_scaler_test.cpp.

#include "platform/frame_scaler.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "platform/letterbox.h"
#include "platform/scaler_pixels.h"

namespace kelvara {
namespace {

using testing::Pixels;
using testing::Size;
using testing::contains;
using testing::draw_whole;
using testing::inside;
using testing::never_drawn;
using testing::scaled_window;
using testing::test_screen;

TEST(FrameScaler, ScaleOneIsACopy) {
    Pixels screen = test_screen();
    // In all three windows the tighter side fits the screen exactly, so the scale is 1. The second
    // leaves 200 columns over and the third 251 rows, an odd number that can't be shared equally
    // between two bars.
    for (const auto [width, height] : {Size{800, 750}, Size{1000, 750}, Size{800, 1001}}) {
        FrameScaler scaler;
        scaler.resize(width, height);
        const Pixels window = scaled_window(scaler, screen);
        const PixelRect p = scaler.picture();
        ASSERT_EQ(p.width, screen_width);
        ASSERT_EQ(p.height, screen_height);
        int differing = 0;
        // Differences are counted and checked once, since a wrong picture could otherwise report
        // each of its 600,000 pixels. Adding p.x and p.y skips the bars.
        for (int y = 0; y < screen_height; ++y)
            for (int x = 0; x < screen_width; ++x)
                differing += window.at(p.x + x, p.y + y) != screen.at(x, y);
        EXPECT_EQ(differing, 0) << width << " × " << height;
    }
}

TEST(FrameScaler, AnUpdateOfSomeRowsGivesTheWholeFramesPictureAndSaysWhereItChanged) {
    struct Update {
        // Both ends are included, and they may lie off the screen or, as in {-5, 3, -10, 5},
        // partly so.
        int first_row, last_row, first_col, last_col;
    };
    const Update updates[] = {
        {0, 0, 0, 799},       {749, 749, 0, 799},   {100, 130, 0, 799},   {0, 749, 0, 799},
        {300, 320, 0, 0},     {300, 320, 799, 799}, {10, 600, 390, 420},  {-5, 3, -10, 5},
        {745, 900, 700, 900}, {0, 749, 0, 0},       {500, 500, 640, 640},
    };
    // Scales below, at and above 1. 1600 × 1500 is exactly double and 1601 adds a column left
    // over; at 61 × 47 about 16 screen rows fall on one row of the window.
    const Size windows[] = {{734, 688},   {800, 750}, {1000, 600},  {1600, 1500},
                            {1601, 1500}, {333, 900}, {3840, 2160}, {61, 47}};
    for (const auto [width, height] : windows) {
        Pixels screen = test_screen();
        FrameScaler scaler;
        scaler.resize(width, height);
        Pixels window = scaled_window(scaler, screen);
        Pixels before = window, whole = window;  // kept from update to update: big windows are slow to make
        // A second scaler that draws whole frames only, so anything the first one carries over
        // wrongly from update to update shows as a difference.
        FrameScaler fresh;
        fresh.resize(width, height);
        double shade = 0;
        for (const Update& u : updates) {
            SCOPED_TRACE(::testing::Message()
                         << width << " × " << height << ", rows " << u.first_row << ".." << u.last_row
                         << ", columns " << u.first_col << ".." << u.last_col);
            // Cut to the screen for the test's own painting only. The scaler gets the numbers as
            // they stand and has to cut them itself: {-5, 3, -10, 5} paints rows 0 to 3 and
            // columns 0 to 5.
            const int first = std::max(u.first_row, 0), last = std::min(u.last_row, screen_height - 1);
            const int left = std::max(u.first_col, 0), right = std::min(u.last_col, screen_width - 1);
            // Runs 0.37, 0.74, 0.11 and so on, with no shade used twice in the eleven updates, so
            // a band painted over an earlier one really changes.
            shade = std::fmod(shade + 0.37, 1.0);
            testing::repaint_band(screen.data.data(), first, last, left, right, shade);
            // Taken before the scaler draws, as the comparison below needs the window as the last
            // update left it.
            before.data = window.data;
            const PixelRect changed =
                scaler.scale(screen.bytes(), screen.stride(), window.bytes(), window.stride(), u.first_row,
                             u.last_row, u.first_col, u.last_col);

            draw_whole(fresh, screen, whole);
            // Asserted because each update draws on the window the last one left: once it is
            // wrong, the later ones would fail with it.
            ASSERT_EQ(window.data, whole.data) << "the update differs from a whole frame";

            const PixelRect p = scaler.picture();
            // An empty rectangle passes here, since a small change may not show once scaled down.
            // If pixels did change, the count below catches it.
            EXPECT_TRUE(changed.empty() || contains(p, changed)) << "the rectangle reaches past the picture";
            int outside = 0;
            // Goes over the whole window, bars included. A rectangle larger than needed passes;
            // one that misses a changed pixel does not.
            for (int y = 0; y < height; ++y)
                for (int x = 0; x < width; ++x)
                    if (before.at(x, y) != window.at(x, y) && !inside(changed, x, y)) ++outside;
            EXPECT_EQ(outside, 0) << "changed pixels outside the rectangle handed back";
        }
    }
}

TEST(FrameScaler, AResizeLaysOutAnew) {
    Pixels screen = test_screen();
    FrameScaler scaler;
    for (const auto [width, height] :
         {Size{1600, 1500}, Size{734, 688}, Size{0, 0}, Size{3840, 2160}, Size{5, 5}}) {
        scaler.resize(width, height);
        // A window without pixels has nothing to compare. The size is in the list for the resize
        // that follows it, which has to lay out from nothing.
        if (width == 0) continue;
        FrameScaler fresh;
        fresh.resize(width, height);
        EXPECT_EQ(scaled_window(scaler, screen).data, scaled_window(fresh, screen).data)
            << width << " × " << height;
    }
}

TEST(FrameScaler, NothingToDrawDrawsNothing) {
    Pixels screen = test_screen();
    // Sixteen pixels of four bytes, a 4 × 4 window with the stride of 16 used below. All calls
    // share it, so a single stray write shows in the final comparison.
    std::vector<std::uint32_t> untouched(16, never_drawn);
    auto* dst = reinterpret_cast<std::uint8_t*>(untouched.data());
    for (const auto [width, height] : {Size{0, 0}, Size{0, 500}, Size{500, 0}, Size{-3, 10}}) {
        FrameScaler scaler;
        scaler.resize(width, height);
        // A negative side counts as 0 while the other is kept: -3 × 10 becomes 0 × 10.
        EXPECT_EQ(scaler.width(), std::max(width, 0));
        EXPECT_EQ(scaler.height(), std::max(height, 0));
        EXPECT_TRUE(scaler.picture().empty());
        scaler.clear(dst, 16);
        EXPECT_TRUE(scaler.scale(screen.bytes(), screen.stride(), dst, 16, 0, screen_height - 1).empty());
    }
    EXPECT_EQ(untouched, std::vector<std::uint32_t>(16, never_drawn));

    // Rows or columns wholly off the screen, or none at all, change nothing either.
    FrameScaler scaler;
    // This window does have room for a picture, so the empty results below come from the bands
    // alone: row 750 is one past the last, and 10 to 9 ends before it begins.
    scaler.resize(4, 4);
    struct Band {
        int first_row, last_row, first_col, last_col;
    };
    for (const Band b : {Band{750, 800, 0, 799}, Band{-9, -1, 0, 799}, Band{10, 9, 0, 799},
                         Band{0, 749, 800, 900}, Band{0, 749, 5, 4}}) {
        EXPECT_TRUE(scaler
                        .scale(screen.bytes(), screen.stride(), dst, 16, b.first_row, b.last_row, b.first_col,
                               b.last_col)
                        .empty());
    }
    EXPECT_EQ(untouched, std::vector<std::uint32_t>(16, never_drawn));
}

}  // namespace
}  // namespace kelvara
