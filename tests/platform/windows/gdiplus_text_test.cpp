// Text rasterised by GDI+ in the game's own faces, loaded privately from a font folder as the game
// ships them: what reaches the painter is the line in its colour, premultiplied, cut to its pixels.

#include "platform/windows/gdiplus_text.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/picture_decoding.h"
#include "platform/text_rasteriser.h"
#include "support/temp_folder.h"

namespace kelvara {
namespace {

using testing::TempFolder;

const std::string japanese_line = "釣り　テスト";

std::wstring wide(const std::string& utf8) {
    std::wstring result(utf8.size(), L'\0');
    result.resize(
        static_cast<std::size_t>(MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()),
                                                     result.data(), static_cast<int>(result.size()))));
    std::replace(result.begin(), result.end(), L'/', L'\\');
    return result;
}

// The IPA font files as the game ships them, in one folder: copied from KELVARA_IPA_FONTS when it
// names a folder holding them, else from where Debian's fonts-ipafont packages put them.
void copy_ipa_fonts(const TempFolder& folder) {
    const char* given = std::getenv("KELVARA_IPA_FONTS");
    static constexpr std::pair<const char*, const char*> fonts[] = {
        {"ipafont-gothic", "ipag.ttf"},
        {"ipafont-gothic", "ipagp.ttf"},
        {"ipafont-mincho", "ipam.ttf"},
        {"ipafont-mincho", "ipamp.ttf"},
    };
    for (const auto& [debian_folder, file] : fonts) {
        const std::string from =
            (given ? std::string(given) : std::string("Z:/usr/share/fonts/opentype/") + debian_folder) + "/" +
            file;
        const std::string to = "fonts/" + std::string(file);
        folder.write(to, "");
        ASSERT_TRUE(CopyFileW(wide(from).c_str(), wide(folder.file(to)).c_str(), FALSE))
            << "cannot copy " << from;
    }
}

class GdiplusText : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        game_folder = new TempFolder;
        copy_ipa_fonts(*game_folder);
        loaded_faces = use_font_folder(game_folder->file("fonts"));
    }
    static void TearDownTestSuite() {
        // GDI+ lets the font files go only once it has stopped.
        end_text_rasterising();
        delete game_folder;
    }

    TextPicture rasterise(std::string_view text, TextStyle style = {"IPAGothic", 24, 400, true},
                          Colour colour = 0x204080) {
        return rasteriser->rasterise(text, style, colour);
    }

    static inline TempFolder* game_folder = nullptr;
    static inline std::vector<std::string> loaded_faces;
    std::unique_ptr<TextRasteriser> rasteriser = make_text_rasteriser();
};

// Pixels that are not the colour premultiplied by their alpha.
int pixels_not_of_colour(const PixelPicture& picture, Colour colour) {
    int wrong = 0;
    for (const std::uint32_t p : picture.pixels) {
        const unsigned a = p >> 24;
        for (const int shift : {16, 8, 0}) {
            const unsigned c = (p >> shift) & 0xff, wanted = ((colour >> shift) & 0xff) * a / 255;
            if (c > a || c + 1 < wanted || c > wanted + 1) {
                ++wrong;
                break;
            }
        }
    }
    return wrong;
}

bool has_alpha_between(const PixelPicture& picture, unsigned low, unsigned high) {
    return std::any_of(picture.pixels.begin(), picture.pixels.end(),
                       [&](std::uint32_t p) { return (p >> 24) >= low && (p >> 24) <= high; });
}

TEST_F(GdiplusText, FontFolderBringsEveryFaceTheGameNames) {
    std::vector<std::string> faces = loaded_faces;
    std::sort(faces.begin(), faces.end());
    EXPECT_EQ(faces, (std::vector<std::string>{"IPAGothic", "IPAMincho", "IPAPGothic", "IPAPMincho"}));
    for (const char* game_face : {"ＭＳ 明朝", "ＭＳ ゴシック", "ＭＳ Ｐゴシック", "ＭＳ Ｐ明朝", ""})
        EXPECT_NE(std::find(faces.begin(), faces.end(), face_for(game_face)), faces.end()) << game_face;
}

// Every face, smooth and plain, in a light and a dark colour.
TEST_F(GdiplusText, LineIsDrawnInItsColourPremultiplied) {
    for (const std::string face : {"IPAGothic", "IPAPGothic", "IPAMincho", "IPAPMincho"})
        for (const bool smooth : {false, true})
            for (const Colour colour : {Colour{0xffffff}, Colour{0x000000}, Colour{0xff8020}}) {
                const TextPicture text = rasterise(japanese_line, {face, 20, 400, smooth}, colour);
                ASSERT_FALSE(text.picture.empty()) << face;
                EXPECT_EQ(pixels_not_of_colour(text.picture, colour), 0) << face << " smooth " << smooth;
                EXPECT_FALSE(text.picture.opaque);
            }
}

