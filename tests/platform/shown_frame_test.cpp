// The window's picture kept at the window's size: a frame like the last one is not handed on, a
// changed one only as the rectangles that changed, and a picture updated piece by piece is the
// picture a whole new frame gives.

#include "platform/shown_frame.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <random>

#include "platform/letterbox.h"
#include "support/test_frames.h"

namespace kelvara {
namespace {

using testing::paint_rod;
using testing::paint_square;
using testing::sky_frame;

std::vector<std::uint32_t> pixels_of(const PixelPicture& picture) { return picture.pixels; }

const std::uint8_t* bytes_of(const PixelPicture& frame) {
    return reinterpret_cast<const std::uint8_t*>(frame.pixels.data());
}

// Hands a frame to the window's picture as the window kit hands it the back buffer.
std::vector<PixelRect> update(ShownFrame& shown, const PixelPicture& frame) {
    return shown.update(bytes_of(frame), frame.stride());
}

// The same, told the frame changed only in the squares that `where` touches.
std::vector<PixelRect> update(ShownFrame& shown, const PixelPicture& frame, const PixelRect& where) {
    TileMask mask(screen_width, screen_height);
    mask.add(where);
    return shown.update(bytes_of(frame), frame.stride(), mask);
}

PixelRect bounds(const std::vector<PixelRect>& parts) {
    if (parts.empty()) return {};
    int left = parts[0].x, top = parts[0].y, right = left, bottom = top;
    for (const PixelRect& p : parts) {
        left = std::min(left, p.x), top = std::min(top, p.y);
        right = std::max(right, p.x + p.width), bottom = std::max(bottom, p.y + p.height);
    }
    return {left, top, right - left, bottom - top};
}

long long area(const std::vector<PixelRect>& parts) {
    long long sum = 0;
    for (const PixelRect& p : parts) sum += static_cast<long long>(p.width) * p.height;
    return sum;
}

// Every window pixel that differs between two pictures lies in one of the parts handed on.
::testing::AssertionResult changes_inside(const std::vector<std::uint32_t>& before,
                                          const std::vector<std::uint32_t>& after, int width, int height,
                                          const std::vector<PixelRect>& parts) {
    for (int py = 0; py < height; ++py)
        for (int px = 0; px < width; ++px) {
            const std::size_t i = static_cast<std::size_t>(py) * width + px;
            if (before[i] == after[i]) continue;
            const bool inside = std::any_of(parts.begin(), parts.end(), [&](const PixelRect& p) {
                return px >= p.x && px < p.x + p.width && py >= p.y && py < p.y + p.height;
            });
            if (!inside)
                return ::testing::AssertionFailure() << "pixel " << px << "," << py << " changed outside";
        }
    return ::testing::AssertionSuccess();
}

TEST(ShownFrame, OnlyWhatChangedIsHandedOnAndMatchesAWholeNewFrame) {
    const std::pair<int, int> sizes[] = {{800, 750}, {734, 688}, {1000, 600}, {1600, 1500}, {333, 900}};
    for (const auto& [width, height] : sizes) {
        PixelPicture frame = sky_frame();
        ShownFrame shown;
        shown.resize(width, height);
        ASSERT_FALSE(shown.picture().empty());
        const PixelRect first = bounds(update(shown, frame));
        const Letterbox box = Letterbox::fit(width, height);
        EXPECT_LE(first.x, static_cast<int>(box.offset_x)) << width;
        EXPECT_GE(first.x + first.width, static_cast<int>(box.offset_x + screen_width * box.scale)) << width;
        EXPECT_TRUE(update(shown, frame).empty()) << "the same frame again is not handed on";

        std::mt19937 random(static_cast<unsigned>(width));
        for (int step = 0; step < 12; ++step) {
            const auto before = pixels_of(shown.picture());
            const int x = static_cast<int>(random() % (screen_width - 40)), y = static_cast<int>(random() % (screen_height - 40));
            paint_square(frame, x, y, 1 + static_cast<int>(random() % 40), (step % 5) / 4.0);
            const std::vector<PixelRect> changed = update(shown, frame);
            EXPECT_TRUE(changes_inside(before, pixels_of(shown.picture()), width, height, changed))
                << width << "×" << height << " step " << step;
            // A small change is handed on as a small part of the window.
            EXPECT_LT(bounds(changed).width, width) << width << "×" << height << " step " << step;
            EXPECT_LT(bounds(changed).height, height) << width << "×" << height << " step " << step;
        }
        ShownFrame fresh;
        fresh.resize(width, height);
        update(fresh, frame);
        EXPECT_EQ(pixels_of(shown.picture()), pixels_of(fresh.picture())) << width << "×" << height;
    }
}

TEST(ShownFrame, ToldWhereTheFrameChangedItLooksOnlyThereAndMissesNothing) {
    PixelPicture frame = sky_frame();
    ShownFrame told, fresh;
    told.resize(734, 688);
    update(told, frame);
    std::mt19937 random(3);
    for (int step = 0; step < 12; ++step) {
        const int x = static_cast<int>(random() % (screen_width - 40)), y = static_cast<int>(random() % (screen_height - 40));
        const int side = 1 + static_cast<int>(random() % 40);
        paint_square(frame, x, y, side, (step % 5) / 4.0);
        // Told exactly the square, or a band around it: the picture is the one a whole new frame gives.
        const PixelRect where = step % 2 ? PixelRect{x, y, side, side} : PixelRect{0, y - 3, screen_width, side + 9};
        update(told, frame, where);
    }
    fresh.resize(734, 688);
    update(fresh, frame);
    EXPECT_EQ(pixels_of(told.picture()), pixels_of(fresh.picture()));
    // Told nothing changed, it hands nothing on.
    EXPECT_TRUE(update(told, frame, PixelRect{}).empty());
    // Told with the marks of a larger picture, it looks only at the screen.
    paint_square(frame, screen_width - 20, screen_height - 20, 20, 0.3);
    TileMask larger(screen_width + 300, screen_height + 300);
    larger.add(screen_width - 20, screen_height - 20, screen_width, screen_height);
    larger.add(screen_width + 20, 0, screen_width + 300, screen_height + 300);
    told.update(bytes_of(frame), frame.stride(), larger);
    update(fresh, frame);
    EXPECT_EQ(pixels_of(told.picture()), pixels_of(fresh.picture()));
}

// A rod turning a little between frames changes pixels along a slant. What is handed on follows
// the slant, far less than the box around it, and still holds every pixel that changed; changes far
// apart are handed on apart.
TEST(ShownFrame, ChangesAlongASlantOrFarApartAreHandedOnAsSmallParts) {
    for (const auto& [width, height] : {std::pair{800, 750}, std::pair{742, 688}}) {
        PixelPicture frame = sky_frame();
        ShownFrame shown;
        shown.resize(width, height);
        paint_rod(frame, 780);
        update(shown, frame);
        const auto before = pixels_of(shown.picture());
        PixelPicture next = sky_frame();
        paint_rod(next, 770);
        const std::vector<PixelRect> slant = update(shown, next);
        EXPECT_TRUE(changes_inside(before, pixels_of(shown.picture()), width, height, slant)) << width;
        const PixelRect box = bounds(slant);
        EXPECT_LT(area(slant) * 3, static_cast<long long>(box.width) * box.height)
            << width << ": " << slant.size() << " parts";

        ShownFrame fresh;
        fresh.resize(width, height);
        update(fresh, next);
        EXPECT_EQ(pixels_of(shown.picture()), pixels_of(fresh.picture())) << width;

        const auto still = pixels_of(shown.picture());
        paint_square(next, 10, 10, 20, 1.0);
        paint_square(next, 760, 700, 20, 0.0);
        const std::vector<PixelRect> corners = update(shown, next);
        EXPECT_TRUE(changes_inside(still, pixels_of(shown.picture()), width, height, corners)) << width;
        EXPECT_EQ(corners.size(), 2u) << width;
        EXPECT_LT(area(corners), 4 * 48 * 48) << width;
    }
}

// The picture kept in memory the window system lends, rows with room to spare: the same pixels
// as a picture of its own, and nothing written past a row's end or outside the memory.
TEST(ShownFrame, InLentMemoryTheSamePicture) {
    const int width = 734, height = 688, stride = (width + 9) * 4;
    const std::uint32_t untouched = 0x12345678u;
    std::vector<std::uint32_t> lent(static_cast<std::size_t>(stride / 4) * height, untouched);
    ShownFrame own, in_lent;
    own.resize(width, height);
    in_lent.resize(width, height, reinterpret_cast<std::uint8_t*>(lent.data()), stride);
    EXPECT_TRUE(in_lent.picture().empty());
    PixelPicture frame = sky_frame();
    for (int step = 0; step < 3; ++step) {
        if (step > 0) paint_square(frame, 100 * step, 80 * step, 30, step / 3.0);
        EXPECT_EQ(update(own, frame).size(), update(in_lent, frame).size()) << step;
    }
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < stride / 4; ++x) {
            const std::uint32_t pixel = lent[static_cast<std::size_t>(y) * (stride / 4) + x];
            if (x < width)
                ASSERT_EQ(pixel, own.picture().row(y)[x]) << x << "," << y;
            else
                ASSERT_EQ(pixel, untouched) << x << "," << y;
        }
}

TEST(ShownFrame, ANewSizeOrNoSize) {
    PixelPicture frame = sky_frame();
    ShownFrame shown;
    EXPECT_TRUE(update(shown, frame).empty()) << "no window yet";
    shown.resize(734, 688);
    update(shown, frame);
    shown.resize(734, 688);
    EXPECT_TRUE(update(shown, frame).empty()) << "the same size keeps the picture";
    shown.resize(1468, 1376);
    const PixelRect whole = bounds(update(shown, frame));
    EXPECT_EQ(whole.height, 1376);
    EXPECT_EQ(shown.picture().width, 1468);
    shown.resize(0, 500);
    EXPECT_TRUE(shown.picture().empty());
    EXPECT_TRUE(update(shown, frame).empty());
}

}  // namespace
}  // namespace kelvara
