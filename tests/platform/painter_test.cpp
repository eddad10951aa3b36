// The painter against Cairo, call for call, where it promises Cairo's own pixels: unsmoothed lines of
// every slope and thickness, pictures laid over the frame at every opacity, opaque draws, and text;
// and the text pictures it keeps, so that text is rasterised once rather than every frame.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <random>
#include <string>

#include "platform/pixel_canvas.h"
#include "support/cairo_canvas.h"
#include "support/frame_comparison.h"

namespace kelvara {
namespace {

using testing::compare_frames;
using testing::FrameDifference;

constexpr int size = 200;

// The painter and Cairo side by side, holding the same pictures.
struct Both {
    PixelCanvas painter{size, size};
    CairoCanvas cairo{size, size};

    ImageHandle add(const PixelPicture& picture) {
        const ImageHandle image = painter.add_image(picture);
        EXPECT_EQ(cairo.add_image(surface_of(picture)), image);
        return image;
    }
    FrameDifference difference() { return compare_frames(painter.back_buffer(), cairo.back_buffer()); }
};

// An opaque ground with something in every pixel, so that a blend shows what it kept of it.
PixelPicture ground() {
    PixelPicture p(size, size, true);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x)
            p.row(y)[x] = 0xff000000u | static_cast<std::uint32_t>((x * 5) % 256) << 16 |
                          static_cast<std::uint32_t>((y * 3) % 256) << 8 |
                          static_cast<std::uint32_t>((x + y) % 256);
    return p;
}

// Every alpha from 0 to 255 across, colours premultiplied by it.
PixelPicture translucent() {
    PixelPicture p(256, 24, false);
    for (int y = 0; y < p.height; ++y)
        for (std::uint32_t a = 0; a < 256; ++a) {
            const std::uint32_t r = a * (y * 10 % 256) / 255, g = a * (255 - a) / 255, b = a / 2;
            p.row(y)[a] = a << 24 | r << 16 | g << 8 | b;
        }
    return p;
}

TEST(Painter, LinesLightTheVeryPixelsCairoLights) {
    struct Line {
        int x1, y1, x2, y2, thickness;
    };
    const Line lines[] = {
        {100, 10, 100, 190, 1}, {10, 50, 190, 50, 1},    {190, 60, 10, 60, 1},     {120, 190, 120, 10, 1},
        {10, 10, 190, 190, 1},  {190, 10, 10, 190, 1},   {50, 10, 60, 190, 1},     {60, 190, 50, 10, 1},
        {10, 100, 190, 107, 1}, {30, 20, 31, 180, 1},    {100, 100, 101, 101, 1},  {100, 100, 103, 100, 1},
        {40, 30, 150, 170, 2},  {40, 30, 150, 170, 3},   {80, 20, 80, 180, 2},     {20, 80, 180, 80, 3},
        {70, 20, 90, 180, 5},   {-50, -40, 120, 250, 1}, {150, -300, 160, 400, 1}, {5, 5, 5, 5, 1},
        {0, 0, 199, 0, 1},      {199, 0, 199, 199, 1},   {30, 150, 170, 149, 4},
    };
    for (const Line& l : lines) {
        Both both;
        both.painter.draw_line(l.x1, l.y1, l.x2, l.y2, rgb(228, 228, 228), l.thickness);
        both.cairo.draw_line(l.x1, l.y1, l.x2, l.y2, rgb(228, 228, 228), l.thickness);
        const FrameDifference d = both.difference();
        EXPECT_EQ(d.worst, 0) << "(" << l.x1 << ", " << l.y1 << ") to (" << l.x2 << ", " << l.y2 << "), "
                              << l.thickness << " thick: " << d.describe();
    }
    // The fishing line hangs from the rod tip at every angle: many more, at random.
    std::mt19937 random(7);
    std::uniform_int_distribution<int> coordinate(-20, size + 20), thickness(1, 3);
    Both both;
    for (int i = 0; i < 300; ++i) {
        const int x1 = coordinate(random), y1 = coordinate(random), x2 = coordinate(random),
                  y2 = coordinate(random);
        const int t = thickness(random);
        const Colour colour = rgb(i % 256, 255 - i % 256, 99);
        both.painter.draw_line(x1, y1, x2, y2, colour, t);
        both.cairo.draw_line(x1, y1, x2, y2, colour, t);
        const FrameDifference d = both.difference();
        ASSERT_EQ(d.worst, 0) << "(" << x1 << ", " << y1 << ") to (" << x2 << ", " << y2 << "), " << t
                              << " thick: " << d.describe();
    }
}

TEST(Painter, PicturesLaidOverAtEveryOpacityAreCairosPixels) {
    const int opacities[] = {255, 254, 200, 128, 77, 1, 0};
    for (const int transparent : {1, 0})
        for (const int opacity : opacities) {
            Both both;
            const ImageHandle floor = both.add(ground());
            const ImageHandle picture = both.add(translucent());
            both.painter.draw_image(0, 0, floor, 0);
            both.cairo.draw_image(0, 0, floor, 0);
            both.painter.set_blend(1, opacity);
            both.cairo.set_blend(1, opacity);
            // Partly off the frame, on both sides.
            for (const auto& [x, y] : {std::pair{-30, 20}, {60, 100}, {-100, 180}}) {
                both.painter.draw_image(x, y, picture, transparent);
                both.cairo.draw_image(x, y, picture, transparent);
                // Placed unturned at whole pixels through the other call, it is the same copy.
                both.painter.draw_image_rotated(x + 10.0, y + 40.0, 10, 0, 1.0, 0.0, picture, transparent, 0);
                both.cairo.draw_image_rotated(x + 10.0, y + 40.0, 10, 0, 1.0, 0.0, picture, transparent, 0);
            }
            const FrameDifference d = both.difference();
            EXPECT_EQ(d.worst, 0) << "opacity " << opacity << ", transparent " << transparent << ": "
                                  << d.describe();
        }
}

// Into a picture made to be drawn into, then that picture onto the frame, as the catch screen does.
template <class Canvas>
void draw_through_a_picture(Canvas& canvas, ImageHandle screen, ImageHandle picture) {
    canvas.set_draw_target(screen);
    canvas.set_blend(1, 150);
    canvas.draw_image(-20, 30, picture, 1);
    canvas.set_blend(0, 0);
    canvas.draw_line(0, 0, 150, 199, rgb(10, 200, 30), 1);
    canvas.set_draw_target(back_buffer);
    canvas.draw_image(0, 0, screen, 1);
}

TEST(Painter, PicturesDrawnIntoAPictureAreCairosPixels) {
    Both both;
    const ImageHandle floor = both.add(ground());
    const ImageHandle picture = both.add(translucent());
    const ImageHandle screen = both.painter.make_screen(size, size);
    ASSERT_EQ(both.cairo.make_screen(size, size), screen);
    both.painter.draw_image(0, 0, floor, 0);
    both.cairo.draw_image(0, 0, floor, 0);
    draw_through_a_picture(both.painter, screen, picture);
    draw_through_a_picture(both.cairo, screen, picture);
    const FrameDifference d = both.difference();
    EXPECT_EQ(d.worst, 0) << d.describe();
}

// Frames that open alike (cleared, then the same whole pictures) and frames that do not: the painter
// keeps the first kind's opening from frame to frame, and must still show every change.
struct Handles {
    ImageHandle floor, picture, screen;
};

template <class Canvas>
void open_frame(Canvas& canvas, const Handles& h, int opacity, int x) {
    canvas.clear_screen();
    canvas.draw_image(0, 0, h.floor, 1);
    canvas.set_blend(1, opacity);
    canvas.draw_image(x, 20, h.picture, 1);
    canvas.set_blend(0, 0);
}

// Frame `k` of the script.
template <class Canvas>
void frame(Canvas& canvas, const Handles& h, int k) {
    switch (k) {
        case 3:
            // The picture the opening shows is drawn into: the next openings show it as it is now.
            canvas.set_draw_target(h.picture);
            canvas.draw_line(0, 5, 199, 5, rgb(0, 255, 0), 3);
            canvas.set_draw_target(back_buffer);
            open_frame(canvas, h, 180, 10);
            break;
        case 6:
            canvas.clear_screen();
            canvas.draw_image(0, 0, h.screen, 1);
            break;
        case 8:
            open_frame(canvas, h, 90, 10);
            break;  // another opacity
        case 9:
            open_frame(canvas, h, 180, 11);
            break;  // another place
        default:
            open_frame(canvas, h, 180, 10);
    }
    canvas.draw_line(0, 0, 199, 120, rgb(255, 0, 0), 1);
}

TEST(Painter, FramesOpeningAsTheLastOneDidShowEveryChange) {
    Both both;
    const Handles h{both.add(ground()), both.add(translucent()), both.painter.make_screen(size, size)};
    ASSERT_EQ(both.cairo.make_screen(size, size), h.screen);
    std::vector<std::uint32_t> last = both.painter.back_buffer().pixels;
    both.painter.take_changes();
    for (int k = 0; k < 12; ++k) {
        frame(both.painter, h, k);
        frame(both.cairo, h, k);
        const FrameDifference d = both.difference();
        EXPECT_EQ(d.worst, 0) << "frame " << k << ": " << d.describe();
        // Every pixel that changed since the last frame lies where the painter says it drew.
        const TileMask changed = both.painter.take_changes();
        const PixelPicture& now = both.painter.back_buffer();
        for (int y = 0; y < size; ++y)
            for (int x = 0; x < size; ++x) {
                if (now.row(y)[x] == last[static_cast<std::size_t>(y * size + x)]) continue;
                ASSERT_TRUE(changed.marked(x, y)) << "frame " << k << ": pixel " << x << ", " << y;
            }
        last = now.pixels;
    }
}

// A turned picture marks only the squares along it as drawn, so the next frame that opens alike
// restores only those: every pixel it changed must lie in them, or the frames after it keep a
// ghost of it. Each frame is checked against the same frame drawn by a painter that never kept
// anything.
TEST(Painter, TurnedPicturesMarkWhereTheyDrawAndLeaveNothingBehind) {
    const auto draw = [](PixelCanvas& canvas, ImageHandle floor, ImageHandle picture, int k) {
        canvas.clear_screen();
        canvas.draw_image(0, 0, floor, 1);
        canvas.draw_image_rotated(100 + k, 90 - k, 128, 12, 0.7, 0.45 * k, picture, 1, k % 2);
    };
    PixelCanvas kept{size, size};
    const ImageHandle floor = kept.add_image(ground()), picture = kept.add_image(translucent());
    draw(kept, floor, picture, 0);
    std::vector<std::uint32_t> last = kept.back_buffer().pixels;
    kept.take_changes();
    int all_marked = 0, all_boxed = 0;
    for (int k = 1; k < 16; ++k) {
        draw(kept, floor, picture, k);
        const TileMask changed = kept.take_changes();
        const PixelPicture& now = kept.back_buffer();
        for (int y = 0; y < size; ++y)
            for (int x = 0; x < size; ++x) {
                if (now.row(y)[x] == last[static_cast<std::size_t>(y * size + x)]) continue;
                ASSERT_TRUE(changed.marked(x, y)) << "frame " << k << ": pixel " << x << ", " << y;
            }
        int marked = 0, left = size, right = 0, top = size, bottom = 0;
        for (int y = 0; y < size; y += TileMask::tile)
            for (int x = 0; x < size; x += TileMask::tile) {
                if (!changed.marked(x, y)) continue;
                ++marked;
                left = std::min(left, x), right = std::max(right, x + 1), top = std::min(top, y),
                bottom = std::max(bottom, y + 1);
            }
        const int boxed = ((right - left + TileMask::tile - 1) / TileMask::tile) *
                          ((bottom - top + TileMask::tile - 1) / TileMask::tile);
        all_marked += marked, all_boxed += boxed;

        PixelCanvas fresh{size, size};
        ASSERT_EQ(fresh.add_image(ground()), floor);
        ASSERT_EQ(fresh.add_image(translucent()), picture);
        draw(fresh, floor, picture, k);
        ASSERT_EQ(now.pixels, fresh.back_buffer().pixels) << "frame " << k;
        last = now.pixels;
    }
    // Not the box around the turned picture: the squares along it.
    EXPECT_LT(all_marked * 3, all_boxed * 2) << all_marked << " squares marked of " << all_boxed;
}

struct TextCase {
    const char* face;
    int size, thickness, type;
    const char* text;
};

template <class Canvas>
void write(Canvas& canvas, const TextCase& c) {
    canvas.set_font_name(c.face);
    canvas.set_font_size(c.size);
    canvas.set_font_thickness(c.thickness);
    canvas.set_font_type(c.type);
    canvas.draw_text(20, 60, rgb(255, 240, 200), c.text);
    canvas.draw_text(-15, 150, rgb(30, 90, 255), c.text);
}

TEST(Painter, TextIsCairosText) {
    std::string longest_line;
    while (longest_line.size() + 3 <= 2047) longest_line += "釣";
    const TextCase cases[] = {
        {"ＭＳ ゴシック", 32, 6, 2, "メバル 23 cm"},
        {"ＭＳ ゴシック", 32, 6, 0, "メバル 23 cm"},
        {"ＭＳ 明朝", 16, 4, 2, "釣果 Catch log 0123"},
        {"ＭＳ Ｐゴシック", 12, 9, 1, "abc xyz"},
        {"", 20, 4, 4, "ABC"},
        // The longest line the painter takes, at the largest size: far wider than any picture may be.
        {"ＭＳ 明朝", 512, 9, 2, longest_line.c_str()},
    };
    for (const TextCase& c : cases) {
        Both both;
        write(both.painter, c);
        write(both.cairo, c);
        const FrameDifference d = both.difference();
        EXPECT_EQ(d.worst, 0) << c.text << " type " << c.type << ": " << d.describe();
    }
}

// A rasteriser that counts its work and gives each text a one-pixel picture of its colour.
class CountingRasteriser : public TextRasteriser {
  public:
    explicit CountingRasteriser(int& calls) : calls_(calls) {}
    TextPicture rasterise(std::string_view, const TextStyle&, Colour colour) override {
        ++calls_;
        return {PixelPicture(1, 1, true, 0xff000000u | colour), 0, 0};
    }

