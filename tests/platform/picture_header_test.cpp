/*
 * Builds small PNG, JPEG and BMP files byte by byte and checks what read_picture_header tells of
 * them without decoding a pixel. The put_ helpers append to a byte vector, and png, jpeg and bmp
 * use them to lay out the headers with just enough after them for the reader to reach its answer.
 * Most other fields are zero, so the results must not depend on them. One test compares format,
 * size and alpha for well-formed headers; the other expects no result for foreign, cut or unknown
 * ones.
 */
#include "platform/picture_header.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

namespace kelvara {
namespace {

using Bytes = std::vector<std::uint8_t>;

// Appends the low n bytes of v, highest first, as PNG and JPEG store numbers: 13 in 4 bytes is 00
// 00 00 0d. n must be at most 4, since a shift by 32 or more is undefined.
void put_be(Bytes& b, std::uint32_t v, int n) {
    for (int i = n - 1; i >= 0; --i) b.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
}
// The same with the lowest byte first, as BMP stores numbers: 240 in 4 bytes is f0 00 00 00.
void put_le(Bytes& b, std::uint32_t v, int n) {
    for (int i = 0; i < n; ++i) b.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
}
// Byte by byte: the MinGW build's GCC 12 warns of an overflow that is not there when a vector
// inserts a few bytes.
void put_bytes(Bytes& b, std::initializer_list<std::uint8_t> bytes) {
    for (const std::uint8_t byte : bytes) b.push_back(byte);
}
void put_zeros(Bytes& b, int n) {
    for (int i = 0; i < n; ++i) b.push_back(0);
}
// Stops at the terminating NUL and does not write it, as chunk types are exactly four letters.
void put_text(Bytes& b, const char* text) {
    for (const char* c = text; *c; ++c) b.push_back(static_cast<std::uint8_t>(*c));
}

// A PNG's signature and header, then chunks of the given types (each empty) and the pixels.
Bytes png(std::uint32_t w, std::uint32_t h, std::uint8_t colour_type, std::vector<const char*> chunks = {}) {
    Bytes b = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    // The length counts the chunk's data alone: width 4, height 4 and the five single bytes below.
    put_be(b, 13, 4);
    put_text(b, "IHDR");
    put_be(b, w, 4);
    put_be(b, h, 4);
    put_bytes(b, {8, colour_type, 0, 0, 0});
    put_be(b, 0, 4);  // CRC, not checked here
    // A tRNS passed in by the caller lands before IDAT and counts as alpha. The one added below
    // comes after it in every PNG, so "palette PNG without" fails if the reader searches beyond
    // the pixels.
    chunks.push_back("IDAT");
    chunks.push_back("tRNS");  // after the pixels: too late to count
    for (const char* type : chunks) {
        put_be(b, 0, 4);
        put_text(b, type);
        put_be(b, 0, 4);
    }
    return b;
}

Bytes jpeg(std::uint16_t w, std::uint16_t h, std::uint8_t frame_marker = 0xc0) {
    Bytes b = {0xff, 0xd8, 0xff, 0xe0};  // SOI, then an APP0 segment to skip
    // A JPEG segment's length includes its own two bytes, so 16 leaves 14 to skip.
    put_be(b, 16, 2);
    put_zeros(b, 14);
    put_bytes(b, {0xff, 0xc4});  // a Huffman table: a marker in the frame range that is no frame
    put_be(b, 2, 2);
    put_bytes(b, {0xff, frame_marker});
    // 2 for the length, 1 for the precision, 2 + 2 for the size and 10 for the component data make
    // 17.
    put_be(b, 17, 2);
    b.push_back(8);
    // A JPEG frame stores height before width, so cases with unequal sides reveal a swap.
    put_be(b, h, 2);
    put_be(b, w, 2);
    put_zeros(b, 10);
    return b;
}

Bytes bmp(std::int32_t w, std::int32_t h, std::uint32_t info_size = 40, std::uint16_t bits = 24,
          std::uint32_t alpha_mask = 0) {
    Bytes b = {'B', 'M'};
    put_zeros(b, 12);
    put_le(b, info_size, 4);
    // The 12-byte header has sides of two bytes instead of four, and no masks.
    if (info_size == 12) {
        put_le(b, static_cast<std::uint32_t>(w), 2);
        put_le(b, static_cast<std::uint32_t>(h), 2);
        put_zeros(b, 4);
        return b;
    }
    put_le(b, static_cast<std::uint32_t>(w), 4);
    // A negative height marks rows stored from the top. The cast keeps its bits, so -40 is written
    // as 0xffffffd8 and the reader must give 40.
    put_le(b, static_cast<std::uint32_t>(h), 4);
    put_le(b, 1, 2);
    put_le(b, bits, 2);
    put_zeros(b, 24);  // compression .. colours important
    // With 40 bytes of info header written, the masks start at byte 54 of the file and the alpha
    // mask lies at 66.
    put_le(b, 0xff0000, 4), put_le(b, 0xff00, 4), put_le(b, 0xff, 4), put_le(b, alpha_mask, 4);
    return b;
}

TEST(PictureHeader, ReadsFormatSizeAndAlpha) {
    struct Case {
        const char* what;
        Bytes bytes;
        PictureFormat format;
        long long width, height;
        bool alpha;
    };
    const Case cases[] = {
        {"PNG of colour", png(800, 750, 2), PictureFormat::png, 800, 750, false},
        {"PNG with alpha", png(12, 34, 6), PictureFormat::png, 12, 34, true},
        {"grey PNG with alpha", png(1, 1, 4), PictureFormat::png, 1, 1, true},
        {"palette PNG with a transparent entry", png(5, 6, 3, {"PLTE", "tRNS"}), PictureFormat::png, 5, 6, true},
        {"palette PNG without", png(5, 6, 3, {"PLTE"}), PictureFormat::png, 5, 6, false},
        {"PNG claiming gigapixels", png(0x7fffffff, 0x7fffffff, 2), PictureFormat::png, 0x7fffffff, 0x7fffffff,
         false},
        {"baseline JPEG", jpeg(800, 750), PictureFormat::jpeg, 800, 750, false},
        {"progressive JPEG", jpeg(64, 48, 0xc2), PictureFormat::jpeg, 64, 48, false},
        {"BMP", bmp(240, 40), PictureFormat::bmp, 240, 40, false},
        {"top-down BMP", bmp(240, -40), PictureFormat::bmp, 240, 40, false},
        {"OS/2 BMP", bmp(16, 8, 12), PictureFormat::bmp, 16, 8, false},
        {"32-bit BMP with an alpha mask", bmp(4, 4, 108, 32, 0xff000000u), PictureFormat::bmp, 4, 4, true},
        {"32-bit BMP without", bmp(4, 4, 40, 32, 0), PictureFormat::bmp, 4, 4, false},
    };
    for (const Case& c : cases) {
        const std::optional<PictureHeader> header = read_picture_header(c.bytes);
        // Stops the test on an empty result, which the lines below would otherwise dereference.
        ASSERT_TRUE(header) << c.what;
        EXPECT_EQ(header->format, c.format) << c.what;
        EXPECT_EQ(header->width, c.width) << c.what;
        EXPECT_EQ(header->height, c.height) << c.what;
        EXPECT_EQ(header->alpha, c.alpha) << c.what;
    }
}

TEST(PictureHeader, RefusesWhatIsNoPictureOrIsCutBeforeItsSize) {
    Bytes cut_png = png(8, 8, 2);
    // 8 bytes of signature, 4 of length, 4 of type and 4 of width make 20, so the height is
    // missing.
    cut_png.resize(20);
    Bytes cut_jpeg = jpeg(8, 8);
    // Takes off the 10 component bytes, the width and the height, so the frame ends just after its
    // precision.
    cut_jpeg.resize(cut_jpeg.size() - 14);
    // The scan marker 0xda comes with no frame before it, so there is no size to find.
    Bytes jpeg_data_first = {0xff, 0xd8, 0xff, 0xda, 0, 2};
    Bytes svg;
    put_text(svg, "<svg xmlns='http://www.w3.org/2000/svg' width='8' height='8'/>");
    Bytes small_bmp_header = bmp(8, 8, 20);
    const std::pair<const char*, Bytes> cases[] = {
        {"empty", {}},           {"PNG cut in its header", cut_png}, {"JPEG cut before its frame", cut_jpeg},
        {"JPEG data before a frame", jpeg_data_first}, {"SVG", svg}, {"BMP of an unknown header", small_bmp_header},
    };
    for (const auto& [what, bytes] : cases) EXPECT_FALSE(read_picture_header(bytes)) << what;
}

}  // namespace
}  // namespace kelvara
