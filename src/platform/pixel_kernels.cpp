/*
 * Works on runs of 32-bit pixels with alpha in the top byte and colours already multiplied by it:
 * laying one run over another, darkening a run, and sampling a picture along a straight line.
 * Blending goes through one function pointer, picked at start-up from the processor's abilities;
 * the vector versions hand their leftover pixels to the narrower ones, and all give the same bytes
 * as the portable arithmetic. Sampling relies on the row spans computed beforehand from the same
 * picture, and writes plain samples that still have to be blended onto a target.
 */
#include "platform/pixel_kernels.h"

#include <algorithm>
#include <cstring>

#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
// The vector code needs GCC or Clang as well as x86-64, because it uses their target attribute and
// processor-detection builtins.
#define KELVARA_X86 1
#include <immintrin.h>
#else
#define KELVARA_X86 0
#endif

namespace kelvara::pixels {
namespace {

// Seven bits keep a weighted sum within a signed 16-bit lane: 255 · 128 = 32640. With eight, 255 ·
// 256 = 65280 would read as negative in _mm_madd_epi16.
constexpr int weight_bits = 7;
constexpr unsigned weight_one = 1u << weight_bits;

// a · b / 255, rounded as the pixel library rounds.
constexpr unsigned mul_un8(unsigned a, unsigned b) {
    // For 200 · 128, t is 25728, and (25728 + 100) >> 8 gives 100, without a division.
    const unsigned t = a * b + 0x80;
    return (t + (t >> 8)) >> 8;
}

constexpr std::uint32_t channel(std::uint32_t p, int shift) {
    return p >> shift & 0xff;
}

// Opacity scales alpha along with the colours, so the source stays premultiplied. A destination
// channel of 200 under a source channel of 64 with alpha 128 becomes 200 · 127 / 255 + 64 = 164.
std::uint32_t over_one(std::uint32_t d, std::uint32_t s, unsigned opacity) {
    if (opacity != 255) {
        std::uint32_t scaled = 0;
        for (const int shift : {0, 8, 16, 24}) scaled |= mul_un8(channel(s, shift), opacity) << shift;
        s = scaled;
    }
    const unsigned inverse = 255 - (s >> 24);
    std::uint32_t out = 0;
    for (const int shift : {0, 8, 16, 24}) {
        const unsigned sum = mul_un8(channel(d, shift), inverse) + channel(s, shift);
        // A source colour larger than its alpha can push the sum past 255; unclamped, it would
        // spill into the next channel.
        out |= (sum > 255 ? 255u : sum) << shift;
    }
    return out;
}

void over_portable(std::uint32_t* dst, const std::uint32_t* src, int n, unsigned opacity) {
    for (int i = 0; i < n; ++i) {
        const std::uint32_t s = src[i];
        // Only a wholly zero pixel may be skipped: one with zero alpha but some colour still adds
        // that colour.
        if (s == 0) continue;
        dst[i] = opacity == 255 && s >> 24 == 0xff ? s : over_one(dst[i], s, opacity);
    }
}

// The pixel at (x, y) of a picture, transparent outside it.
std::uint32_t tap(const PixelPicture& p, std::int64_t x, std::int64_t y) {
    if (x < 0 || y < 0 || x >= p.width || y >= p.height) return 0;
    return p.row(static_cast<int>(y))[x];
}

// Despite their names, top is the left column blended downwards and bottom the right one. Each
// carries a factor of 128, so the final shift drops 14 bits, truncating: 0 and 255 at wx = 64 give
// 127.
std::uint32_t blend_portable(std::uint32_t tl, std::uint32_t tr, std::uint32_t bl, std::uint32_t br,
                             unsigned wx, unsigned wy) {
    std::uint32_t out = 0;
    for (const int shift : {0, 8, 16, 24}) {
        const unsigned top = channel(tl, shift) * (weight_one - wy) + channel(bl, shift) * wy;
        const unsigned bottom = channel(tr, shift) * (weight_one - wy) + channel(br, shift) * wy;
        out |= ((top * (weight_one - wx) + bottom * wx) >> (2 * weight_bits)) << shift;
    }
    return out;
}

#if KELVARA_X86

// x · a / 255 in each 16-bit lane, rounded as mul_un8.
inline __m128i mul_un8_x4(__m128i x, __m128i a) {
    // The largest sum, 255 · 255 + 128 = 65153, still fits an unsigned 16-bit lane.
    const __m128i t = _mm_adds_epu16(_mm_mullo_epi16(x, a), _mm_set1_epi16(0x80));
    // Multiplying by 257 and keeping the high half equals (t + (t >> 8)) >> 8.
    return _mm_mulhi_epu16(t, _mm_set1_epi16(0x0101));
}

// Each pixel's alpha in all four of its 16-bit lanes.
inline __m128i alphas(__m128i x) {
    return _mm_shufflehi_epi16(_mm_shufflelo_epi16(x, 0xff), 0xff);
}

void over_sse2(std::uint32_t* dst, const std::uint32_t* src, int n, unsigned opacity) {
    const __m128i zero = _mm_setzero_si128();
    const __m128i alpha_mask = _mm_set1_epi32(static_cast<int>(0xff000000u));
    const __m128i m = _mm_set1_epi16(static_cast<short>(opacity));
    const __m128i byte_max = _mm_set1_epi16(0xff);
    int i = 0;
    for (; i + 4 <= n; i += 4) {
        __m128i s = _mm_loadu_si128(reinterpret_cast<const __m128i*>(src + i));
        // The shortcuts need all four pixels to agree; mixed groups take the full path, where a
        // zero source pixel leaves its destination unchanged.
        if (_mm_movemask_epi8(_mm_cmpeq_epi32(s, zero)) == 0xffff) continue;
        if (opacity == 255 &&
            _mm_movemask_epi8(_mm_cmpeq_epi32(_mm_and_si128(s, alpha_mask), alpha_mask)) == 0xffff) {
            _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + i), s);
            continue;
        }
        __m128i s_lo = _mm_unpacklo_epi8(s, zero), s_hi = _mm_unpackhi_epi8(s, zero);
        if (opacity != 255) s_lo = mul_un8_x4(s_lo, m), s_hi = mul_un8_x4(s_hi, m);
        const __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i*>(dst + i));
        // For values of 0 to 255, xor with 0xff is 255 minus the value, here the inverse alpha.
        const __m128i d_lo = mul_un8_x4(_mm_unpacklo_epi8(d, zero), _mm_xor_si128(alphas(s_lo), byte_max));
        const __m128i d_hi = mul_un8_x4(_mm_unpackhi_epi8(d, zero), _mm_xor_si128(alphas(s_hi), byte_max));
        // The saturating add does the clamping to 255 that over_one does by hand.
        s = _mm_adds_epu8(_mm_packus_epi16(d_lo, d_hi), _mm_packus_epi16(s_lo, s_hi));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + i), s);
    }
    over_portable(dst + i, src + i, n - i, opacity);
}

