// Pictures scaled, turned and mirrored by the painter land as plain Cairo draws them. The painter keeps
// only a picture's painted part, draws strong reductions from halved copies cut to that part and
// mirrors about the picture's own rectangle: none of that may move a pixel against Cairo drawing the
// whole picture, as its file holds it, with the same placement.

#include "platform/pixel_canvas.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <numbers>
#include <sstream>
#include <string>
#include <vector>

#include "platform/linux/cairo_ptr.h"
#include "support/temp_folder.h"

namespace kelvara {
namespace {

using testing::TempFolder;

constexpr int frame_size = 260;
// What the frame holds before a picture is drawn: not black, so that a transparent pixel drawn black
// shows.
constexpr double ground[] = {40 / 255.0, 90 / 255.0, 140 / 255.0};

// 61 × 47 with transparent margins of a different width on each side (left 5, top 3, right 9,
// bottom 7), so the canvas keeps a part off the picture's centre and of odd size. Inside: gradients,
// a half-transparent band and a one-pixel diagonal, so that no two placements look alike.
SurfacePtr margined_picture() {
    SurfacePtr s(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 61, 47));
    ContextPtr cr(cairo_create(s.get()));
    cairo_t* c = cr.get();
    cairo_pattern_t* across = cairo_pattern_create_linear(5, 0, 52, 0);
    cairo_pattern_add_color_stop_rgb(across, 0, 0.9, 0.2, 0.1);
    cairo_pattern_add_color_stop_rgb(across, 1, 0.1, 0.7, 0.9);
    cairo_rectangle(c, 5, 3, 47, 37);
    cairo_set_source(c, across);
    cairo_fill(c);
    cairo_pattern_destroy(across);
    cairo_set_source_rgba(c, 1, 1, 0.3, 0.5);
    cairo_rectangle(c, 5, 30, 20, 10);
    cairo_fill(c);
    cairo_set_source_rgba(c, 0.05, 0.1, 0.2, 1);
    cairo_set_antialias(c, CAIRO_ANTIALIAS_NONE);
    cairo_set_line_width(c, 1);
    cairo_move_to(c, 8.5, 4.5);
    cairo_line_to(c, 40.5, 36.5);
    cairo_stroke(c);
    return s;
}

// 63 × 45, opaque and without a pure black pixel (a picture without alpha takes black as
// transparent): the canvas keeps it whole and without alpha.
SurfacePtr opaque_picture() {
    SurfacePtr s(cairo_image_surface_create(CAIRO_FORMAT_RGB24, 63, 45));
    cairo_surface_flush(s.get());
    unsigned char* data = cairo_image_surface_get_data(s.get());
    const int stride = cairo_image_surface_get_stride(s.get());
    for (int y = 0; y < 45; ++y) {
        auto* row = reinterpret_cast<std::uint32_t*>(data + y * stride);
        for (int x = 0; x < 63; ++x) {
            const std::uint32_t r = 30 + 3 * x, g = 230 - 4 * y, b = (x * 7 + y * 13) % 200 + 20;
            row[x] = r << 16 | g << 8 | b;
        }
    }
    cairo_surface_mark_dirty(s.get());
    return s;
}

// A copy of a rectangle of a picture, pixel by pixel: the reference for sub_image.
SurfacePtr copied_rectangle(cairo_surface_t* picture, int x0, int y0, int w, int h) {
    SurfacePtr s(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h));
    cairo_surface_flush(picture);
    cairo_surface_flush(s.get());
    const unsigned char* from = cairo_image_surface_get_data(picture);
    const int from_stride = cairo_image_surface_get_stride(picture);
    unsigned char* to = cairo_image_surface_get_data(s.get());
    for (int y = 0; y < h; ++y)
        std::memcpy(to + y * cairo_image_surface_get_stride(s.get()), from + (y0 + y) * from_stride + x0 * 4,
                    static_cast<std::size_t>(w) * 4);
    cairo_surface_mark_dirty(s.get());
    return s;
}

struct Placement {
    enum class Call { rotated, centred } call;
    double x, y, cx, cy;  // cx, cy only for draw_image_rotated
};

struct Case {
    double scale;
    int flip;
    double angle;
    Placement placement;
};

std::string describe(const Case& c) {
    std::ostringstream out;
    out << (c.placement.call == Placement::Call::rotated ? "rotated" : "centred") << " at (" << c.placement.x
        << ", " << c.placement.y << ")";
    if (c.placement.call == Placement::Call::rotated) out << " about (" << c.placement.cx << ", " << c.placement.cy << ")";
    out << ", scale " << c.scale << ", angle " << c.angle << ", flip " << c.flip;
    return out.str();
}

