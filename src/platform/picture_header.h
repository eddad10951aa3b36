#pragma once

// What a picture file's first bytes say it is, read before any decoder sees the file: a decoder may
// decode the whole picture as it opens it, and a header of a few bytes can claim a picture of
// gigabytes. The machines whose decoders take a file's bytes (WIC, the browser's) ask this first.

#include <cstdint>
#include <optional>
#include <span>

namespace kelvara {

enum class PictureFormat { png, jpeg, bmp };

struct PictureHeader {
    PictureFormat format;
    long long width;
    long long height;
    // Whether the file carries an alpha channel of its own (a PNG with one, or with a transparent
    // colour; a BMP of 32 bits with an alpha mask). A picture without one takes pure black as its
    // transparent colour.
    bool alpha;
};

// The header of a PNG, JPEG or BMP file whose first bytes are `bytes` (the whole file, or as much of
// its start as holds the header); nothing for any other file, or one cut before its size.
std::optional<PictureHeader> read_picture_header(std::span<const std::uint8_t> bytes);
// The same, only for a picture the game opens: one whose claimed size picture_size_allowed permits.
std::optional<PictureHeader> read_openable_picture_header(std::span<const std::uint8_t> bytes);

}  // namespace kelvara
