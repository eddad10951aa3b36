// Pictures whose headers claim absurd sizes. A few hundred bytes of BMP or JPEG can claim 8000 × 8000
// and really decode to it (a run-length BMP ends early, a JPEG runs out of data and is filled in
// grey), which would take hundreds of megabytes and seconds: such a picture is refused from its
// header, before anything is decoded. The limits sit far above the game's largest picture
// (800 × 750) and are tested on both sides. Files of other formats are refused too: a fishing spot
// is a BMP, JPEG or PNG.

#include <gtest/gtest.h>

#include <string>

#include "faults/fault_tools.h"
#include "platform/pixel_canvas.h"
#include "platform/picture_decoding.h"
#include "support/made_pictures.h"
#include "support/temp_folder.h"

namespace kelvara {
namespace {

using testing::TempFolder;

TEST(PictureLimits, SidesAndAreaAreBoundedOnBothSides) {
    struct Case {
        int w, h;
        bool allowed;
    };
    const Case cases[] = {
        {800, 750, true},                // the game's largest picture
        {max_picture_side, 16, true},    {16, max_picture_side, true},
        {max_picture_side + 1, 16, false}, {16, max_picture_side + 1, false},
        {4096, 4096, true},              {4096, 4097, false},
        {max_picture_side, 2048, true},  {max_picture_side, 2049, false},
        {8000, 8000, false},             {100000, 100000, false},
        {0, 750, false},                 {800, 0, false},  {-800, 750, false},
        {65535, 65535, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(picture_size_allowed(c.w, c.h), c.allowed) << c.w << " x " << c.h;
    EXPECT_EQ(static_cast<long long>(max_picture_pixels), 4096LL * 4096);
}

struct FileCase {
    const char* what;
    std::string bytes;
    int w, h;  // 0 × 0: refused
};

TEST(PictureLimits, PicturesClaimingTooMuchAreRefusedFromTheirHeader) {
    const FileCase cases[] = {
        {"BMP of 100000 x 100000", testing::rle_bmp(100000, 100000), 0, 0},
        {"BMP of 8000 x 8000", testing::rle_bmp(8000, 8000), 0, 0},
        {"top-down BMP of 8000 x 8000", testing::rle_bmp(8000, -8000), 0, 0},
        {"BMP one row over the area", testing::rle_bmp(4096, 4097), 0, 0},
        {"BMP one column over the side", testing::rle_bmp(max_picture_side + 1, 16), 0, 0},
        {"JPEG of 65000 x 65000", testing::stretched_jpeg(65000, 65000), 0, 0},
        {"JPEG of 8000 x 8000", testing::stretched_jpeg(8000, 8000), 0, 0},
        {"JPEG one column over the area", testing::stretched_jpeg(4097, 4096), 0, 0},
        {"PNG of 100000 x 100000", testing::stretched_png(100000, 100000), 0, 0},
        {"PNG of 8000 x 8000", testing::stretched_png(8000, 8000), 0, 0},
        // The same kinds of file at sizes within the limits are real pictures of those sizes.
        {"BMP of 800 x 750", testing::rle_bmp(800, 750), 800, 750},
        {"BMP as wide as a side may be", testing::rle_bmp(max_picture_side, 16), max_picture_side, 16},
        {"JPEG of 800 x 750", testing::stretched_jpeg(800, 750), 800, 750},
        {"JPEG of 1600 x 1500", testing::stretched_jpeg(1600, 1500), 1600, 1500},
        {"PNG of 800 x 750", testing::plain_png(800, 750), 800, 750},
    };
    TempFolder folder;
    PixelCanvas canvas(800, 750);
    for (const FileCase& c : cases) {
        const testing::Watchdog watchdog(std::string("loading a ") + c.what);
        folder.write("picture", c.bytes);
        const ImageHandle image = canvas.load_image(folder.file("picture"));
        int w = 0, h = 0;
        canvas.image_size(image, w, h);
        EXPECT_EQ(w, c.w) << c.what;
        EXPECT_EQ(h, c.h) << c.what;
        canvas.delete_image(image);
    }
}

TEST(PictureLimits, StripsAndPicturesMadeToDrawIntoHaveTheSameLimits) {
    TempFolder folder;
    PixelCanvas canvas(800, 750);
    folder.write("number.bmp", testing::rle_bmp(8000, 8000));
    ImageHandle cells[12];
    {
        const testing::Watchdog watchdog("cutting a strip of 8000 x 8000");
        EXPECT_EQ(canvas.load_image_strip(folder.file("number.bmp"), 12, 12, 1, 20, 40, cells), -1);
    }
    for (const ImageHandle cell : cells) EXPECT_EQ(cell, no_image);
    folder.write("number.bmp", testing::rle_bmp(240, 40));
    EXPECT_EQ(canvas.load_image_strip(folder.file("number.bmp"), 12, 12, 1, 20, 40, cells), 0);

    EXPECT_EQ(canvas.make_screen(8000, 8000), no_image);
    EXPECT_EQ(canvas.make_screen(4097, 4096), no_image);
    EXPECT_NE(canvas.make_screen(800, 750), no_image);
}

// Formats the picture library could also read: a picture renamed to .png is still not a BMP, JPEG
// or PNG, and vector pictures in particular could take any time to draw.
TEST(PictureLimits, OnlyBmpJpegAndPngAreDecoded) {
    // Saved by the machine's own picture library, as a player's picture program would.
    const auto saved_as = [](const char* type) {
        return testing::saved_as(PixelPicture(4, 4, true, 0xffff0000), type);
    };
    const std::pair<const char*, std::string> cases[] = {
        {"SVG", "<svg xmlns='http://www.w3.org/2000/svg' width='40' height='40'>"
                "<rect width='40' height='40' fill='red'/></svg>"},
        {"XPM", "/* XPM */\nstatic char *x[] = {\"2 2 1 1\", \"a c #FF0000\", \"aa\", \"aa\"};\n"},
        {"GIF", std::string("GIF89a\x01\x00\x01\x00\x80\x00\x00\x00\x00\x00\xff\xff\xff!\xf9\x04\x01\x00"
                            "\x00\x00\x00,\x00\x00\x00\x00\x01\x00\x01\x00\x00\x02\x02" "D\x01\x00;",
                            43)},
        {"PNM", std::string("P6\n2 2\n255\n") + std::string(12, '\x7f')},
        {"TIFF", saved_as("tiff")},
        {"ICO", saved_as("ico")},
    };
    TempFolder folder;
    PixelCanvas canvas(800, 750);
    for (const auto& [format, bytes] : cases) {
        ASSERT_FALSE(bytes.empty()) << format;
        folder.write("spot.png", bytes);
        EXPECT_EQ(canvas.load_image(folder.file("spot.png")), no_image) << format;
    }
}

}  // namespace
}  // namespace kelvara
