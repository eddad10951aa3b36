#include "platform/web/web_pictures.h"

#include <emscripten/emscripten.h>

#include <cstdlib>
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
    const std::optional<PictureHeader> read = read_picture_header(std::span(start, bytes.size()));
    if (!read || !picture_size_allowed(read->width, read->height)) return std::nullopt;
    header = *read;
    return bytes;
}

}  // namespace

EM_JS(void, page_start_decoding, (const char* file, const char* bytes, int size), {
    Module.kelvaraPage.startDecoding(UTF8ToString(file), HEAPU8.slice(bytes, bytes + size));
});
// The decoded pixels, straight R, G, B, A, in memory of malloc's that the caller frees; 0 when the
// browser could not decode them.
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
    if (const std::optional<std::string> bytes = picture_bytes(file, header))
        page_start_decoding(file.c_str(), bytes->data(), static_cast<int>(bytes->size()));
}

std::optional<ReadPicture> read_picture_file(const std::string& file) {
    if (!could_be_picture_file(file)) return std::nullopt;
    PictureHeader header{};
    const std::optional<std::string> bytes = picture_bytes(file, header);
    if (!bytes) return std::nullopt;
    int width = 0, height = 0;
    std::uint8_t* pixels =
        page_decoded_picture(file.c_str(), bytes->data(), static_cast<int>(bytes->size()), &width, &height);
    if (!pixels) return std::nullopt;
    std::shared_ptr<std::uint8_t> owner(pixels, [](std::uint8_t* p) { std::free(p); });
    // The decoder's own size is the one that counts; a header that claimed another is no picture.
    if (width != header.width || height != header.height) return std::nullopt;
    ReadPicture read;
    read.width = width;
    read.height = height;
    read.channels = 4;
    read.stride = static_cast<std::ptrdiff_t>(width) * 4;
    read.pixels = pixels;
    read.owner = std::move(owner);
    if (!header.alpha) {
        // A file without an alpha channel of its own: the browser's opaque alpha is dropped, so that
        // its black is transparent as on the desktops.
        auto rgb = std::shared_ptr<std::uint8_t>(static_cast<std::uint8_t*>(std::malloc(
                                                     static_cast<std::size_t>(width) * height * 3)),
                                                 [](std::uint8_t* p) { std::free(p); });
        if (!rgb) return std::nullopt;
        std::uint8_t* out = rgb.get();
        const std::uint8_t* in = pixels;
        for (long long i = 0; i < static_cast<long long>(width) * height; ++i, in += 4)
            *out++ = in[0], *out++ = in[1], *out++ = in[2];
        read.channels = 3;
        read.stride = static_cast<std::ptrdiff_t>(width) * 3;
        read.pixels = rgb.get();
        read.owner = std::move(rgb);
    }
    return read;
}

void prepare_picture_reader() {}

}  // namespace kelvara
