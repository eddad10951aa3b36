#include "painter.h"

#include <array>
#include <cstdint>
#include <fstream>

// The digit strip and one fishing spot are BMP files, as the game expects. We write the plain
// 24-bit Windows form ourselves: a file header, a BITMAPINFOHEADER and bottom-up rows padded to
// four bytes. No alpha: the game treats pure black as the transparent colour of such pictures.

namespace kelvara::art {

namespace {

void put16(std::vector<unsigned char>& b, std::uint32_t v) {
    b.push_back(static_cast<unsigned char>(v & 0xff));
    b.push_back(static_cast<unsigned char>((v >> 8) & 0xff));
}
void put32(std::vector<unsigned char>& b, std::uint32_t v) {
    put16(b, v & 0xffff);
    put16(b, v >> 16);
}

}  // namespace

bool write_bmp(const Surface& surface, const std::string& path) {
    cairo_surface_flush(surface.get());
    const int width = surface_width(surface);
    const int height = surface_height(surface);
    const int stride = cairo_image_surface_get_stride(surface.get());
    const unsigned char* data = cairo_image_surface_get_data(surface.get());

    const std::uint32_t row_bytes = (static_cast<std::uint32_t>(width) * 3 + 3) & ~3u;
    const std::uint32_t pixel_bytes = row_bytes * static_cast<std::uint32_t>(height);
    constexpr std::uint32_t header_bytes = 14 + 40;

    std::vector<unsigned char> file;
    file.reserve(header_bytes + pixel_bytes);
    file.push_back('B');
    file.push_back('M');
    put32(file, header_bytes + pixel_bytes);
    put32(file, 0);
    put32(file, header_bytes);
    put32(file, 40);
    put32(file, static_cast<std::uint32_t>(width));
    put32(file, static_cast<std::uint32_t>(height));  // positive: rows stored bottom-up
    put16(file, 1);
    put16(file, 24);
    put32(file, 0);  // no compression
    put32(file, pixel_bytes);
    put32(file, 2835);  // 72 dpi
    put32(file, 2835);
    put32(file, 0);
    put32(file, 0);

    for (int y = height - 1; y >= 0; --y) {
        const auto* row = reinterpret_cast<const std::uint32_t*>(data + static_cast<std::ptrdiff_t>(y) * stride);
        std::uint32_t written = 0;
        for (int x = 0; x < width; ++x) {
            // The surface is premultiplied; a BMP has no alpha, so what was painted over nothing
            // stays dark, which is what we want for the digit strip's black background.
            const std::uint32_t p = row[x];
            file.push_back(static_cast<unsigned char>(p & 0xff));
            file.push_back(static_cast<unsigned char>((p >> 8) & 0xff));
            file.push_back(static_cast<unsigned char>((p >> 16) & 0xff));
            written += 3;
        }
        for (; written < row_bytes; ++written) file.push_back(0);
    }

    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(file.data()), static_cast<std::streamsize>(file.size()));
    return static_cast<bool>(out);
}

}  // namespace kelvara::art