// Compiled for AVX2 regardless of the build's flags, so it may run only after the processor check
// in pick_kernels.
[[gnu::target("avx2")]] inline __m256i mul_un8_x8(__m256i x, __m256i a) {
    const __m256i t = _mm256_adds_epu16(_mm256_mullo_epi16(x, a), _mm256_set1_epi16(0x80));
    return _mm256_mulhi_epu16(t, _mm256_set1_epi16(0x0101));
}

[[gnu::target("avx2")]] inline __m256i alphas_x8(__m256i x) {
    return _mm256_shufflehi_epi16(_mm256_shufflelo_epi16(x, 0xff), 0xff);
}

[[gnu::target("avx2")]] void over_avx2(std::uint32_t* dst, const std::uint32_t* src, int n,
                                       unsigned opacity) {
    const __m256i zero = _mm256_setzero_si256();
    const __m256i alpha_mask = _mm256_set1_epi32(static_cast<int>(0xff000000u));
    const __m256i m = _mm256_set1_epi16(static_cast<short>(opacity));
    const __m256i byte_max = _mm256_set1_epi16(0xff);
    int i = 0;
    for (; i + 8 <= n; i += 8) {
        __m256i s = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(src + i));
        if (_mm256_testz_si256(s, s)) continue;
        if (opacity == 255 &&
            _mm256_movemask_epi8(_mm256_cmpeq_epi32(_mm256_and_si256(s, alpha_mask), alpha_mask)) == -1) {
            _mm256_storeu_si256(reinterpret_cast<__m256i*>(dst + i), s);
            continue;
        }
        __m256i s_lo = _mm256_unpacklo_epi8(s, zero), s_hi = _mm256_unpackhi_epi8(s, zero);
        if (opacity != 255) s_lo = mul_un8_x8(s_lo, m), s_hi = mul_un8_x8(s_hi, m);
        const __m256i d = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(dst + i));
        // Unpacking and packing both work within each 128-bit half, so the pixels come back in
        // their original order.
        const __m256i d_lo =
            mul_un8_x8(_mm256_unpacklo_epi8(d, zero), _mm256_xor_si256(alphas_x8(s_lo), byte_max));
        const __m256i d_hi =
            mul_un8_x8(_mm256_unpackhi_epi8(d, zero), _mm256_xor_si256(alphas_x8(s_hi), byte_max));
        s = _mm256_adds_epu8(_mm256_packus_epi16(d_lo, d_hi), _mm256_packus_epi16(s_lo, s_hi));
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(dst + i), s);
    }
    // At most seven pixels remain: SSE2 takes four if it can, and the portable loop the rest.
    over_sse2(dst + i, src + i, n - i, opacity);
}

