#include "platform/shown_frame.h"

#include <algorithm>
#include <cstring>

#include "platform/letterbox.h"

namespace kelvara {
namespace {

// The band of the screen that differs between two frames: rows first_row..last_row, columns
// first_col..last_col; first_row −1 when the frames are the same.
struct ScreenBand {
    int first_row = -1, last_row = -1;
    int first_col = 0, last_col = screen_width - 1;
};

// Rows are compared a block of pixels at a time (memcmp runs on vectors) before pixel by pixel.
constexpr int compared_block = 16;

// The first pixel of from..to − 1 where two rows differ; `to` when none does.
int first_difference(const std::uint32_t* a, const std::uint32_t* b, int from, int to) {
    int x = from;
    while (x + compared_block <= to && std::memcmp(a + x, b + x, compared_block * sizeof(std::uint32_t)) == 0)
        x += compared_block;
    while (x < to && a[x] == b[x]) ++x;
    return x;
}

// The last pixel of after + 1..to where two rows differ; `after` when none does.
int last_difference(const std::uint32_t* a, const std::uint32_t* b, int after, int to) {
    int x = to;
    while (x - compared_block >= after && std::memcmp(a + x - compared_block + 1, b + x - compared_block + 1,
                                                      compared_block * sizeof(std::uint32_t)) == 0)
        x -= compared_block;
    while (x > after && a[x] == b[x]) --x;
    return x;
}

// Only the rectangle `within` is looked at: nothing differs outside it.
ScreenBand changed_band(const std::uint32_t* was, const std::uint8_t* now, int stride,
                        const PixelRect& within) {
    const int x0 = std::clamp(within.x, 0, screen_width),
              x1 = std::clamp(within.x + within.width, x0, screen_width);
    const int y0 = std::clamp(within.y, 0, screen_height),
              y1 = std::clamp(within.y + within.height, y0, screen_height);
    ScreenBand band;
    if (x0 == x1 || y0 == y1) return band;
    const auto row_of = [&](int y) { return reinterpret_cast<const std::uint32_t*>(now + y * stride); };
    const auto row_differs = [&](int y) {
        return std::memcmp(was + y * screen_width + x0, row_of(y) + x0,
                           static_cast<std::size_t>(x1 - x0) * 4) != 0;
    };
    int first = y0;
    while (first < y1 && !row_differs(first)) ++first;
    if (first == y1) return band;
    int last = y1 - 1;
    while (last > first && !row_differs(last)) --last;
    band.first_row = first, band.last_row = last;

    // The columns: the leftmost and rightmost pixel that differs in any changed row.
    int left = x1, right = x0 - 1;
    for (int y = first; y <= last; ++y) {
        const std::uint32_t* a = was + y * screen_width;
        const std::uint32_t* b = row_of(y);
        const int x = first_difference(a, b, x0, left);
        left = std::min(left, x);
        if (x == x1) continue;  // this row is the same
        right = std::max(right, last_difference(a, b, right, x1 - 1));
    }
    band.first_col = left, band.last_col = right;
    return band;
}

}  // namespace

void ShownFrame::resize(int width, int height) {
    width = std::max(width, 0), height = std::max(height, 0);
    if (!picture_.empty() && width == scaler_.width() && height == scaler_.height()) return;
    scaler_.resize(width, height);
    picture_ = PixelPicture();
    last_.clear();
    if (width == 0 || height == 0) return;
    picture_ = PixelPicture(width, height, true, 0xff000000u);
    scaler_.clear(reinterpret_cast<std::uint8_t*>(picture_.pixels.data()), picture_.stride());
}

PixelRect ShownFrame::update(const PixelPicture& back_buffer, PixelRect changed) {
    if (back_buffer.width != screen_width || back_buffer.height != screen_height) return {};
    return update(reinterpret_cast<const std::uint8_t*>(back_buffer.pixels.data()), back_buffer.stride(),
                  changed);
}

PixelRect ShownFrame::update(const std::uint8_t* now, int stride, PixelRect changed) {
    if (picture_.empty() || !now || stride < screen_width * 4) return {};

    ScreenBand band;
    if (last_.empty()) {
        last_.resize(static_cast<std::size_t>(screen_width) * screen_height);
        band.first_row = 0, band.last_row = screen_height - 1;
    } else {
        band = changed_band(last_.data(), now, stride, changed);
        if (band.first_row < 0) return {};
    }
    // Outside the changed columns these rows are as they were.
    const auto columns = static_cast<std::size_t>(band.last_col - band.first_col + 1);
    for (int y = band.first_row; y <= band.last_row; ++y)
        std::memcpy(last_.data() + y * screen_width + band.first_col,
                    now + static_cast<std::ptrdiff_t>(y) * stride + band.first_col * 4,
                    columns * sizeof(std::uint32_t));

    return scaler_.scale(now, stride, reinterpret_cast<std::uint8_t*>(picture_.pixels.data()),
                         picture_.stride(), band.first_row, band.last_row, band.first_col, band.last_col);
}

}  // namespace kelvara