std::vector<Case> cases() {
    const Placement placements[] = {
        // Whole offsets: unscaled and unturned, this is the canvas's pixel-for-pixel copy.
        {Placement::Call::rotated, 130, 128, 17, 29},
        {Placement::Call::rotated, 130.4, 127.7, 17.25, 29.5},
        {Placement::Call::centred, 130, 131, 0, 0},
    };
    std::vector<Case> all;
    for (const Placement& placement : placements)
        for (const double scale : {0.3, 0.5, 0.77, 1.0, 1.5, 2.3})
            for (const int flip : {0, 1})
                for (const double angle : {0.0, 0.3, std::numbers::pi / 2, 2.5, -1.1})
                    all.push_back({scale, flip, angle, placement});
    return all;
}

SurfacePtr blank_frame() {
    SurfacePtr frame(cairo_image_surface_create(CAIRO_FORMAT_RGB24, frame_size, frame_size));
    ContextPtr cr(cairo_create(frame.get()));
    cairo_set_source_rgb(cr.get(), ground[0], ground[1], ground[2]);
    cairo_paint(cr.get());
    return frame;
}

// The picture at half its size, by Cairo's good filter, as the canvas makes its halved copies.
SurfacePtr halved(cairo_surface_t* picture) {
    const int w = cairo_image_surface_get_width(picture), h = cairo_image_surface_get_height(picture);
    SurfacePtr half(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, (w + 1) / 2, (h + 1) / 2));
    ContextPtr cr(cairo_create(half.get()));
    cairo_scale(cr.get(), 0.5, 0.5);
    cairo_set_source_surface(cr.get(), picture, 0, 0);
    cairo_pattern_set_filter(cairo_get_source(cr.get()), CAIRO_FILTER_GOOD);
    cairo_paint(cr.get());
    return half;
}

// Plain Cairo drawing the whole picture with the kit's meaning of each argument: picture point
// (cx, cy) on (x, y), scaled and turned clockwise about it, mirrored left-right within the picture's
// rectangle first. A picture reduced to 0.6 or less is drawn, as the canvas draws it, from the whole
// picture halved until the rest of the reduction is milder than that (a single bilinear reduction
// would skip pixels), so what is compared is where the pixels land, not how they are smoothed.
SurfacePtr reference(cairo_surface_t* picture, const Case& c) {
    const int w = cairo_image_surface_get_width(picture), h = cairo_image_surface_get_height(picture);
    const bool centred = c.placement.call == Placement::Call::centred;
    const double cx = centred ? w / 2.0 : c.placement.cx, cy = centred ? h / 2.0 : c.placement.cy;

    SurfacePtr level(cairo_surface_reference(picture));
    int halvings = 0;
    for (int lw = w, lh = h; c.scale * (2 << halvings) <= 1.2 && lw >= 4 && lh >= 4; ++halvings) {
        level = halved(level.get());
        lw = (lw + 1) / 2, lh = (lh + 1) / 2;
    }

    SurfacePtr frame = blank_frame();
    ContextPtr cr(cairo_create(frame.get()));
    cairo_translate(cr.get(), c.placement.x, c.placement.y);
    cairo_rotate(cr.get(), c.angle);
    cairo_scale(cr.get(), c.scale, c.scale);
    cairo_translate(cr.get(), -cx, -cy);
    if (c.flip) {
        cairo_translate(cr.get(), w, 0);
        cairo_scale(cr.get(), -1, 1);
    }
    cairo_scale(cr.get(), 1 << halvings, 1 << halvings);
    cairo_set_source_surface(cr.get(), level.get(), 0, 0);
    cairo_pattern_set_filter(cairo_get_source(cr.get()), CAIRO_FILTER_BILINEAR);
    cairo_paint(cr.get());
    return frame;
}

// The ground as an opaque picture, to lay under each case.
PixelPicture ground_picture() {
    const auto level = [](double v) { return static_cast<std::uint32_t>(std::lround(v * 255)); };
    return PixelPicture(frame_size, frame_size, true,
                        0xff000000u | level(ground[0]) << 16 | level(ground[1]) << 8 | level(ground[2]));
}

void draw(PixelCanvas& canvas, ImageHandle ground_image, ImageHandle picture, const Case& c) {
    canvas.draw_image(0, 0, ground_image, 0);
    if (c.placement.call == Placement::Call::rotated)
        canvas.draw_image_rotated(c.placement.x, c.placement.y, c.placement.cx, c.placement.cy, c.scale, c.angle,
                                  picture, 1, c.flip);
    else
        canvas.draw_image_centred(static_cast<int>(c.placement.x), static_cast<int>(c.placement.y), c.scale, c.angle,
                                  picture, 1, c.flip);
}

