#pragma once

// Where a picture was touched, kept as the squares of a grid fixed to the picture: 16 × 16 pixels
// each, marked or not. Marking is a few bit operations whatever the size of what was drawn, a
// slanting rod marks the squares along it rather than the box around it, and the marks of a frame's
// many drawings add up without growing. The window compares, scales and shows only the marked
// squares; the painter restores only them when a frame opens as the last one did.

#include <cstdint>
#include <vector>

namespace kelvara {

// A rectangle of pixels: x..x + width − 1 by y..y + height − 1.
struct PixelRect {
    int x = 0, y = 0, width = 0, height = 0;
    bool empty() const { return width <= 0 || height <= 0; }
};

class TileMask {
  public:
    static constexpr int tile = 16;

    TileMask() = default;
    // Nothing marked, over a picture of width × height pixels.
    TileMask(int width, int height);
    int width() const { return width_; }
    int height() const { return height_; }

    // Marks every square that pixels x0..x1 − 1 by y0..y1 − 1 touch, clipped to the picture.
    void add(long long x0, long long y0, long long x1, long long y1);
    void add(const PixelRect& r) {
        add(r.x, r.y, static_cast<long long>(r.x) + r.width, static_cast<long long>(r.y) + r.height);
    }
    // Marks what `other` marks; a mask of another size marks everything.
    void add(const TileMask& other);
    void add_all();
    void clear();
    bool empty() const { return !any_; }
    // Whether the square holding pixel (x, y) is marked.
    bool marked(int x, int y) const;

    // Calls f(PixelRect) for each run of marked squares along each row of squares, top to bottom
    // and left to right, clipped to the picture.
    template <class F>
    void for_each_run(F&& f) const {
        if (!any_) return;
        for (int row = 0; row < down_; ++row) {
            const int y = row * tile, h = (y + tile <= height_ ? tile : height_ - y);
            for (int t = 0; t < across_; ++t) {
                if (!bit(row, t)) continue;
                int end = t + 1;
                while (end < across_ && bit(row, end)) ++end;
                const int x = t * tile, right = end * tile < width_ ? end * tile : width_;
                f(PixelRect{x, y, right - x, h});
                t = end;
            }
        }
    }

  private:
    bool bit(int row, int t) const {
        return (bits_[static_cast<std::size_t>(row * words_ + t / 64)] >> (t % 64)) & 1u;
    }

    int width_ = 0, height_ = 0;
    int across_ = 0, down_ = 0, words_ = 0;  // squares across and down; 64-bit words a row
    std::vector<std::uint64_t> bits_;
    bool any_ = false;
};

}  // namespace kelvara
