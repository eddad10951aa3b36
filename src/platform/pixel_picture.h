#pragma once

// The painter's picture format: rows of 32-bit premultiplied 0xAARRGGBB pixels in native byte order,
// the layout Cairo calls ARGB32 (and RGB24, whose top byte it ignores), so the back buffer goes to
// the frame scaler and to the window as it is.

#include <cstddef>
#include <cstdint>
#include <vector>

namespace kelvara {

struct PixelPicture {
    PixelPicture() = default;
    // A picture of width × height, every pixel `fill`; empty when either side is not positive.
    PixelPicture(int width_, int height_, bool opaque_, std::uint32_t fill = 0)
        : width(width_ > 0 && height_ > 0 ? width_ : 0),
          height(width_ > 0 && height_ > 0 ? height_ : 0),
          opaque(opaque_),
          pixels(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), fill) {}

    int width = 0;
    int height = 0;
    // Every pixel's alpha is 0xFF: the picture is drawn by copying its rows, not by blending them.
    bool opaque = false;
    std::vector<std::uint32_t> pixels;  // row y starts at y · width

    bool empty() const { return pixels.empty(); }
    std::uint32_t* row(int y) { return pixels.data() + static_cast<std::ptrdiff_t>(y) * width; }
    const std::uint32_t* row(int y) const { return pixels.data() + static_cast<std::ptrdiff_t>(y) * width; }
    // Bytes from one row to the next.
    int stride() const { return width * 4; }
};

}  // namespace kelvara
