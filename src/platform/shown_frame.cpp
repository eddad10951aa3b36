#include "platform/shown_frame.h"

#include <algorithm>
#include <array>
#include <cstring>

#include "platform/letterbox.h"

namespace kelvara {
namespace {

constexpr int tile = TileMask::tile;
constexpr int tiles_across = (screen_width + tile - 1) / tile;

const TileMask& whole_screen() {
    static const TileMask whole = [] {
        TileMask mask(screen_width, screen_height);
        mask.add_all();
        return mask;
    }();
    return whole;
}

// More parts than this are handed on as the one rectangle around them.
constexpr std::size_t most_parts = 64;

bool same(const std::uint32_t* a, const std::uint32_t* b, int from, int to) {
    return std::memcmp(a + from, b + from, static_cast<std::size_t>(to - from) * sizeof(std::uint32_t)) == 0;
}

// The parts of the screen that differ, looked for only in the squares `within` marks, top to
// bottom: each row of squares gives a rectangle for each run of squares that changed in it, one
// below another in the same columns (a line of text, a picture) are one, and the rest stay apart.
// `above` and `here` are room to work in, kept from frame to frame.
void changed_parts(const std::uint32_t* was, const std::uint8_t* now, int stride, const TileMask& within,
                   std::vector<PixelRect>& parts, std::vector<PixelRect>& above,
                   std::vector<PixelRect>& here) {
    parts.clear();
    // The parts that reached the row of squares above, which one in the same columns here
    // continues, and those that reach this row.
    above.clear();
    int row_top = -1, first_row = -1, last_row = -1;
    std::array<bool, tiles_across> changed{};
    // The runs of squares changed in the row looked at, once it is looked at whole.
    const auto end_row = [&] {
        here.clear();
        for (int t = 0; first_row >= 0 && t < tiles_across; ++t) {
            if (!changed[t]) continue;
            int end = t;
            while (end + 1 < tiles_across && changed[end + 1]) ++end;
            const int left = t * tile, right = std::min((end + 1) * tile, screen_width);
            t = end;
            const auto continued = std::find_if(above.begin(), above.end(), [&](const PixelRect& p) {
                return p.x == left && p.width == right - left;
            });
            if (continued != above.end()) {
                here.push_back({left, continued->y, right - left, last_row + 1 - continued->y});
                above.erase(continued);
            } else {
                here.push_back({left, first_row, right - left, last_row + 1 - first_row});
            }
        }
        parts.insert(parts.end(), above.begin(), above.end());  // ended above this row
        std::swap(above, here);
        changed.fill(false);
        first_row = last_row = -1;
    };
    within.for_each_run([&](const PixelRect& run) {
        if (run.x >= screen_width || run.y >= screen_height) return;  // a mask larger than the screen
        if (run.y != row_top) {
            if (row_top >= 0) {
                end_row();
                if (run.y != row_top + tile) end_row();  // a row with nothing marked between: all end
            }
            row_top = run.y;
        }
        const int x1 = std::min(run.x + run.width, screen_width);
        for (int y = run.y; y < std::min(run.y + run.height, screen_height); ++y) {
            const std::uint32_t* a = was + y * screen_width;
            const auto* b =
                reinterpret_cast<const std::uint32_t*>(now + static_cast<std::ptrdiff_t>(y) * stride);
            if (same(a, b, run.x, x1)) continue;
            first_row = first_row < 0 ? y : std::min(first_row, y);
            last_row = std::max(last_row, y);
            for (int t = run.x / tile; t * tile < x1; ++t)
                if (!changed[t]) changed[t] = !same(a, b, t * tile, std::min((t + 1) * tile, x1));
        }
    });
    if (row_top >= 0) end_row();
    parts.insert(parts.end(), above.begin(), above.end());
    std::sort(parts.begin(), parts.end(),
              [](const PixelRect& a, const PixelRect& b) { return a.y != b.y ? a.y < b.y : a.x < b.x; });
    if (parts.size() > most_parts) {
        int left = screen_width, right = 0, top = screen_height, bottom = 0;
        for (const PixelRect& p : parts) {
            left = std::min(left, p.x), right = std::max(right, p.x + p.width);
            top = std::min(top, p.y), bottom = std::max(bottom, p.y + p.height);
        }
        parts.assign(1, PixelRect{left, top, right - left, bottom - top});
    }
}

}  // namespace

void ShownFrame::resize(int width, int height) {
    width = std::max(width, 0), height = std::max(height, 0);
    if (!picture_.empty() && width == scaler_.width() && height == scaler_.height()) return;
    resize(width, height, nullptr, 0);
}

void ShownFrame::resize(int width, int height, std::uint8_t* pixels, int stride) {
    width = std::max(width, 0), height = std::max(height, 0);
    scaler_.resize(width, height);
    picture_ = PixelPicture();
    last_.clear();
    target_ = nullptr, target_stride_ = 0;
    if (width == 0 || height == 0) return;
    if (pixels && stride >= width * 4) {
        target_ = pixels, target_stride_ = stride;
    } else {
        picture_ = PixelPicture(width, height, true, 0xff000000u);
        target_ = reinterpret_cast<std::uint8_t*>(picture_.pixels.data()), target_stride_ = picture_.stride();
    }
    scaler_.clear(target_, target_stride_);
}

const std::vector<PixelRect>& ShownFrame::update(const PixelPicture& back_buffer) {
    return update(back_buffer, whole_screen());
}

const std::vector<PixelRect>& ShownFrame::update(const PixelPicture& back_buffer, const TileMask& changed) {
    if (back_buffer.width != screen_width || back_buffer.height != screen_height) {
        parts_.clear();
        return parts_;
    }
    return update(reinterpret_cast<const std::uint8_t*>(back_buffer.pixels.data()), back_buffer.stride(),
                  changed);
}

const std::vector<PixelRect>& ShownFrame::update(const std::uint8_t* now, int stride) {
    return update(now, stride, whole_screen());
}

const std::vector<PixelRect>& ShownFrame::update(const std::uint8_t* now, int stride,
                                                 const TileMask& changed) {
    parts_.clear();
    if (!target_ || !now || stride < screen_width * 4) return parts_;

    if (last_.empty()) {
        last_.resize(static_cast<std::size_t>(screen_width) * screen_height);
        screen_parts_.assign(1, PixelRect{0, 0, screen_width, screen_height});
    } else {
        changed_parts(last_.data(), now, stride, changed, screen_parts_, parts_above_, parts_here_);
    }
    for (const PixelRect& r : screen_parts_) {
        // Outside the parts that changed the frame is as it was.
        for (int y = r.y; y < r.y + r.height; ++y)
            std::memcpy(last_.data() + y * screen_width + r.x,
                        now + static_cast<std::ptrdiff_t>(y) * stride + r.x * 4,
                        static_cast<std::size_t>(r.width) * sizeof(std::uint32_t));
        const PixelRect part = scaler_.scale(now, stride, target_, target_stride_, r.y, r.y + r.height - 1,
                                             r.x, r.x + r.width - 1);
        if (!part.empty()) parts_.push_back(part);
    }
    return parts_;
}

}  // namespace kelvara