TEST_F(GdiplusText, SmoothTextHasGreyLevelsAndPlainTextNone) {
    const TextPicture plain = rasterise(japanese_line, {"IPAGothic", 24, 400, false});
    const TextPicture smooth = rasterise(japanese_line, {"IPAGothic", 24, 400, true});
    ASSERT_FALSE(plain.picture.empty());
    ASSERT_FALSE(smooth.picture.empty());
    EXPECT_FALSE(has_alpha_between(plain.picture, 1, 254));
    EXPECT_TRUE(has_alpha_between(smooth.picture, 1, 254));
}

TEST_F(GdiplusText, BoldIsWiderAndLargerTextIsLarger) {
    const TextPicture regular = rasterise("Fishing 釣り", {"IPAGothic", 16, 400, true});
    const TextPicture bold = rasterise("Fishing 釣り", {"IPAGothic", 16, 700, true});
    const TextPicture large = rasterise("Fishing 釣り", {"IPAGothic", 32, 400, true});
    EXPECT_GT(bold.picture.width, regular.picture.width);
    EXPECT_GT(large.picture.height, regular.picture.height);
    EXPECT_GT(large.picture.width, regular.picture.width);
}

// The picture is placed from the line's top-left, where Pango places it on Linux: its rows and
// columns there, measured for "HH" in IPAGothic, give the expected places.
TEST_F(GdiplusText, PictureIsPlacedWherePangoPlacesIt) {
    struct Placed {
        int size, x, top, bottom;
    };
    for (const Placed pango : {Placed{16, 0, 2, 13}, Placed{32, 1, 3, 26}, Placed{48, 2, 6, 40}}) {
        const TextPicture text = rasterise("HH", {"IPAGothic", pango.size, 400, true});
        ASSERT_FALSE(text.picture.empty());
        EXPECT_NEAR(text.x, pango.x, 1) << pango.size;
        EXPECT_NEAR(text.y, pango.top, 1) << pango.size;
        EXPECT_NEAR(text.y + text.picture.height, pango.bottom, 1) << pango.size;
    }
}

TEST_F(GdiplusText, NothingToShowGivesAnEmptyPicture) {
    for (const std::string blank : {"", " ", "   ", "　"}) {
        const TextPicture text = rasterise(blank);
        EXPECT_TRUE(text.picture.empty()) << '"' << blank << '"';
    }
}

// Bytes that are not UTF-8 are shown as U+FFFD, the rest of the line as it is.
TEST_F(GdiplusText, InvalidUtf8IsShownNotTrusted) {
    const TextPicture valid = rasterise("釣り");
    for (const std::string& bad :
         {std::string("釣\xffり"), std::string("釣\xc3り"), std::string("釣\xe3\x81り"),
          std::string("釣\xed\xa0\x80り"), std::string("釣\xc0\xafり"), std::string("釣\0り", 7)}) {
        const TextPicture text = rasterise(bad);
        ASSERT_FALSE(text.picture.empty());
        EXPECT_GT(text.picture.width, valid.picture.width) << "the bad bytes show";
    }
    EXPECT_FALSE(rasterise("\xff\xfe\xfd").picture.empty());
}

TEST_F(GdiplusText, FaceFoundNowhereFallsBackAndStillShows) {
    const TextPicture text = rasterise(japanese_line, {"No Such Face Anywhere", 20, 400, true});
    ASSERT_FALSE(text.picture.empty());
    EXPECT_EQ(pixels_not_of_colour(text.picture, 0x204080), 0);
}

TEST_F(GdiplusText, VeryLongLineIsCutToThePictureLimits) {
    std::string line;
    for (int i = 0; i < 10000; ++i) line += "釣";
    for (const int size : {16, 200}) {
        const TextPicture text = rasterise(line, {"IPAGothic", size, 400, true});
        ASSERT_FALSE(text.picture.empty());
        EXPECT_LE(text.picture.width, max_picture_side);
        EXPECT_LE(static_cast<long long>(text.picture.width) * text.picture.height, max_picture_pixels);
        EXPECT_GT(text.picture.width, max_picture_side / 2) << "cut at the limit, not dropped";
    }
}

TEST_F(GdiplusText, SizesThatCannotShowGiveNothing) {
    for (const int size : {0, -5, max_picture_side + 1})
        EXPECT_TRUE(rasterise(japanese_line, {"IPAGothic", size, 400, true}).picture.empty()) << size;
}

// A rasteriser still in use when the game lets GDI+ go keeps it until it is destroyed; GDI+ starts
// again for the next one.
TEST_F(GdiplusText, RasteriserOutlivesTheEndAndGdiplusStartsAgain) {
    end_text_rasterising();
    EXPECT_FALSE(rasterise(japanese_line).picture.empty());
    rasteriser.reset();
    rasteriser = make_text_rasteriser();
    EXPECT_FALSE(rasterise(japanese_line).picture.empty());
    rasteriser.reset();
    // The private faces come back with the folder, for the tests that follow.
    EXPECT_EQ(use_font_folder(game_folder->file("fonts")).size(), 4u);
}

}  // namespace
}  // namespace kelvara
