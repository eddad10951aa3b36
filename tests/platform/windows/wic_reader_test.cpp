// The picture reader on Windows: the pictures the game ships decode to their pixels, and anything else
// put where a picture should be (another format, a hostile header, a broken file, no file at all) is
// refused before it is decoded.

#include <gtest/gtest.h>
// clang-format off
#include <windows.h>
#include <wincodec.h>
// clang-format on
#include <wrl/client.h>

#include <array>
#include <atomic>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <thread>
#include <vector>

#include "platform/picture_decoding.h"
#include "platform/picture_reader.h"
#include "support/temp_folder.h"

namespace kelvara {
namespace testing {
// WicRefused sets this from its second parameter and puts it back to false after each case, so the
// tests outside that suite run with the check in force.
extern bool picture_file_check_open;
}  // namespace testing
namespace {

using Microsoft::WRL::ComPtr;
using testing::TempFolder;

// The most significant byte comes first, as PNG stores its numbers: 3 becomes 00 00 00 03.
std::string big_endian(std::uint32_t value) {
    // The braces build the string from a list of characters, so zero bytes are kept and the result
    // is four bytes long whatever the value.
    return {static_cast<char>(value >> 24), static_cast<char>(value >> 16), static_cast<char>(value >> 8),
            static_cast<char>(value)};
}
// Taking ints lets byte values above 127 be written plainly, and zeros are kept where a bare
// string literal would end at the first one.
std::string bytes(std::initializer_list<int> values) {
    std::string out;
    for (const int value : values) out += static_cast<char>(value);
    return out;
}
// Writes the lowest `bytes` bytes, least significant first, and drops the rest: 54 in four bytes
// is 36 00 00 00. `bytes` must not exceed 4, since a 32-bit value cannot be shifted by 32 or more.
std::string little_endian(std::uint32_t value, int bytes) {
    std::string out;
    for (int i = 0; i < bytes; ++i) out += static_cast<char>(value >> (8 * i));
    return out;
}

// The checksum PNG puts after each chunk, worked out bit by bit without a table, which is fast
// enough for small fixtures.
std::uint32_t crc32(std::string_view bytes) {
    std::uint32_t crc = 0xffffffff;
    for (const char c : bytes) {
        // Without the cast, a char above 0x7f could be sign-extended and disturb the upper 24 bits
        // as well.
        crc ^= static_cast<unsigned char>(c);
        // `0 - (crc & 1)` is all ones when the bit about to be shifted out is 1 and zero
        // otherwise, so the polynomial is mixed in only for a 1.
        for (int bit = 0; bit < 8; ++bit) crc = (crc >> 1) ^ (0xedb88320 & (0 - (crc & 1)));
    }
    return ~crc;
}

// The length counts the data alone, while the checksum covers the type and the data. A chunk with
// no data, such as IEND, has length 0 and still carries a checksum.
std::string png_chunk(std::string_view type, std::string_view data) {
    const std::string body = std::string(type) + std::string(data);
    return big_endian(static_cast<std::uint32_t>(data.size())) + body + big_endian(crc32(body));
}

// A PNG file of the given header whose rows (each with its filter byte) are stored uncompressed.
std::string png_file(std::uint32_t width, std::uint32_t height, char colour_type, std::string_view rows,
                     std::string_view chunks_before_data = {}) {
    // The two-byte zlib header. Read as one big-endian number it must be a multiple of 31, and
    // 0x7801 = 31 × 991.
    std::string zlib = "\x78\x01";
    std::size_t at = 0;
    // The body runs at least once, so empty rows still give the one final block that a deflate
    // stream must have.
    do {
        // A stored block gives its length in 16 bits, so longer data is split: the 90010 bytes of
        // byte_rows(9000, 10) become blocks of 65535 and 24475.
        const std::size_t block = std::min<std::size_t>(rows.size() - at, 65535);
        const bool last = at + block == rows.size();
        // Bit 0 marks the last block. The two type bits above it stay 0, which means stored, and
        // the length then starts at the next whole byte.
        zlib += static_cast<char>(last ? 1 : 0);
        // The length is followed by its complement, which a decoder compares with it. Of `~block`
        // only the low 16 bits are written.
        zlib += little_endian(static_cast<std::uint32_t>(block), 2) +
                little_endian(static_cast<std::uint32_t>(~block), 2);
        zlib += rows.substr(at, block);
        at += block;
    } while (at < rows.size());
    // Adler-32 over the rows as they are before packing, filter bytes included. `a` starts at 1,
    // and `b` adds up each new value of `a`, so the order of the two assignments matters.
    std::uint32_t a = 1, b = 0;
    for (const char c : rows) a = (a + static_cast<unsigned char>(c)) % 65521, b = (b + a) % 65521;
    zlib += big_endian((b << 16) | a);
    // The size goes into the header as given and is not compared with `rows`, which lets the
    // refused cases claim sizes their data does not have. After it come 8 bits a sample, the
    // colour type, and zeros for compression, filter and no interlacing.
    const std::string header = big_endian(width) + big_endian(height) + std::string{8, colour_type, 0, 0, 0};
    // Extra chunks go between IHDR and IDAT, where PNG requires a palette and its transparency to
    // be.
    return "\x89PNG\r\n\x1a\n" + png_chunk("IHDR", header) + std::string(chunks_before_data) +
           png_chunk("IDAT", zlib) + png_chunk("IEND", "");
}

// Rows of one byte a pixel, each with the "no filter" byte: a grey picture, or an indexed one.
std::string byte_rows(int width, int height, char value = 0x40) {
    std::string rows;
    // The filter byte makes each row width + 1 bytes long: byte_rows(4, 3) is 15 bytes.
    for (int y = 0; y < height; ++y) rows += '\0' + std::string(static_cast<std::size_t>(width), value);
    return rows;
}

// A 24-bit BMP from rows of R, G, B bytes, top row first; stored bottom-up unless `top_down`.
std::string bmp_file(int width, int height, std::string_view rgb_rows, bool top_down = false) {
    // BMP rows are padded to a multiple of four bytes: 3 pixels take 9 bytes and are stored in 12.
    const int row_bytes = (width * 3 + 3) / 4 * 4;
    std::string pixels;
    for (int i = 0; i < height; ++i) {
        // `y` is the row of the source to write next. Stored bottom-up, a picture of two rows is
        // written as row 1, then row 0.
        const int y = top_down ? i : height - 1 - i;
        std::string row;
        for (int x = 0; x < width; ++x) {
            const std::size_t at = static_cast<std::size_t>((y * width + x) * 3);
            // BMP keeps each pixel as blue, green, red, so the source bytes are taken in reverse.
            row += {rgb_rows[at + 2], rgb_rows[at + 1], rgb_rows[at]};
        }
        row.resize(static_cast<std::size_t>(row_bytes), '\0');
        pixels += row;
    }
    // The file header is 14 bytes and the information header 40, so the pixels start at byte 54.
    const std::uint32_t data_at = 14 + 40;
    // A negative height is how BMP marks rows stored top-down. The cast wraps it to two's
    // complement, so -2 is written as FE FF FF FF.
    return "BM" + little_endian(data_at + static_cast<std::uint32_t>(pixels.size()), 4) +
           little_endian(0, 4) + little_endian(data_at, 4) + little_endian(40, 4) +
           little_endian(static_cast<std::uint32_t>(width), 4) +
           little_endian(static_cast<std::uint32_t>(top_down ? -height : height), 4) + little_endian(1, 2) +
           little_endian(24, 2) + little_endian(0, 4) +
           little_endian(static_cast<std::uint32_t>(pixels.size()), 4) + little_endian(2835, 4) +
           little_endian(2835, 4) + little_endian(0, 4) + little_endian(0, 4) + pixels;
}

// A BMP header claiming a size, with no pixels behind it.
std::string bmp_claiming(std::uint32_t width, std::uint32_t height) {
    std::string file = bmp_file(1, 1, std::string(3, '\0'));
    // Width is at byte 18, after the 14-byte file header and the 4-byte size of the second header,
    // and height follows at 22. The other fields and the single padded row remain those of a 1 × 1
    // picture.
    file.replace(18, 8, little_endian(width, 4) + little_endian(height, 4));
    return file;
}

// A JPEG of one colour, made by WIC's own encoder.
std::string jpeg_file(UINT width, UINT height, std::array<BYTE, 3> rgb) {
    std::vector<BYTE> bgr;
    for (UINT i = 0; i < width * height; ++i) bgr.insert(bgr.end(), {rgb[2], rgb[1], rgb[0]});
    // The stream writes into this fixed buffer and cannot grow it, so 65536 bytes are added to the
    // raw pixel size to leave room for the JPEG's own headers and tables.
    std::vector<BYTE> out(bgr.size() + 65536);
    ULARGE_INTEGER end{};
    const HRESULT com = CoInitializeEx(nullptr, COINIT_MULTITHREADED);
    {
        // These pointers have a block of their own so that they are released before CoUninitialize
        // ends COM on this thread.
        ComPtr<IWICImagingFactory> factory;
        ComPtr<IWICStream> stream;
        ComPtr<IWICBitmapEncoder> encoder;
        ComPtr<IWICBitmapFrameEncode> frame;
        // SetPixelFormat may replace this with another format the encoder prefers. The chain below
        // therefore compares it again before writing, since the bytes in `bgr` fit only this
        // layout.
        WICPixelFormatGUID format = GUID_WICPixelFormat24bppBGR;
        // The chain stops at the first call that fails, and its order is the one WIC needs:
        // encoder, then frame, then size and format, then pixels, with the frame committed before
        // the encoder. The final Seek moves nothing; it reads the stream position, which is used
        // as the file's length.
        const bool made =
            SUCCEEDED(CoCreateInstance(CLSID_WICImagingFactory, nullptr, CLSCTX_INPROC_SERVER,
                                       IID_PPV_ARGS(factory.GetAddressOf()))) &&
            SUCCEEDED(factory->CreateStream(&stream)) &&
            SUCCEEDED(stream->InitializeFromMemory(out.data(), static_cast<DWORD>(out.size()))) &&
            SUCCEEDED(factory->CreateEncoder(GUID_ContainerFormatJpeg, nullptr, &encoder)) &&
            SUCCEEDED(encoder->Initialize(stream.Get(), WICBitmapEncoderNoCache)) &&
            SUCCEEDED(encoder->CreateNewFrame(&frame, nullptr)) && SUCCEEDED(frame->Initialize(nullptr)) &&
            SUCCEEDED(frame->SetSize(width, height)) && SUCCEEDED(frame->SetPixelFormat(&format)) &&
            format == GUID_WICPixelFormat24bppBGR &&
            SUCCEEDED(frame->WritePixels(height, width * 3, static_cast<UINT>(bgr.size()), bgr.data())) &&
            SUCCEEDED(frame->Commit()) && SUCCEEDED(encoder->Commit()) &&
            SUCCEEDED(stream->Seek(LARGE_INTEGER{}, STREAM_SEEK_CUR, &end));
        EXPECT_TRUE(made) << "WIC could not encode the JPEG fixture";
    }
    // Only a successful start is balanced. If the thread already had COM in another mode,
    // CoInitializeEx fails and there is nothing of ours to undo.
    if (SUCCEEDED(com)) CoUninitialize();
    return std::string(out.begin(), out.begin() + static_cast<std::ptrdiff_t>(end.QuadPart));
}

// The same JPEG, its frame header claiming another size.
std::string jpeg_claiming(std::string jpeg, std::uint16_t width, std::uint16_t height) {
    // FF C0 opens a baseline frame header. Two bytes of length and one of precision follow the
    // marker, so the height is at +5 and the width at +7, both big-endian: 9000 is written as 23
    // 28.
    const std::size_t frame = jpeg.find("\xff\xc0");
    if (frame == std::string::npos) return {};
    jpeg[frame + 5] = static_cast<char>(height >> 8), jpeg[frame + 6] = static_cast<char>(height);
    jpeg[frame + 7] = static_cast<char>(width >> 8), jpeg[frame + 8] = static_cast<char>(width);
    return jpeg;
}

// Rows are `stride` bytes apart, which may be more than width × channels. The result holds ints so
// that it compares with plain number lists; `x` and `y` are not checked.
std::vector<int> pixel(const ReadPicture& picture, int x, int y) {
    const std::uint8_t* p = picture.pixels + y * picture.stride + x * picture.channels;
    return std::vector<int>(p, p + picture.channels);
}

// A 3 × 2 picture with straight alpha: opaque, half and fully transparent pixels, as a PNG's rows
// (each led by its filter byte).
const std::string rgba_rows = bytes({
    0, 255, 0,  0,  255, /**/ 0,   255, 0,   128, /**/ 0,   0,   255, 0,    //
    0, 10,  20, 30, 255, /**/ 128, 128, 128, 64,  /**/ 255, 255, 255, 255,  //
});
// The same colours without their alpha: as rows of R, G, B, and as a PNG's rows.
const std::string rgb_pixels = bytes({
    255, 0, 0, /**/ 0, 255, 0, /**/ 0, 0, 255,           //
    10, 20, 30, /**/ 128, 128, 128, /**/ 255, 255, 255,  //
});
// Each row is 3 pixels of 3 bytes, so the split is at 9, and each half gets its own filter byte.
const std::string rgb_rows = '\0' + rgb_pixels.substr(0, 9) + '\0' + rgb_pixels.substr(9);

TEST(WicReader, PngWithAlphaDecodesToStraightRgba) {
    const TempFolder folder;
    folder.write("fish.png", png_file(3, 2, 6, rgba_rows));
    const std::optional<ReadPicture> picture = read_picture_file(folder.file("fish.png"));
    // An ASSERT leaves the test here, so the lines below never look into an empty optional.
    ASSERT_TRUE(picture);
    EXPECT_EQ(picture->width, 3);
    EXPECT_EQ(picture->height, 2);
    ASSERT_EQ(picture->channels, 4);
    // Three pixels of four bytes need 12; a reader that pads its rows may use more.
    EXPECT_GE(picture->stride, 12);
    EXPECT_EQ(pixel(*picture, 0, 0), (std::vector<int>{255, 0, 0, 255}));
    // Green must stay 255 at alpha 128. Colours multiplied by their alpha would give 128 here, and
    // about 32 instead of 128 in the pixel checked at (1, 1).
    EXPECT_EQ(pixel(*picture, 1, 0), (std::vector<int>{0, 255, 0, 128}));
    // Only the alpha is compared, as the colour of a fully transparent pixel cannot be seen.
    EXPECT_EQ(pixel(*picture, 2, 0)[3], 0);
    EXPECT_EQ(pixel(*picture, 0, 1), (std::vector<int>{10, 20, 30, 255}));
    EXPECT_EQ(pixel(*picture, 1, 1), (std::vector<int>{128, 128, 128, 64}));
    EXPECT_EQ(pixel(*picture, 2, 1), (std::vector<int>{255, 255, 255, 255}));
}

// Whether a file has an alpha channel of its own decides whether black is its transparent colour, so
// it must be told as the picture library on Linux tells it.
struct ChannelCase {
    // Becomes part of the test's name, so it must be unique in the suite and made of letters,
    // digits and underscores.
    const char* name;
    std::string file;
    int channels;
};
class WicChannels : public ::testing::TestWithParam<ChannelCase> {};

TEST_P(WicChannels, FilesWithoutAlphaDecodeToRgb) {
    const TempFolder folder;
    // The name has no extension, so the format has to be recognised from the contents.
    folder.write("picture", GetParam().file);
    const std::optional<ReadPicture> picture = read_picture_file(folder.file("picture"));
    ASSERT_TRUE(picture);
    EXPECT_EQ(picture->channels, GetParam().channels);
}

// Entry 0 is black and entry 1 a dark grey. The indexed cases use entry 1 for every pixel, while
// the tRNS chunk makes only entry 0 transparent, so 4 channels are expected even though no pixel
// is transparent.
const std::string palette = png_chunk("PLTE", bytes({0, 0, 0, 64, 64, 64}));
INSTANTIATE_TEST_SUITE_P(
    Formats, WicChannels,
    ::testing::Values(ChannelCase{"grey_png", png_file(4, 3, 0, byte_rows(4, 3)), 3},
                      ChannelCase{"indexed_png", png_file(4, 3, 3, byte_rows(4, 3, 1), palette), 3},
                      ChannelCase{"indexed_png_with_transparent_entry",
                                  png_file(4, 3, 3, byte_rows(4, 3, 1),
                                           palette + png_chunk("tRNS", std::string(1, '\0'))),
                                  4},
                      ChannelCase{"rgb_png", png_file(3, 2, 2, rgb_rows), 3},
                      ChannelCase{"rgba_png", png_file(3, 2, 6, rgba_rows), 4},
                      ChannelCase{"bmp", bmp_file(3, 2, rgb_pixels), 3},
                      ChannelCase{"widest_picture_allowed",
                                  png_file(max_picture_side, 1, 0, byte_rows(max_picture_side, 1)), 3}),
    [](const auto& param_info) { return std::string(param_info.param.name); });

TEST(WicReader, BmpDecodesToItsRgbPixelsStoredEitherWay) {
    const TempFolder folder;
    for (const bool top_down : {false, true}) {
        // The rows differ and so do the colour channels, so a picture read upside down or with red
        // and blue swapped fails the comparison.
        folder.write("digits.bmp", bmp_file(3, 2, rgb_pixels, top_down));
        const std::optional<ReadPicture> picture = read_picture_file(folder.file("digits.bmp"));
        ASSERT_TRUE(picture) << "top-down " << top_down;
        ASSERT_EQ(picture->channels, 3);
        EXPECT_EQ(picture->width, 3);
        EXPECT_EQ(picture->height, 2);
        for (int y = 0; y < 2; ++y)
            for (int x = 0; x < 3; ++x) {
                // `rgb_pixels` has neither padding nor filter bytes: pixel (1, 1) starts at (1 × 3
                // + 1) × 3 = 12.
                const std::size_t at = static_cast<std::size_t>((y * 3 + x) * 3);
                EXPECT_EQ(pixel(*picture, x, y),
                          (std::vector<int>{static_cast<unsigned char>(rgb_pixels[at]),
                                            static_cast<unsigned char>(rgb_pixels[at + 1]),
                                            static_cast<unsigned char>(rgb_pixels[at + 2])}))
                    << x << "," << y << " top-down " << top_down;
            }
    }
}

TEST(WicReader, JpegDecodesToRgbCloseToItsColour) {
    const TempFolder folder;
    folder.write("spot.jpg", jpeg_file(16, 8, {200, 100, 50}));
    const std::optional<ReadPicture> picture = read_picture_file(folder.file("spot.jpg"));
    ASSERT_TRUE(picture);
    EXPECT_EQ(picture->width, 16);
    EXPECT_EQ(picture->height, 8);
    ASSERT_EQ(picture->channels, 3);
    const std::vector<int> middle = pixel(*picture, 8, 4);
    // JPEG is lossy, so each channel may be off by 8. Red and blue are 150 apart, so swapping them
    // would still fail.
    EXPECT_NEAR(middle[0], 200, 8);
    EXPECT_NEAR(middle[1], 100, 8);
    EXPECT_NEAR(middle[2], 50, 8);
}

TEST(WicReader, FileNamesInJapaneseAreFound) {
    const TempFolder folder;
    // The folder has a Japanese name as well as the file, so the whole path has to be converted
    // correctly, not just its last part.
    folder.write("釣り場/港の朝.png", png_file(3, 2, 6, rgba_rows));
    EXPECT_TRUE(read_picture_file(folder.file("釣り場/港の朝.png")));
}

// Everything that must give no picture, and must neither crash, hang nor decode a picture too large.
// Each case is tried with the file check in front of the reader and without it: the reader refuses
// on its own what the check would have kept from it.
struct RefusedCase {
    const char* name;
    std::string contents;  // the file written, unless it is to be missing or a folder
    // Defaults to a written file, so most cases need only a name and contents.
    enum class What { file, folder, missing, path } what = What::file;
    std::string path = {};  // for What::path: the whole path asked
};
class WicRefused : public ::testing::TestWithParam<std::tuple<RefusedCase, bool>> {
  protected:
    // Runs after a failed assertion too, so an opened check cannot leak into the next test.
    void TearDown() override { testing::picture_file_check_open = false; }
};

TEST_P(WicRefused, GivesNoPicture) {
    const auto& [refused, check_open] = GetParam();
    testing::picture_file_check_open = check_open;
    const TempFolder folder;
    // The path that is asked for unless the case brings its own. The `missing` case keeps it and
    // writes nothing there.
    std::string path = folder.file("picture.png");
    switch (refused.what) {
        case RefusedCase::What::file:
            folder.write("picture.png", refused.contents);
            break;
        case RefusedCase::What::folder:
            // Writing a file below picture.png makes picture.png itself a folder.
            folder.write("picture.png/inside.png", png_file(3, 2, 6, rgba_rows));
            break;
        case RefusedCase::What::missing:
            break;
        case RefusedCase::What::path:
            path = refused.path;
            break;
    }
    EXPECT_FALSE(read_picture_file(path));
}

// The fixtures here are built from earlier ones. Globals in one file are initialised in the order
// they are defined, so this must stay below `rgba_rows` and above `ico_file`.
const std::string good_png = png_file(3, 2, 6, rgba_rows);
// Takes a plain function pointer, so the lambdas passed to it cannot capture anything.
std::string with_jpeg(std::string (*make)(std::string)) {
    return make(jpeg_file(16, 8, {200, 100, 50}));
}
// A GIF of one pixel, a TIFF of one grey pixel, and an icon holding a PNG: pictures WIC decodes that
// the game never uses.
const std::string gif_file = "GIF89a" + bytes({1, 0, 1, 0, 0x80, 0, 0, 0, 0, 0, 255,  255, 255, ',', 0,
                                               0, 0, 0, 1, 0,    1, 0, 0, 2, 2, 0x44, 1,   0,   ';'});
// The pixel's offset of 110 is the 8-byte header, a 2-byte count, eight entries of 12 bytes and
// the 4-byte end of the directory. Adding or removing an entry changes both the count and this
// offset.
const std::string tiff_file =
    std::string("II*\0\x08\0\0\0", 8) + little_endian(8, 2) + little_endian(256, 2) + little_endian(3, 2) +
    little_endian(1, 4) + little_endian(1, 4) +  // width
    little_endian(257, 2) + little_endian(3, 2) + little_endian(1, 4) + little_endian(1, 4) +
    little_endian(258, 2) + little_endian(3, 2) + little_endian(1, 4) + little_endian(8, 4) +
    little_endian(259, 2) + little_endian(3, 2) + little_endian(1, 4) + little_endian(1, 4) +
    little_endian(262, 2) + little_endian(3, 2) + little_endian(1, 4) + little_endian(1, 4) +
    little_endian(273, 2) + little_endian(4, 2) + little_endian(1, 4) + little_endian(110, 4) +
    little_endian(278, 2) + little_endian(3, 2) + little_endian(1, 4) + little_endian(1, 4) +
    little_endian(279, 2) + little_endian(4, 2) + little_endian(1, 4) + little_endian(1, 4) +
    little_endian(0, 4) + "\x80";
// The 6-byte header and one 16-byte directory entry put the PNG at byte 22. Explicit lengths keep
// the zero bytes in the literals.
const std::string ico_file = std::string("\0\0\1\0\1\0", 6) + std::string("\x03\x02\0\0\1\0\x20\0", 8) +
                             little_endian(static_cast<std::uint32_t>(good_png.size()), 4) +
                             little_endian(22, 4) + good_png;

// Combine runs each case twice, with the check closed and open. The 9000 by 10 PNG has all its
// rows, so only its size can get it refused. Cutting 30 bytes from the good PNG removes IEND (12),
// the IDAT checksum (4), the Adler-32 (4) and the last 10 bytes of pixel data. The explicit 17
// keeps the NUL and what follows it in the path, which would otherwise stop at C:/windows.
INSTANTIATE_TEST_SUITE_P(
    BadFiles, WicRefused,
    ::testing::Combine(
        ::testing::Values(
            RefusedCase{"png_claiming_100000_square", png_file(100000, 100000, 6, byte_rows(4, 1))},
            RefusedCase{"png_claiming_9000_by_10", png_file(9000, 10, 0, byte_rows(9000, 10))},
            RefusedCase{"png_claiming_5000_square", png_file(5000, 5000, 0, byte_rows(4, 1))},
            RefusedCase{"png_claiming_no_width", png_file(0, 10, 0, byte_rows(1, 10))},
            RefusedCase{"bmp_claiming_100000_square", bmp_claiming(100000, 100000)},
            RefusedCase{"bmp_claiming_9000_by_10", bmp_claiming(9000, 10)},
            RefusedCase{"bmp_claiming_9000_rows_top_down",
                        bmp_claiming(10, static_cast<std::uint32_t>(-9000))},
            RefusedCase{"bmp_claiming_negative_width", bmp_claiming(static_cast<std::uint32_t>(-10), 10)},
            RefusedCase{"jpeg_claiming_65535_square",
                        with_jpeg([](std::string j) { return jpeg_claiming(j, 65535, 65535); })},
            RefusedCase{"jpeg_claiming_9000_by_10",
                        with_jpeg([](std::string j) { return jpeg_claiming(j, 9000, 10); })},
            RefusedCase{"gif", gif_file}, RefusedCase{"tiff", tiff_file}, RefusedCase{"ico", ico_file},
            RefusedCase{"png_cut_in_its_data", good_png.substr(0, good_png.size() - 30)},
            RefusedCase{"png_cut_in_its_header", good_png.substr(0, 20)},
            RefusedCase{"bmp_cut_in_its_header", bmp_file(3, 2, rgb_pixels).substr(0, 30)},
            RefusedCase{"garbage", "\x13\x37 not a picture at all" + bytes({0xff, 0xd8, 0xff, 0})},
            RefusedCase{"empty", ""}, RefusedCase{"folder", "", RefusedCase::What::folder},
            RefusedCase{"missing", "", RefusedCase::What::missing},
            RefusedCase{"invalid_utf8_path", "", RefusedCase::What::path, "C:/\xff\xfe/picture.png"},
            RefusedCase{"nul_in_path", "", RefusedCase::What::path, std::string("C:/windows\0/x.png", 17)},
            RefusedCase{"empty_path", "", RefusedCase::What::path, ""}),
        ::testing::Bool()),
    [](const auto& param_info) {
        // Each case name occurs twice, and the suffix keeps the test names unique, as in
        // gif_checked and gif_unchecked.
        return std::string(std::get<0>(param_info.param).name) +
               (std::get<1>(param_info.param) ? "_unchecked" : "_checked");
    });

TEST(WicReader, DecodesOnSeveralThreadsAtOnce) {
    const TempFolder folder;
    folder.write("a.png", png_file(3, 2, 6, rgba_rows));
    folder.write("b.bmp", bmp_file(3, 2, rgb_pixels));
    folder.write("c.jpg", jpeg_file(16, 8, {200, 100, 50}));
    const std::vector<std::string> files = {folder.file("a.png"), folder.file("b.bmp"), folder.file("c.jpg")};
    std::vector<std::vector<std::uint8_t>> expected;
    for (const std::string& file : files) {
        const std::optional<ReadPicture> picture = read_picture_file(file);
        ASSERT_TRUE(picture);
        // Copies whole rows, any padding included, as the threads' results are compared over the
        // same stride × height bytes.
        expected.emplace_back(picture->pixels, picture->pixels + picture->stride * picture->height);
    }
    prepare_picture_reader();
    // Threads only count mismatches here, and the one expectation is checked after they have all
    // finished.
    std::atomic<int> wrong{0};
    std::vector<std::thread> threads;
    for (int t = 0; t < 8; ++t)
        threads.emplace_back([&, t] {
            for (int round = 0; round < 10; ++round) {
                // Neighbouring threads start on different files and then take turns: thread 0
                // reads PNG, BMP, JPEG, while thread 1 reads BMP, JPEG, PNG.
                const std::size_t i = static_cast<std::size_t>(t + round) % files.size();
                const std::optional<ReadPicture> picture = read_picture_file(files[i]);
                if (!picture ||
                    std::vector<std::uint8_t>(
                        picture->pixels, picture->pixels + picture->stride * picture->height) != expected[i])
                    ++wrong;
            }
        });
    // Joining comes before the count is read and before the locals the threads refer to go away.
    for (std::thread& thread : threads) thread.join();
    EXPECT_EQ(wrong, 0);
}

// The reader leaves a thread's COM as it found it: a window's thread that started COM single-threaded
// still reads pictures, and keeps its mode.
TEST(WicReader, ReadsOnAThreadWithSingleThreadedCom) {
    const TempFolder folder;
    folder.write("a.png", png_file(3, 2, 6, rgba_rows));
    // COM's mode belongs to a thread, so a fresh one is used and the test runner's own thread is
    // left alone.
    std::thread window_thread([&] {
        // S_OK means this call is the one that started COM here; S_FALSE would mean it was already
        // running on the thread.
        ASSERT_EQ(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED), S_OK);
        EXPECT_TRUE(read_picture_file(folder.file("a.png")));
        APTTYPE type{};
        APTTYPEQUALIFIER qualifier{};
        EXPECT_EQ(CoGetApartmentType(&type, &qualifier), S_OK);
        // A single-threaded apartment is reported as STA or, for the first one in the process, as
        // MAINSTA, so the test only rules out the multithreaded type.
        EXPECT_NE(type, APTTYPE_MTA);
        CoUninitialize();
    });
    window_thread.join();
}

}  // namespace
}  // namespace kelvara
