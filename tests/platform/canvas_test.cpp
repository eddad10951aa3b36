// The headless drawing: pictures land where the kit's contract puts them, pixel for pixel.

#include "platform/pixel_canvas.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <numbers>
#include <thread>

#include "support/made_pictures.h"
#include "support/temp_folder.h"

namespace kelvara {
namespace {

using testing::TempFolder;

constexpr Colour red = rgb(255, 0, 0);
constexpr Colour green = rgb(0, 255, 0);

Colour pixel(PixelCanvas& canvas, int x, int y) { return canvas.back_buffer().row(y)[x] & 0xffffff; }

// A transparent picture of w × h with single opaque pixels of the given colours.
PixelPicture marked_picture(int w, int h, std::initializer_list<std::tuple<int, int, Colour>> marks) {
    PixelPicture p(w, h, false);
    for (const auto& [x, y, c] : marks) p.row(y)[x] = 0xff000000 | c;
    return p;
}

TEST(Canvas, UnscaledPictureLandsPixelForPixel) {
    PixelCanvas canvas(800, 750);
    const ImageHandle p = canvas.add_image(marked_picture(10, 10, {{0, 0, red}, {9, 9, green}}));
    canvas.draw_image(100, 200, p, 1);
    EXPECT_EQ(pixel(canvas, 100, 200), red);
    EXPECT_EQ(pixel(canvas, 109, 209), green);
    EXPECT_EQ(pixel(canvas, 101, 200), 0u);  // transparent pixels leave the screen as it was
    EXPECT_EQ(pixel(canvas, 99, 200), 0u);
}

TEST(Canvas, RotatedPicturePointLandsOnTheScreenPoint) {
    // Picture point (20, 10) marked red, (30, 10) green: 10 pixels right of it.
    struct Case {
        double angle;
        int green_dx, green_dy;  // where the green mark lands relative to the red one
    };
    const Case cases[] = {
        {0.0, 10, 0},
        {std::numbers::pi / 2, 0, 10},   // clockwise on the screen: right turns to down
        {-std::numbers::pi / 2, 0, -10},
        {std::numbers::pi, -10, 0},
    };
    for (const auto& c : cases) {
        PixelCanvas canvas(800, 750);
        const ImageHandle p = canvas.add_image(marked_picture(40, 20, {{20, 10, red}, {30, 10, green}}));
        // The picture point is the pixel's centre, so the pixel covers its screen pixel exactly.
        canvas.draw_image_rotated(400.5, 300.5, 20.5, 10.5, 1.0, c.angle, p, 1, 0);
        EXPECT_EQ(pixel(canvas, 400, 300), red) << c.angle;
        EXPECT_EQ(pixel(canvas, 400 + c.green_dx, 300 + c.green_dy), green) << c.angle;
    }
}

TEST(Canvas, ScaleAndFlipWorkAboutThePicturePoint) {
    PixelCanvas canvas(800, 750);
    // Left half red, right half green.
    const ImageHandle p = canvas.add_image(marked_picture(
        4, 2, {{0, 0, red}, {1, 0, red}, {0, 1, red}, {1, 1, red}, {2, 0, green}, {3, 0, green}, {2, 1, green},
               {3, 1, green}}));
    canvas.draw_image_rotated(100, 100, 0, 0, 2.0, 0.0, p, 1, 0);
    EXPECT_EQ(pixel(canvas, 101, 101), red);
    EXPECT_EQ(pixel(canvas, 102, 102), red);
    EXPECT_EQ(pixel(canvas, 105, 102), green);
    EXPECT_EQ(pixel(canvas, 106, 101), green);
    EXPECT_EQ(pixel(canvas, 110, 101), 0u);
    // Mirrored within its own rectangle: the top-left stays the anchor, the marks swap sides.
    canvas.clear_screen();
    canvas.draw_image_rotated(100, 100, 0, 0, 1.0, 0.0, p, 1, 1);
    EXPECT_EQ(pixel(canvas, 100, 100), green);
    EXPECT_EQ(pixel(canvas, 103, 101), red);
    EXPECT_EQ(pixel(canvas, 99, 100), 0u);
}

TEST(Canvas, CentredDrawTurnsAboutTheMiddle) {
    PixelCanvas canvas(800, 750);
    const ImageHandle p = canvas.add_image(marked_picture(20, 10, {{0, 0, red}}));
    canvas.draw_image_centred(400, 300, 1.0, 0.0, p, 1, 0);
    EXPECT_EQ(pixel(canvas, 390, 295), red);
}

TEST(Canvas, NothingIsDrawnForNoPictureOrADegeneratePlacement) {
    PixelCanvas canvas(800, 750);
    const ImageHandle p = canvas.add_image(marked_picture(4, 4, {{0, 0, red}}));
    canvas.draw_image(0, 0, no_image, 1);
    canvas.draw_image(0, 0, 9999, 1);
    canvas.draw_image_rotated(10, 10, 0, 0, 0.0, 0.0, p, 1, 0);
    canvas.draw_image_rotated(10, 10, 0, 0, 1.0, NAN, p, 1, 0);
    canvas.draw_image_rotated(10, 10, 0, 0, INFINITY, 0.0, p, 1, 0);
    EXPECT_EQ(pixel(canvas, 10, 10), 0u);
    // The canvas still draws afterwards.
    canvas.draw_image(10, 10, p, 1);
    EXPECT_EQ(pixel(canvas, 10, 10), red);
}

TEST(Canvas, OpaqueDrawFillsTheWholeRectangle) {
    PixelCanvas canvas(800, 750);
    canvas.draw_line(0, 5, 100, 5, rgb(255, 255, 255), 1);
    const ImageHandle p = canvas.add_image(marked_picture(10, 10, {{0, 0, red}}));
    canvas.draw_image(0, 0, p, 1);
    EXPECT_EQ(pixel(canvas, 3, 5), rgb(255, 255, 255));
    canvas.draw_image(0, 0, p, 0);
    EXPECT_EQ(pixel(canvas, 3, 5), 0u);
    EXPECT_EQ(pixel(canvas, 0, 0), red);
}

TEST(Canvas, BlendDrawsTranslucent) {
    PixelCanvas canvas(800, 750);
    const ImageHandle p = canvas.add_image(marked_picture(1, 1, {{0, 0, rgb(200, 200, 200)}}));
    canvas.set_blend(1, 128);
    canvas.draw_image(0, 0, p, 1);
    canvas.set_blend(0, 0);
    canvas.draw_image(1, 0, p, 1);
    const Colour half = pixel(canvas, 0, 0);
    EXPECT_NEAR(static_cast<int>(half & 0xff), 100, 2);
    EXPECT_EQ(pixel(canvas, 1, 0), rgb(200, 200, 200));
}

TEST(Canvas, LineIsCrispAndOfExactlyItsColour) {
    PixelCanvas canvas(800, 750);
    canvas.draw_line(465, 55, 465, 700, rgb(228, 228, 228), 1);
    for (const int y : {55, 300, 699}) {
        EXPECT_EQ(pixel(canvas, 465, y), rgb(228, 228, 228)) << y;
        EXPECT_EQ(pixel(canvas, 464, y), 0u) << y;
        EXPECT_EQ(pixel(canvas, 466, y), 0u) << y;
    }
    EXPECT_EQ(pixel(canvas, 465, 54), 0u);
}

TEST(Canvas, TextIsDrawnInTheMappedJapaneseFace) {
    EXPECT_EQ(face_for("ＭＳ 明朝"), "IPAMincho");
    EXPECT_EQ(face_for("ＭＳ ゴシック"), "IPAGothic");
    EXPECT_EQ(face_for("ＭＳ Ｐゴシック"), "IPAPGothic");
    PixelCanvas canvas(800, 750);
    canvas.set_font_type(2);
    canvas.set_font_name("ＭＳ ゴシック");
    canvas.set_font_size(32);
    canvas.set_font_thickness(6);
    canvas.draw_text(100, 580, rgb(255, 255, 255), "メバル 23 cm");
    int lit = 0;
    for (int y = 580; y < 620; ++y)
        for (int x = 100; x < 400; ++x) lit += pixel(canvas, x, y) != 0;
    EXPECT_GT(lit, 200);
    for (int x = 0; x < 800; ++x) EXPECT_EQ(pixel(canvas, x, 570), 0u) << "text above its top at " << x;
    canvas.draw_text(0, 0, rgb(255, 255, 255), std::string("\xff\xfe broken", 9));  // not UTF-8: no fault
}

class CanvasFiles : public ::testing::Test {
protected:
    TempFolder folder;
    // Writes a w × h PNG of one colour but its top-left pixel; with alpha or as plain RGB.
    std::string write_png(const std::string& name, int w, int h, bool alpha, Colour fill, Colour corner) {
        PixelPicture picture(w, h, !alpha, 0xff000000 | fill);
        picture.row(0)[0] = 0xff000000 | corner;
        folder.write(name, testing::png_of(picture));
        return folder.file(name);
    }
};

TEST_F(CanvasFiles, PictureWithoutAlphaTakesBlackAsTransparent) {
    PixelCanvas canvas(800, 750);
    const ImageHandle p = canvas.load_image(write_png("keyed.png", 4, 4, false, 0x000000, red));
    ASSERT_NE(p, no_image);
    canvas.draw_line(0, 1, 10, 1, green, 1);
    canvas.draw_image(0, 0, p, 1);
    EXPECT_EQ(pixel(canvas, 0, 0), red);
    EXPECT_EQ(pixel(canvas, 1, 1), green);  // the black showed what was below
    canvas.draw_image(0, 0, p, 0);
    EXPECT_EQ(pixel(canvas, 1, 1), 0u);
}

TEST_F(CanvasFiles, StripIsCutIntoCells) {
    PixelCanvas canvas(800, 750);
    ImageHandle cells[12];
    ASSERT_EQ(canvas.load_image_strip(write_png("strip.png", 240, 40, true, green, red), 12, 12, 1, 20, 40, cells), 0);
    for (const ImageHandle cell : cells) {
        int w = 0, h = 0;
        EXPECT_EQ(canvas.image_size(cell, w, h), 0);
        EXPECT_EQ(w, 20);
        EXPECT_EQ(h, 40);
    }
    canvas.draw_image(0, 0, cells[0], 1);
    canvas.draw_image(100, 0, cells[1], 1);
    EXPECT_EQ(pixel(canvas, 0, 0), red);
    EXPECT_EQ(pixel(canvas, 100, 0), green);

    ImageHandle too_many[12];
    EXPECT_EQ(canvas.load_image_strip(write_png("short.png", 200, 40, true, green, red), 12, 12, 1, 20, 40, too_many),
              -1);
    for (const ImageHandle cell : too_many) EXPECT_EQ(cell, no_image);
}

TEST_F(CanvasFiles, WhatIsNotAPictureGivesNoHandle) {
    PixelCanvas canvas(800, 750);
    folder.write("text.png", "not a picture at all");
    folder.write("empty.jpg", "");
    std::filesystem::create_directory(folder.file("folder.png"));
    for (const char* name : {"missing.png", "text.png", "empty.jpg", "folder.png"})
        EXPECT_EQ(canvas.load_image(folder.file(name)), no_image) << name;
    int w = 1, h = 1;
    EXPECT_EQ(canvas.image_size(no_image, w, h), -1);
    EXPECT_EQ(w, 0);
}

TEST_F(CanvasFiles, SubImageAndDeleteImage) {
    PixelCanvas canvas(800, 750);
    const ImageHandle p = canvas.load_image(write_png("p.png", 10, 20, true, green, red));
    const ImageHandle top = canvas.sub_image(0, 0, 10, 10, p);
    int w = 0, h = 0;
    ASSERT_EQ(canvas.image_size(top, w, h), 0);
    EXPECT_EQ(w, 10);
    EXPECT_EQ(h, 10);
    EXPECT_EQ(canvas.sub_image(5, 15, 10, 10, p), no_image);  // reaches past the picture
    EXPECT_EQ(canvas.delete_image(p), 0);
    EXPECT_EQ(canvas.delete_image(p), -1);
    EXPECT_EQ(canvas.image_size(p, w, h), -1);
    canvas.draw_image(0, 0, p, 1);  // a deleted handle draws nothing
    EXPECT_EQ(pixel(canvas, 0, 0), 0u);
    EXPECT_NE(canvas.load_image(folder.file("p.png")), p);  // handles are never reused
}

TEST_F(CanvasFiles, PicturesDecodedAheadAreEachTheirOwnFile) {
    // Each file's top-left pixel tells it apart; one name is listed twice, one is missing, and they
    // are taken out of order, while the workers decode.
    const Colour corners[] = {red, green, rgb(0, 0, 255), rgb(255, 255, 0), rgb(0, 255, 255)};
    std::vector<std::string> files;
    for (std::size_t i = 0; i < std::size(corners); ++i)
        files.push_back(write_png("p" + std::to_string(i) + ".png", 300, 200, true, rgb(9, 9, 9), corners[i]));
    files.push_back(files[1]);
    files.push_back(folder.file("missing.png"));

    PixelCanvas canvas(800, 750);
    canvas.decode_ahead(files);
    const std::size_t order[] = {3, 0, 6, 1, 5, 4, 2};
    ImageHandle loaded[7] = {};
    for (const std::size_t i : order) loaded[i] = canvas.load_image(files[i]);
    EXPECT_EQ(loaded[6], no_image);
    for (std::size_t i = 0; i < 6; ++i) {
        ASSERT_NE(loaded[i], no_image) << i;
        canvas.draw_image(0, 0, loaded[i], 1);
        EXPECT_EQ(pixel(canvas, 0, 0), corners[i == 5 ? 1 : i]) << files[i];
        EXPECT_EQ(pixel(canvas, 299, 199), rgb(9, 9, 9)) << files[i];
    }
    // Past the list, files load as before.
    EXPECT_NE(canvas.load_image(files[0]), no_image);
}

TEST_F(CanvasFiles, ACanvasClosedWhileDecodingAheadDoesNotWait) {
    // Each worker is held in the first file it decodes until the canvas closes, so at closing every
    // worker is on a file and the rest of the list is untouched: a closing that stops the workers
    // after the file each is on decodes `workers` files of it, one that waits for the list decodes
    // them all. The file loaded is the list's last, which no held worker reaches, so the caller
    // decodes it itself.
    constexpr unsigned workers = 3;
    constexpr int listed = 40;
    std::vector<std::string> files(listed - 1, write_png("p.png", 60, 40, true, green, red));
    files.push_back(write_png("loaded.png", 60, 40, true, red, green));

    const std::thread::id caller = std::this_thread::get_id();
    // A closing that never tells the workers would leave them held for good; they are let go after a
    // minute instead (and every file after that is decoded at once), so that such a fault fails below
    // rather than hanging the tests.
    std::atomic<bool> let_go = false;
    std::atomic<int> decoded_by_workers = 0;
    std::atomic<int> decoded_by_caller = 0;
    const PictureDecoder decode = [&](const std::string& file, const DecodingStop& closing) {
        if (std::this_thread::get_id() == caller) {
            ++decoded_by_caller;
            return decode_picture(file);
        }
        if (!let_go && !closing.wait_for(std::chrono::minutes(1))) let_go = true;
        DecodedPicture picture = decode_picture(file);
        ++decoded_by_workers;
        return picture;
    };
    {
        PixelCanvas canvas(800, 750);
        canvas.decode_ahead(files, workers, decode);
        const ImageHandle loaded = canvas.load_image(files.back());
        ASSERT_NE(loaded, no_image);
        canvas.draw_image(0, 0, loaded, 1);
        EXPECT_EQ(pixel(canvas, 0, 0), green);
    }
    EXPECT_FALSE(let_go) << "closing did not tell the held workers";
    EXPECT_EQ(decoded_by_caller, 1);
    EXPECT_LE(decoded_by_workers, static_cast<int>(workers)) << "closing waited for files no worker had begun";
    EXPECT_LT(decoded_by_caller + decoded_by_workers, listed);
}

}  // namespace
}  // namespace kelvara
