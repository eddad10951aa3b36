#include "platform/web/web_pictures.h"

#include <emscripten/emscripten.h>

#include <cstdlib>
#include <map>
#include <span>

#include "platform/file.h"
#include "platform/picture_decoding.h"
#include "platform/picture_files.h"
#include "platform/picture_header.h"
#include "platform/picture_reader.h"

namespace kelvara {
namespace {

// The file's bytes, when it is a regular file of a picture's size whose header names a format and
// a size the game takes: nothing else reaches the browser's decoders.
std::optional<std::string> picture_bytes(const std::string& file, PictureHeader& header) {
    std::string bytes;
    if (read_small_file(file, static_cast<std::size_t>(max_picture_file_bytes), bytes) != Found::file)
        return std::nullopt;
    const auto* start = reinterpret_cast<const std::uint8_t*>(bytes.data());
    const std::optional<PictureHeader> read = read_openable_picture_header(std::span(start, bytes.size()));
    if (!read) return std::nullopt;
    header = *read;
    return bytes;
}

// The headers of the files the browser is decoding ahead, until the game reads each: its file is not
// read again then.
std::map<std::string, PictureHeader>& headers_ahead() {
    static std::map<std::string, PictureHeader> headers;
    return headers;
}

}  // namespace

EM_JS(void, page_start_decoding, (const char* file, const char* bytes, int size), {
    Module.kelvaraPage.startDecoding(UTF8ToString(file), HEAPU8.slice(bytes, bytes + size));
});
// The decoded pixels, straight R, G, B, A, in memory of malloc's that the caller frees; 0 when the
// browser could not decode them. `bytes` are the file's, or none for a file handed on ahead.
EM_ASYNC_JS(std::uint8_t*, page_decoded_picture, (const char* file, const char* bytes, int size, int* width,
                                                   int* height), {
    const decoded = await Module.kelvaraPage.decodedPicture(UTF8ToString(file),
                                                            () => HEAPU8.slice(bytes, bytes + size));
    if (!decoded) return 0;
    const pixels = _malloc(decoded.data.length);
    if (!pixels) return 0;
    HEAPU8.set(decoded.data, pixels);
    HEAP32[width >> 2] = decoded.width;
    HEAP32[height >> 2] = decoded.height;
    return pixels;
});

void start_decoding_picture(const std::string& file) {
    PictureHeader header{};
    if (const std::optional<std::string> bytes = picture_bytes(file, header)) {
        headers_ahead()[file] = header;
        page_start_decoding(file.c_str(), bytes->data(), static_cast<int>(bytes->size()));
    }
}

std::optional<ReadPicture> read_picture_file(const std::string& file) {
    PictureHeader header{};
    std::string bytes;
    if (const auto ahead = headers_ahead().find(file); ahead != headers_ahead().end()) {
        header = ahead->second;
        headers_ahead().erase(ahead);
    } else {
        std::optional<std::string> read = could_be_picture_file(file) ? picture_bytes(file, header) : std::nullopt;
        if (!read) return std::nullopt;
        bytes = std::move(*read);
    }
    int width = 0, height = 0;
    std::uint8_t* pixels =
        page_decoded_picture(file.c_str(), bytes.data(), static_cast<int>(bytes.size()), &width, &height);
    if (!pixels) return std::nullopt;
    std::shared_ptr<std::uint8_t> owner(pixels, [](std::uint8_t* p) { std::free(p); });
    // The decoder's own size is the one that counts; a header that claimed another is no picture.
    if (width != header.width || height != header.height) return std::nullopt;
    ReadPicture read;
    read.width = width;
    read.height = height;
    read.channels = 4;
    if (!header.alpha) {
        // A file without an alpha channel of its own: the browser's opaque alpha is dropped (in
        // place, each pixel moved down to its three bytes), so that its black is transparent as on
        // the desktops.
        std::uint8_t* out = pixels;
        const std::uint8_t* in = pixels;
        for (long long i = 0; i < static_cast<long long>(width) * height; ++i, in += 4)
            *out++ = in[0], *out++ = in[1], *out++ = in[2];
        read.channels = 3;
    }
    read.stride = static_cast<std::ptrdiff_t>(width) * read.channels;
    read.pixels = pixels;
    read.owner = std::move(owner);
    return read;
}

void prepare_picture_reader() {}

}  // namespace kelvara
