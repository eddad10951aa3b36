#pragma once

// The screen and the windows of the frame scaler's tests: pictures in buffers of exactly their size,
// the screen's test frame, and the scaler's whole window drawn into them.

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "platform/frame_scaler.h"
#include "platform/screen.h"
#include "support/test_frames.h"

namespace kelvara::testing {

// A picture in a buffer of exactly its size (no padding after the last row), so that the sanitizers
// catch a read or write past either end.
struct Pixels {
    int width = 0, height = 0;
    std::vector<std::uint32_t> data;

    Pixels(int w, int h, std::uint32_t fill)
        : width(w), height(h), data(static_cast<std::size_t>(w) * h, fill) {}
    std::uint8_t* bytes() { return reinterpret_cast<std::uint8_t*>(data.data()); }
    int stride() const { return width * 4; }
    std::uint32_t at(int x, int y) const { return data[static_cast<std::size_t>(y) * width + x]; }
};

inline constexpr std::uint32_t edge_colour = 0xFF2080C0;  // the screen's outermost two pixels all round
inline constexpr std::uint32_t never_drawn = 0x12345678;  // what the window holds before the scaler draws

// Gradients, hard edges, one-pixel lines and a one-pixel checkerboard: what bilinear filtering gets
// wrong shows in one of them.
inline Pixels test_screen() {
    Pixels screen(screen_width, screen_height, 0);
    paint_busy_screen(screen.data.data());
    for (int y = 500; y < 560; ++y)
        for (int x = 500; x < 560; ++x)
            screen.data[static_cast<std::size_t>(y) * screen_width + x] =
                (x + y) % 2 ? 0xFFFFFFFF : 0xFF000000;

    for (int y = 0; y < screen_height; ++y)
        for (int x = 0; x < screen_width; ++x)
            if (std::min({x, y, screen_width - 1 - x, screen_height - 1 - y}) < 2)
                screen.data[static_cast<std::size_t>(y) * screen_width + x] = edge_colour;
    return screen;
}

// The whole window as the scaler draws it, into `window` (of the scaler's size).
inline void draw_whole(FrameScaler& scaler, Pixels& screen, Pixels& window) {
    std::fill(window.data.begin(), window.data.end(), never_drawn);
    scaler.clear(window.bytes(), window.stride());
    scaler.scale(screen.bytes(), screen.stride(), window.bytes(), window.stride(), 0, screen_height - 1);
}

inline Pixels scaled_window(FrameScaler& scaler, Pixels& screen) {
    Pixels window(scaler.width(), scaler.height(), never_drawn);
    draw_whole(scaler, screen, window);
    return window;
}

inline int channel_difference(std::uint32_t a, std::uint32_t b) {
    int most = 0;
    for (int shift = 0; shift < 24; shift += 8)
        most = std::max(most,
                        std::abs(static_cast<int>(a >> shift & 0xFF) - static_cast<int>(b >> shift & 0xFF)));
    return most;
}

inline bool inside(const PixelRect& r, int x, int y) {
    return x >= r.x && x < r.x + r.width && y >= r.y && y < r.y + r.height;
}

inline bool contains(const PixelRect& outer, const PixelRect& r) {
    return r.x >= outer.x && r.y >= outer.y && r.x + r.width <= outer.x + outer.width &&
           r.y + r.height <= outer.y + outer.height;
}

struct Size {
    int width, height;
};
}  // namespace kelvara::testing
