#pragma once

// The picture the window shows: the 800 × 750 back buffer scaled on our side into a picture of the
// window's own size, so that the window system only ever copies pixels 1:1. Only what changed since
// the frame last shown is scaled again and handed on; a frame like the last one costs a comparison
// and nothing else.

#include <cstdint>
#include <vector>

#include "platform/frame_scaler.h"
#include "platform/pixel_picture.h"
#include "platform/tile_mask.h"

namespace kelvara {

class ShownFrame {
  public:
    // The window's picture area in device pixels. A new size lays everything out anew: the next
    // update scales the whole frame.
    void resize(int width, int height);
    // The same, the picture kept in memory the window system lends (rows `stride` bytes apart,
    // kept by the caller until the next resize), so that it reads each frame where it is scaled.
    // picture() is then empty.
    void resize(int width, int height, std::uint8_t* pixels, int stride);
    int width() const { return scaler_.width(); }
    int height() const { return scaler_.height(); }

    // Takes the back buffer's frame: 800 × 750 pixels, rows `stride` bytes apart, which differs from
    // the frame taken before only in the squares `changed` marks (anywhere when not told). Returns
    // the window rectangles that differ from what was shown before, top to bottom: none when the
    // frame is the same as the last one, and several small ones where it changed along a slant or in
    // places apart (a rod is a string of small rectangles along it, not the box around it), so the
    // window system copies little more than what changed. They stay valid until the next update or
    // resize.
    const std::vector<PixelRect>& update(const std::uint8_t* frame, int stride);
    const std::vector<PixelRect>& update(const std::uint8_t* frame, int stride, const TileMask& changed);
    const std::vector<PixelRect>& update(const PixelPicture& frame);
    const std::vector<PixelRect>& update(const PixelPicture& frame, const TileMask& changed);

    // The window-sized picture, opaque (empty before the first resize to a non-empty size, or when
    // it is kept in lent memory). Its rows are width · 4 bytes apart, as Cairo lays out an RGB24
    // picture of that width.
    const PixelPicture& picture() const { return picture_; }

  private:
    FrameScaler scaler_;
    PixelPicture picture_;
    std::uint8_t* target_ = nullptr;  // where the picture is: picture_'s pixels, or lent memory
    int target_stride_ = 0;
    std::vector<std::uint32_t> last_;      // the frame last taken, 800 × 750 pixels; empty: none yet
    std::vector<PixelRect> screen_parts_;  // the screen's parts that changed, at the last update
    std::vector<PixelRect> parts_;         // and the window's, handed on
    std::vector<PixelRect> parts_above_, parts_here_;  // room for finding the screen's parts
};

}  // namespace kelvara
