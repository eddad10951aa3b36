#include "platform/picture_header.h"

#include <cstring>

#include "platform/picture_decoding.h"

namespace kelvara {
namespace {

using Bytes = std::span<const std::uint8_t>;

std::uint32_t big_endian(Bytes b, std::size_t at, std::size_t bytes) {
    std::uint32_t value = 0;
    for (std::size_t i = 0; i < bytes; ++i) value = (value << 8) | b[at + i];
    return value;
}
std::uint32_t little_endian(Bytes b, std::size_t at, std::size_t bytes) {
    std::uint32_t value = 0;
    for (std::size_t i = bytes; i-- > 0;) value = (value << 8) | b[at + i];
    return value;
}

std::optional<PictureHeader> png_header(Bytes b) {
    static constexpr std::uint8_t signature[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    if (b.size() < 26 || std::memcmp(b.data(), signature, sizeof signature) != 0 ||
        std::memcmp(b.data() + 12, "IHDR", 4) != 0)
        return std::nullopt;
    // Grey or colour with alpha; otherwise alpha only where a transparent colour (tRNS) comes before
    // the pixels.
    const std::uint8_t colour_type = b[25];
    bool alpha = colour_type == 4 || colour_type == 6;
    for (std::size_t at = 8; !alpha && at + 8 <= b.size();) {
        const std::uint32_t length = big_endian(b, at, 4);
        if (std::memcmp(b.data() + at + 4, "tRNS", 4) == 0) alpha = true;
        if (std::memcmp(b.data() + at + 4, "IDAT", 4) == 0 || length > b.size()) break;
        at += 12 + static_cast<std::size_t>(length);
    }
    return PictureHeader{PictureFormat::png, big_endian(b, 16, 4), big_endian(b, 20, 4), alpha};
}

std::optional<PictureHeader> jpeg_header(Bytes b) {
    if (b.size() < 4 || b[0] != 0xff || b[1] != 0xd8) return std::nullopt;
    // The size is in the first start-of-frame segment; the segments before it are skipped by length.
    std::size_t at = 2;
    while (at + 4 <= b.size()) {
        if (b[at] != 0xff) return std::nullopt;
        const std::uint8_t marker = b[at + 1];
        if (marker == 0xff) {  // fill byte
            ++at;
            continue;
        }
        if (marker == 0x01 || (marker >= 0xd0 && marker <= 0xd7)) {  // markers without a segment
            at += 2;
            continue;
        }
        if (marker == 0xd9 || marker == 0xda) return std::nullopt;  // the end, or the data, before a frame
        const std::size_t length = big_endian(b, at + 2, 2);
        const bool frame = marker >= 0xc0 && marker <= 0xcf && marker != 0xc4 && marker != 0xc8 && marker != 0xcc;
        if (frame) {
            if (length < 7 || at + 9 > b.size()) return std::nullopt;
            return PictureHeader{PictureFormat::jpeg, big_endian(b, at + 7, 2), big_endian(b, at + 5, 2), false};
        }
        if (length < 2) return std::nullopt;
        at += 2 + length;
    }
    return std::nullopt;
}

std::optional<PictureHeader> bmp_header(Bytes b) {
    if (b.size() < 26 || b[0] != 'B' || b[1] != 'M') return std::nullopt;
    const std::uint32_t info_size = little_endian(b, 14, 4);
    if (info_size == 12)  // the old OS/2 header: 16-bit sizes
        return PictureHeader{PictureFormat::bmp, little_endian(b, 18, 2), little_endian(b, 20, 2), false};
    if (info_size < 40) return std::nullopt;
    // The sizes are signed here: a negative height means the rows are stored top-down.
    const long long width = static_cast<std::int32_t>(little_endian(b, 18, 4));
    const long long height = static_cast<std::int32_t>(little_endian(b, 22, 4));
    // A 32-bit picture says which bits are alpha in its mask, from the third version of the header.
    const bool alpha = b.size() >= 58 && little_endian(b, 28, 2) == 32 && info_size >= 56 &&
                       little_endian(b, 54, 4) != 0;
    return PictureHeader{PictureFormat::bmp, width, height < 0 ? -height : height, alpha};
}

}  // namespace

std::optional<PictureHeader> read_picture_header(std::span<const std::uint8_t> bytes) {
    for (const auto read : {png_header, jpeg_header, bmp_header})
        if (std::optional<PictureHeader> header = read(bytes)) return header;
    return std::nullopt;
}

std::optional<PictureHeader> read_openable_picture_header(std::span<const std::uint8_t> bytes) {
    std::optional<PictureHeader> header = read_picture_header(bytes);
    if (header && !picture_size_allowed(header->width, header->height)) header.reset();
    return header;
}

}  // namespace kelvara