// The four pixels' blend, in 16-bit lanes: down first, then across, as the pixel library does it.
inline std::uint32_t blend_sse2(__m128i top_pair, __m128i bottom_pair, unsigned wx, unsigned wy) {
    const __m128i zero = _mm_setzero_si128();
    const __m128i down = _mm_add_epi16(
        _mm_mullo_epi16(_mm_unpacklo_epi8(top_pair, zero),
                        _mm_set1_epi16(static_cast<short>(weight_one - wy))),
        _mm_mullo_epi16(_mm_unpacklo_epi8(bottom_pair, zero), _mm_set1_epi16(static_cast<short>(wy))));
    // Left and right lanes of each channel side by side, then each pair weighed and summed.
    const __m128i pairs = _mm_unpacklo_epi16(down, _mm_srli_si128(down, 8));
    // Each 32-bit lane holds a channel's left value low and right value high, matching the two
    // weights packed here.
    const __m128i across =
        _mm_madd_epi16(pairs, _mm_set1_epi32(static_cast<int>((wx << 16) | (weight_one - wx))));
    const __m128i shifted = _mm_srli_epi32(across, 2 * weight_bits);
    const __m128i packed = _mm_packus_epi16(_mm_packs_epi32(shifted, shifted), zero);
    return static_cast<std::uint32_t>(_mm_cvtsi128_si32(packed));
}

#endif

using OverKernel = void (*)(std::uint32_t*, const std::uint32_t*, int, unsigned);

struct Kernels {
    OverKernel over = over_portable;
    const char* name = "portable";
};

Kernels pick_kernels() {
    Kernels k;
#if KELVARA_X86
    // SSE2 is part of every x86-64 processor, so it needs no check.
    k.over = over_sse2, k.name = "sse2";
    __builtin_cpu_init();
    if (__builtin_cpu_supports("avx2")) k.over = over_avx2, k.name = "avx2";
#endif
    return k;
}

// Filled during static initialisation, so over and kernel_set are to be called after that.
const Kernels kernels = pick_kernels();

}  // namespace

void over(std::uint32_t* dst, const std::uint32_t* src, int n, unsigned opacity) {
    if (n <= 0 || opacity == 0) return;
    // The clamp keeps the kernels' 16-bit products from overflowing.
    kernels.over(dst, src, n, opacity > 255 ? 255 : opacity);
}

