#pragma once

// The seam to the machine's own picture decoder (GdkPixbuf on Linux, WIC on Windows): a file in,
// its pixels out as the decoder holds them. Everything the game does with them after (keeping the
// painted part, premultiplying, cutting strips) is portable and lives in picture_decoding.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

namespace kelvara {

// A decoded file: `height` rows of `width` pixels, `stride` bytes apart, each pixel 3 bytes (R, G, B:
// the file has no alpha channel) or 4 (R, G, B and straight, not premultiplied, alpha).
struct ReadPicture {
    int width = 0;
    int height = 0;
    int channels = 0;
    std::ptrdiff_t stride = 0;
    const std::uint8_t* pixels = nullptr;
    std::shared_ptr<const void> owner;  // keeps `pixels` alive
};

// Refuses anything but a regular file of at most max_picture_file_bytes holding a BMP, JPEG or PNG
// picture whose header claims a size picture_size_allowed permits: a FIFO must not block, a hostile
// file must not exhaust memory, and no other format (a vector picture may take any time) is decoded.
std::optional<ReadPicture> read_picture_file(const std::string& file);

// Readies the decoder before files are read on several threads at once.
void prepare_picture_reader();

}  // namespace kelvara
