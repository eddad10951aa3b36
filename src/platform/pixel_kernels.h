#pragma once

// The painter's inner loops, on rows of premultiplied 0xAARRGGBB pixels, rounded as Cairo's pixel
// library rounds so that the painter's frames are Cairo's: a product of two 8-bit values is
// (a·b + 128 + ((a·b + 128) >> 8)) >> 8, a bilinear sample weighs its four pixels in 1/128 steps and
// drops the remainder. On x86-64 they run on SSE2, or on AVX2 where the processor has it.

#include <cstdint>
#include <vector>

#include "platform/pixel_picture.h"

namespace kelvara::pixels {

// Cairo's OVER: each src pixel, first taken at opacity / 255, laid over the dst pixel.
void over(std::uint32_t* dst, const std::uint32_t* src, int n, unsigned opacity);

// Black at `alpha` laid over the dst pixels (an opaque picture's transparent parts, drawn translucent).
void darken(std::uint32_t* dst, int n, unsigned alpha);

// Where a row of a picture is painted: pixels first..end − 1 hold all that is not transparent
// (first ≥ end: nothing).
struct RowSpan {
    int first = 0;
    int end = 0;
};
std::vector<RowSpan> painted_spans(const PixelPicture& picture);

// Samples of a picture along a line, for a picture turned and scaled: sample i lies at
// (u + i·du, v + i·dv), 16.16 fixed point, in the picture's pixels with their centres on whole
// numbers. Each is the bilinear blend of the four pixels around it; pixels outside the picture are
// transparent. `spans` (one a row) lets a sample in the transparent surroundings skip the pixels.
void sample_bilinear(const PixelPicture& picture, const RowSpan* spans, std::int64_t u, std::int64_t v,
                     std::int64_t du, std::int64_t dv, int n, std::uint32_t* out);

// Which kernels run: "avx2", "sse2" or "portable".
const char* kernel_set();

}  // namespace kelvara::pixels