// Lays black of the given alpha over the run. Opaque pixels stay opaque: at alpha 128, 255 becomes
// 127 + 128, while a colour of 200 drops to 100.
void darken(std::uint32_t* dst, int n, unsigned alpha) {
    if (alpha >= 255) {
        std::fill(dst, dst + std::max(n, 0), 0xff000000u);
        return;
    }
    const unsigned inverse = 255 - alpha;
    for (int i = 0; i < n; ++i) {
        const std::uint32_t d = dst[i];
        std::uint32_t out = 0;
        for (const int shift : {0, 8, 16}) out |= mul_un8(channel(d, shift), inverse) << shift;
        out |= (mul_un8(channel(d, 24), inverse) + alpha) << 24;
        dst[i] = out;
    }
}

// Spans are half-open: a row painted only at 2 and 4 gives {2, 5}, gaps included, and an empty row
// gives {width, width}.
std::vector<RowSpan> painted_spans(const PixelPicture& picture) {
    std::vector<RowSpan> spans(static_cast<std::size_t>(picture.height));
    for (int y = 0; y < picture.height; ++y) {
        const std::uint32_t* row = picture.row(y);
        int first = 0, end = picture.width;
        while (first < end && row[first] == 0) ++first;
        while (end > first && row[end - 1] == 0) --end;
        spans[static_cast<std::size_t>(y)] = {first, end};
    }
    return spans;
}

// Positions and steps are 16.16 fixed point, and spans needs one entry per picture row.
void sample_bilinear(const PixelPicture& picture, const RowSpan* spans, std::int64_t u, std::int64_t v,
                     std::int64_t du, std::int64_t dv, int n, std::uint32_t* out) {
    const std::int64_t last_x = picture.width - 1, last_y = picture.height - 1;
    for (int i = 0; i < n; ++i, u += du, v += dv) {
        // The shift rounds down for negatives too: u = −0x8000 gives x = −1 and wx = 64, halfway
        // into the first column.
        const std::int64_t x = u >> 16, y = v >> 16;
        const auto wx = static_cast<unsigned>(u >> (16 - weight_bits) & (weight_one - 1));
        const auto wy = static_cast<unsigned>(v >> (16 - weight_bits) & (weight_one - 1));
        // Here all four neighbours lie inside the picture, so two adjacent pixels can be loaded at
        // once from each row.
        if (x >= 0 && y >= 0 && x < last_x && y < last_y) {
            // Most of a turned picture's rectangle is its transparent surroundings: told by the
            // spans, without reading the picture's pixels (which lie a row apart in memory).
            const RowSpan above = spans[y], below = spans[y + 1];
            if ((x + 1 < above.first || x >= above.end) && (x + 1 < below.first || x >= below.end)) {
                out[i] = 0;
                continue;
            }
            const std::uint32_t* top = picture.row(static_cast<int>(y)) + x;
            // Relies on rows lying back to back, without padding.
            const std::uint32_t* bottom = top + picture.width;
#if KELVARA_X86
            out[i] = blend_sse2(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(top)),
                                _mm_loadl_epi64(reinterpret_cast<const __m128i*>(bottom)), wx, wy);
#else
            out[i] = blend_portable(top[0], top[1], bottom[0], bottom[1], wx, wy);
#endif
            continue;
        }
        if (x < -1 || y < -1 || x > last_x || y > last_y) {
            out[i] = 0;
            continue;
        }
        // On the border some neighbours are outside and count as transparent, which fades the
        // picture's edges.
        out[i] = blend_portable(tap(picture, x, y), tap(picture, x + 1, y), tap(picture, x, y + 1),
                                tap(picture, x + 1, y + 1), wx, wy);
    }
}

// Names the kernel behind over only; the sampler's variant is fixed at compile time.
const char* kernel_set() {
    return kernels.name;
}

}  // namespace kelvara::pixels