  private:
    int& calls_;
};

TEST(Painter, TextIsRasterisedOnceAndDrawnInItsOwnColourAndStyle) {
    int calls = 0;
    PixelCanvas canvas(size, size, std::make_unique<CountingRasteriser>(calls));
    const auto shown = [&] { return canvas.back_buffer().row(5)[5] & 0xffffff; };
    for (int frame = 0; frame < 10; ++frame) canvas.draw_text(5, 5, rgb(1, 2, 3), "23 cm");
    EXPECT_EQ(calls, 1) << "the same text every frame is rasterised once";
    canvas.draw_text(5, 5, rgb(9, 9, 9), "23 cm");
    EXPECT_EQ(shown(), rgb(9, 9, 9)) << "another colour is another picture";
    canvas.set_font_size(40);
    canvas.draw_text(5, 5, rgb(9, 9, 9), "23 cm");
    EXPECT_EQ(calls, 3) << "another size is another picture";
    // A screen full of ever new texts does not keep them all: the first is rasterised again.
    for (int i = 0; i < 2000; ++i) canvas.draw_text(5, 5, rgb(1, 2, 3), std::to_string(i));
    calls = 0;
    canvas.draw_text(5, 5, rgb(1, 2, 3), "0");
    EXPECT_EQ(calls, 1);
}

}  // namespace
}  // namespace kelvara
