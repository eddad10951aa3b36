#pragma once

// The picture the window shows: the 800 × 750 back buffer scaled on our side into a picture of the
// window's own size, so that the window system only ever copies pixels 1:1. Only what changed since
// the frame last shown is scaled again and handed on; a frame like the last one costs a comparison
// and nothing else.

#include <cstdint>
#include <vector>

#include "platform/frame_scaler.h"
#include "platform/pixel_picture.h"

namespace kelvara {

class ShownFrame {
  public:
    // The window's picture area in device pixels. A new size lays everything out anew: the next
    // update scales the whole frame.
    void resize(int width, int height);
    int width() const { return scaler_.width(); }
    int height() const { return scaler_.height(); }

    // Takes the back buffer's frame: 800 × 750 pixels, rows `stride` bytes apart, which differs from
    // the frame taken before only inside `changed` (the whole screen when not told). The window
    // rectangle that differs from what was shown before (empty when the frame is the same as the
    // last one).
    PixelRect update(const std::uint8_t* frame, int stride, PixelRect changed = whole_screen);
    PixelRect update(const PixelPicture& frame, PixelRect changed = whole_screen);
    static constexpr PixelRect whole_screen{0, 0, screen_width, screen_height};

    // The window-sized picture, opaque (empty before the first resize to a non-empty size). Its
    // rows are width · 4 bytes apart, as Cairo lays out an RGB24 picture of that width.
    const PixelPicture& picture() const { return picture_; }

  private:
    FrameScaler scaler_;
    PixelPicture picture_;
    std::vector<std::uint32_t> last_;  // the frame last taken, 800 × 750 pixels; empty: none yet
};

}  // namespace kelvara
