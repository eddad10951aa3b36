#pragma once

// The 800 × 750 screen scaled on our side into a picture of the window's own size, so that the window
// system only copies pixels 1:1. Pixels are Cairo's RGB24/ARGB32 layout: 32-bit native-endian
// 0xAARRGGBB, rows `stride` bytes apart; the four channels are filtered alike, so either format works.
//
// The picture sits where Letterbox::fit puts it, black around it. Inside it every window pixel is the
// bilinear sample of the screen at its centre, on the sampling grid Cairo's bilinear filter uses (the
// point (x + 0.5 − offset) / scale − 0.5, weights in 1/128 steps); at scale 1 it is a plain copy. At
// the picture's border the screen's edge pixels are repeated outwards, where Cairo fades them half
// into the black: the picture ends in whole, undimmed pixels.

#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "platform/letterbox.h"
#include "platform/tile_mask.h"

namespace kelvara {

class FrameScaler {
public:
    FrameScaler();
    ~FrameScaler();
    FrameScaler(FrameScaler&&) noexcept;
    FrameScaler& operator=(FrameScaler&&) noexcept;

    // Lays out a window of width × height (either may be 0: then nothing is drawn).
    void resize(int width, int height);
    int width() const { return width_; }
    int height() const { return height_; }
    // The window pixels that show the screen; everything else is bar.
    PixelRect picture() const;

    // Paints the bars black (0xFF000000), or the whole window when no picture fits in it. A window
    // picture needs this once after each resize: scale() never writes outside picture().
    void clear(std::uint8_t* dst, int dst_stride) const;

    // Scales screen rows first_row..last_row and columns first_col..last_col (inclusive; clipped to
    // the screen) of src (800 × 750, src_stride bytes a row) into dst, a window-sized picture. Returns
    // the window rectangle that may have changed: every window pixel whose filter reads any of those
    // screen pixels, and nothing else is written. Big pictures are scaled by two threads, the caller's
    // and one the scaler keeps; it returns when both are done. Not for use from two threads at once.
    PixelRect scale(const std::uint8_t* src, int src_stride, std::uint8_t* dst, int dst_stride, int first_row,
                    int last_row, int first_col = 0, int last_col = screen_width - 1);

private:
    // The taps of the window's columns or rows: window pixel first + i samples between screen pixels
    // index[i] and index[i] + 1, weight[i] / 128 of the way (never past the screen's last pixel).
    struct Axis {
        int first = 0, end = 0;  // window pixels first..end − 1 show the picture
        bool copy = false;       // scale 1: window pixel first + i is screen pixel i
        std::vector<std::uint16_t> index;
        std::vector<std::uint8_t> weight;
    };
    static Axis lay_out(int window, int screen, double scale, double offset);
    // The window pixels first..end − 1 whose taps read any of screen pixels from..to.
    static std::pair<int, int> reach(const Axis& axis, int from, int to);

    struct Lane;
    class Helper;
    struct Job;

    bool start_helper();
    void scale_in_two(const Job& job, int y_begin, int y_end);
    // Screen row `pixels` scaled across into out, for window columns first + from..first + to − 1.
    static void scale_across(const std::uint8_t* pixels, const std::uint32_t* offset,
                             const std::uint8_t* byte_weight, int n, Lane& lane, std::uint32_t* out);
    static void double_across(const std::uint8_t* pixels, Lane& lane, int from, int to, std::uint32_t* out);
    void run(Lane& lane, const Job& job, int y_begin, int y_end) const noexcept;

    int width_ = 0, height_ = 0;
    Axis across_, down_;
    bool across_doubles_ = false;  // the picture exactly twice as wide as the screen, on whole pixels
    std::vector<std::uint32_t> byte_offsets_;  // across_.index in bytes
    std::vector<std::uint8_t> byte_weights_;   // across_.weight, once for each byte of a pixel
    std::unique_ptr<Lane> lanes_[2];           // each thread's rows; the second only for big pictures
    std::unique_ptr<Helper> helper_;
    int alone_for_ = 0;  // big pictures still to scale without the helper, which was slow of late
};

}  // namespace kelvara
