/*
 * Keeps the marks as bits, each row of squares starting on a fresh 64-bit word, so marking and
 * merging are ORs of words. any_ turns true only when a bit is set, so an empty mask is known
 * without a scan.
 */
#include "platform/tile_mask.h"

#include <algorithm>

namespace kelvara {

// Sizes round up so a partial square at the edge counts: 750 pixels down give 47 rows.
TileMask::TileMask(int width, int height)
    : width_(std::max(width, 0)),
      height_(std::max(height, 0)),
      across_((width_ + tile - 1) / tile),
      down_((height_ + tile - 1) / tile),
      words_((across_ + 63) / 64),
      bits_(static_cast<std::size_t>(down_) * static_cast<std::size_t>(words_), 0) {}

void TileMask::add(long long x0, long long y0, long long x1, long long y1) {
    x0 = std::max(x0, 0LL), y0 = std::max(y0, 0LL);
    x1 = std::min<long long>(x1, width_), y1 = std::min<long long>(y1, height_);
    if (x0 >= x1 || y0 >= y1) return;
    const int first = static_cast<int>(x0 / tile), last = static_cast<int>((x1 - 1) / tile);
    for (int row = static_cast<int>(y0 / tile); row <= static_cast<int>((y1 - 1) / tile); ++row) {
        std::uint64_t* words = bits_.data() + static_cast<std::ptrdiff_t>(row) * words_;
        for (int w = first / 64; w <= last / 64; ++w) {
            const int from = std::max(first, w * 64) - w * 64, to = std::min(last, w * 64 + 63) - w * 64;
            // A shift by 64 would be undefined, so bit 63 is handled apart. Pixels 20 to 39 touch
            // squares 1 and 2: 0b111 without 0b1 leaves 0b110.
            const std::uint64_t upto = to == 63 ? ~std::uint64_t{0} : (std::uint64_t{1} << (to + 1)) - 1;
            words[w] |= upto & ~((std::uint64_t{1} << from) - 1);
        }
    }
    any_ = true;
}

void TileMask::add(const TileMask& other) {
    if (!other.any_) return;
    // Word layouts may differ between sizes, so bits can't be matched.
    if (other.width_ != width_ || other.height_ != height_) {
        add_all();
        return;
    }
    for (std::size_t i = 0; i < bits_.size(); ++i) bits_[i] |= other.bits_[i];
    any_ = true;
}

void TileMask::add_all() {
    add(0, 0, width_, height_);
}

void TileMask::clear() {
    std::fill(bits_.begin(), bits_.end(), 0);
    any_ = false;
}

bool TileMask::marked(int x, int y) const {
    // Needed before dividing: −5 / 16 is 0, a real square.
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return false;
    return bit(y / tile, x / tile);
}

}  // namespace kelvara