struct Difference {
    int pixels = 0;  // pixels off by more than the rounding allows
    int worst = 0;   // the largest difference of a channel
    int x = -1, y = -1;
};

// The painter reaches the same placement through another chain of matrices (the kept part's offset,
// a halved copy's scale) and rounds it to 16.16 fixed point in its own way, so a sample position can
// differ from Cairo's by a 1/128 step: up to 3 levels a channel is that rounding (measured: 3, on
// single pixels where the picture changes fastest), and it is all there is (no pixel is let off
// beyond it).
constexpr int rounding = 3;

Difference compare(const PixelPicture& drawn, cairo_surface_t* expected) {
    cairo_surface_flush(expected);
    Difference d;
    for (int y = 0; y < frame_size; ++y) {
        const std::uint32_t* a = drawn.row(y);
        const auto* b = reinterpret_cast<const std::uint32_t*>(cairo_image_surface_get_data(expected) +
                                                               y * cairo_image_surface_get_stride(expected));
        for (int x = 0; x < frame_size; ++x) {
            int worst = 0;
            for (const int shift : {0, 8, 16})
                worst = std::max(worst, std::abs(static_cast<int>(a[x] >> shift & 0xff) -
                                                 static_cast<int>(b[x] >> shift & 0xff)));
            if (worst > rounding) ++d.pixels;
            if (worst > d.worst) d.worst = worst, d.x = x, d.y = y;
        }
    }
    return d;
}

class CanvasTransforms : public ::testing::Test {
protected:
    TempFolder folder;

    std::string write(const std::string& name, cairo_surface_t* picture) {
        const std::string file = folder.file(name);
        EXPECT_EQ(cairo_surface_write_to_png(picture, file.c_str()), CAIRO_STATUS_SUCCESS);
        return file;
    }

    // Draws the picture in every case, always on the same canvas so that halved copies made for one
    // case are drawn from again in later ones, and compares each frame with plain Cairo's drawing of
    // `whole`.
    static void expect_as_cairo_draws(PixelCanvas& canvas, ImageHandle picture, cairo_surface_t* whole) {
        ASSERT_NE(picture, no_image);
        const ImageHandle ground_image = canvas.add_image(ground_picture());
        for (const Case& c : cases()) {
            draw(canvas, ground_image, picture, c);
            const SurfacePtr expected = reference(whole, c);
            const Difference d = compare(canvas.back_buffer(), expected.get());
            EXPECT_EQ(d.pixels, 0) << describe(c) << ": worst " << d.worst << " levels at (" << d.x << ", " << d.y
                                   << ")";
        }
    }
};

TEST_F(CanvasTransforms, PictureWithTransparentMarginsLandsAsCairoDrawsTheWholePicture) {
    const std::string file = write("margined.png", margined_picture().get());
    // The reference is the file as Cairo reads it, so both start from the same premultiplied pixels.
    const SurfacePtr whole(cairo_image_surface_create_from_png(file.c_str()));
    PixelCanvas canvas(frame_size, frame_size);
    expect_as_cairo_draws(canvas, canvas.load_image(file), whole.get());
}

TEST_F(CanvasTransforms, OpaquePictureWithoutAlphaLandsAsCairoDrawsIt) {
    const std::string file = write("opaque.png", opaque_picture().get());
    const SurfacePtr whole(cairo_image_surface_create_from_png(file.c_str()));
    ASSERT_EQ(cairo_image_surface_get_format(whole.get()), CAIRO_FORMAT_RGB24);
    PixelCanvas canvas(frame_size, frame_size);
    expect_as_cairo_draws(canvas, canvas.load_image(file), whole.get());
}

TEST_F(CanvasTransforms, CutOutPartLandsAsCairoDrawsThatRectangleOfTheWholePicture) {
    const std::string file = write("margined.png", margined_picture().get());
    const SurfacePtr whole(cairo_image_surface_create_from_png(file.c_str()));
    PixelCanvas canvas(frame_size, frame_size);
    const ImageHandle picture = canvas.load_image(file);
    // Takes in the left margin, cuts through the painted part on the right and the bottom, and starts
    // on an odd pixel.
    const int x = 3, y = 11, w = 37, h = 29;
    const ImageHandle part = canvas.sub_image(x, y, w, h, picture);
    int part_w = 0, part_h = 0;
    ASSERT_EQ(canvas.image_size(part, part_w, part_h), 0);
    EXPECT_EQ(part_w, w);
    EXPECT_EQ(part_h, h);
    expect_as_cairo_draws(canvas, part, copied_rectangle(whole.get(), x, y, w, h).get());
}

}  // namespace
}  // namespace kelvara
