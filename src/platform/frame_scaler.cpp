#include "platform/frame_scaler.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <condition_variable>
#include <cstring>
#include <functional>
#include <mutex>
#include <system_error>
#include <thread>

namespace kelvara {
namespace {

// Sample points on a 1/128 pixel grid, as Cairo's bilinear filter puts them.
constexpr int weight_bits = 7;
constexpr unsigned weight_one = 1u << weight_bits;

// Pictures with at least this many pixels to scale are split between two threads: below it, waking
// the second one costs about what it saves.
constexpr long long two_thread_pixels = 150000;
constexpr int frames_alone_after_a_slow_helper = 30;

// The blends below work on bytes, all four channels alike: a + (b − a) · w / 128, rounded, for w in
// 0..128, computed as ((a << 7) + 64 + (b − a) · w) >> 7. That sum lies in 0..32704, so it can be
// computed modulo 2^16 and the compiler blends many bytes with a few vector instructions. The loops
// go in blocks of 32 bytes with nothing to check at run time inside, so that it does so even at -O2.
// On x86-64 they are compiled twice, for SSE2 and for AVX2 (twice the bytes an instruction), and
// the processor's is picked when the program loads. Windows programs have no loader that picks
// (no ifunc); there they stay SSE2. Nor does a ThreadSanitizer build: the loader runs the picking
// before the checker has started, and the program dies as it loads.
#if defined(__has_feature)
#if __has_feature(thread_sanitizer)
#define KELVARA_THREAD_SANITIZER 1
#endif
#endif
#if defined(__SANITIZE_THREAD__)
#define KELVARA_THREAD_SANITIZER 1
#endif
#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__)) && !defined(_WIN32) && \
    !defined(KELVARA_THREAD_SANITIZER)
#define KELVARA_VECTOR_CLONES [[gnu::target_clones("avx2", "default")]]
#else
#define KELVARA_VECTOR_CLONES
#endif

std::uint8_t toward(int base, int difference, unsigned w) {
    return static_cast<std::uint8_t>(static_cast<std::uint16_t>(base + difference * static_cast<int>(w)) >>
                                     weight_bits);
}

// Two screen pixels blended with a weight for each byte.
KELVARA_VECTOR_CLONES void blend_bytes(const std::uint8_t* __restrict a, const std::uint8_t* __restrict b,
                                       const std::uint8_t* __restrict w, std::uint8_t* __restrict out,
                                       std::size_t n) {
    std::size_t k = 0;
    for (; k + 32 <= n; k += 32)
        for (std::size_t j = k; j < k + 32; ++j)
            out[j] = toward((a[j] << weight_bits) + weight_one / 2, b[j] - a[j], w[j]);
    for (; k < n; ++k) out[k] = toward((a[k] << weight_bits) + weight_one / 2, b[k] - a[k], w[k]);
}

// Up to three window rows that lie between the same two rows scaled across, made in one pass over
// them: the larger the picture, the more window rows share two, and the fewer loads and unpackings
// each row costs.
template <int count>
[[gnu::always_inline]] inline void blend_rows(const std::uint8_t* __restrict above,
                                              const std::uint8_t* __restrict below, std::size_t n,
                                              std::uint8_t* __restrict out0, std::uint8_t* __restrict out1,
                                              std::uint8_t* __restrict out2, const unsigned* w) {
    const unsigned w0 = w[0], w1 = count > 1 ? w[1] : 0, w2 = count > 2 ? w[2] : 0;
    std::size_t k = 0;
    for (; k + 32 <= n; k += 32)
        for (std::size_t j = k; j < k + 32; ++j) {
            const int base = (above[j] << weight_bits) + weight_one / 2, difference = below[j] - above[j];
            out0[j] = toward(base, difference, w0);
            if constexpr (count > 1) out1[j] = toward(base, difference, w1);
            if constexpr (count > 2) out2[j] = toward(base, difference, w2);
        }
    for (; k < n; ++k) {
        const int base = (above[k] << weight_bits) + weight_one / 2, difference = below[k] - above[k];
        out0[k] = toward(base, difference, w0);
        if constexpr (count > 1) out1[k] = toward(base, difference, w1);
        if constexpr (count > 2) out2[k] = toward(base, difference, w2);
    }
}

KELVARA_VECTOR_CLONES void blend_rows(int count, const std::uint8_t* above, const std::uint8_t* below,
                                      std::size_t n, std::uint8_t* const* out, const unsigned* w) {
    if (count == 1) blend_rows<1>(above, below, n, out[0], nullptr, nullptr, w);
    if (count == 2) blend_rows<2>(above, below, n, out[0], out[1], nullptr, w);
    if (count == 3) blend_rows<3>(above, below, n, out[0], out[1], out[2], w);
}

// The two screen pixels each sample point lies between, from a screen row: left[i] at byte
// offset[i] of the row and right[i] after it. Four at a time, as the loop costs about what a pixel does.
void fetch_neighbours(const std::uint8_t* __restrict pixels, const std::uint32_t* __restrict offset,
                      std::uint32_t* __restrict left, std::uint32_t* __restrict right, int n) {
    const auto fetch = [=](int i) {
        const std::uint8_t* pair = pixels + offset[i];
        std::memcpy(left + i, pair, 4);
        std::memcpy(right + i, pair + 4, 4);
    };
    int i = 0;
    for (; i + 4 <= n; i += 4) fetch(i), fetch(i + 1), fetch(i + 2), fetch(i + 3);
    for (; i < n; ++i) fetch(i);
}

// out[2k] = a[k], out[2k + 1] = b[k].
void interleave(const std::uint32_t* __restrict a, const std::uint32_t* __restrict b,
                std::uint32_t* __restrict out, int n) {
    for (int k = 0; k < n; ++k) {
        const std::uint64_t pair = a[k] | std::uint64_t{b[k]} << 32;
        std::memcpy(out + 2 * k, &pair, 8);
    }
}

// Whether an axis shows each screen pixel as two window pixels, a quarter and three quarters of the
// way from its neighbours (a picture exactly twice the screen's size, on whole window pixels).
bool doubles(const std::vector<std::uint16_t>& index, const std::vector<std::uint8_t>& weight, int screen) {
    if (index.size() != static_cast<std::size_t>(screen) * 2) return false;
    for (std::size_t i = 0; i < index.size(); ++i) {
        const bool first = i == 0, last = i + 1 == index.size();
        const int expected_index = first ? 0 : last ? screen - 2 : static_cast<int>((i - 1) / 2);
        const unsigned expected_weight = first   ? 0
                                         : last  ? weight_one
                                         : i % 2 ? weight_one / 4
                                                 : weight_one * 3 / 4;
        if (index[i] != expected_index || weight[i] != expected_weight) return false;
    }
    return true;
}

const std::uint8_t* bytes_of(const std::uint32_t* pixels) {
    return reinterpret_cast<const std::uint8_t*>(pixels);
}

}  // namespace

// One thread's working memory: the left and right neighbours of each sample point of a screen row,
// and the last two screen rows scaled across.
struct FrameScaler::Lane {
    std::vector<std::uint32_t> left, right;
    std::vector<std::uint32_t> rows[2];
    int row_of[2] = {-1, -1};

    // Room for rows `width` pixels wide, made beforehand so that scaling never allocates (nor
    // throws while the helper is at work on the caller's job).
    void fit(int width) {
        for (auto* row : {&left, &right, &rows[0], &rows[1]}) row->resize(static_cast<std::size_t>(width));
    }
};

// What one scale() call scales: the window columns x_begin..x_end − 1 of the rows each thread is given.
struct FrameScaler::Job {
    const std::uint8_t* src;
    int src_stride;
    std::uint8_t* dst;
    int dst_stride;
    int x_begin, x_end;
};

// The second thread. It sleeps between frames; scale() offers it a share of a big picture and works
// on the rest meanwhile. Both take rows from one counter, so when the helper wakes late (the other
// core is busy) the caller simply does more, and takes the offer back if it has not been started.
class FrameScaler::Helper {
  public:
    Helper() : thread_([this] { serve(); }) {}
    ~Helper() {
        {
            std::lock_guard lock(mutex_);
            state_ = State::quitting;
        }
        wake_.notify_one();
        thread_.join();
    }
    Helper(const Helper&) = delete;
    Helper& operator=(const Helper&) = delete;

    void offer(std::function<void()> job) {
        {
            std::lock_guard lock(mutex_);
            job_ = std::move(job);
            state_ = State::offered;
        }
        wake_.notify_one();
    }

    // Once this returns, the helper is not running the job offered and never will. Whether it
    // began it.
    bool take_back_or_wait() {
        std::unique_lock lock(mutex_);
        if (state_ == State::offered) {
            state_ = State::idle;
            return false;
        }
        done_.wait(lock, [this] { return state_ == State::idle; });
        return true;
    }

  private:
    enum class State { idle, offered, running, quitting };

    void serve() {
        std::unique_lock lock(mutex_);
        for (;;) {
            wake_.wait(lock, [this] { return state_ == State::offered || state_ == State::quitting; });
            if (state_ == State::quitting) return;
            state_ = State::running;
            lock.unlock();
            job_();  // nobody touches job_ while it runs: offer() comes only after take_back_or_wait()
            lock.lock();
            state_ = State::idle;
            done_.notify_one();
        }
    }

    std::mutex mutex_;
    std::condition_variable wake_, done_;
    std::function<void()> job_;
    State state_ = State::idle;
    std::thread thread_;  // last, so that it starts when everything it uses is there
};

FrameScaler::FrameScaler() : lanes_{std::make_unique<Lane>(), nullptr} {}
FrameScaler::~FrameScaler() = default;
FrameScaler::FrameScaler(FrameScaler&&) noexcept = default;
FrameScaler& FrameScaler::operator=(FrameScaler&&) noexcept = default;

FrameScaler::Axis FrameScaler::lay_out(int window, int screen, double scale, double offset) {
    Axis axis;
    if (window <= 0) return axis;
    // The window pixels whose centres lie on the picture (a centre exactly on its edge counts out on
    // the left and top, in on the right and bottom: at scale 1 that is where Cairo's nearest pixel
    // put the screen).
    axis.first = std::clamp(static_cast<int>(std::floor(offset + 0.5)), 0, window);
    axis.end = std::clamp(static_cast<int>(std::floor(offset + screen * scale + 0.5)), axis.first, window);
    axis.copy = scale == 1.0;
    const int n = axis.end - axis.first;
    axis.index.resize(static_cast<std::size_t>(n));
    axis.weight.resize(static_cast<std::size_t>(n));
    // The sample points step along in 16.16 fixed point, exact at the picture's middle, as pixman
    // steps through the transformation Cairo gives it: the points drift a little towards the sides
    // (at 4K by about 1/128 of a screen pixel), just as they did, so the picture is Cairo's to within
    // rounding.
    const auto step = std::llround(65536 / scale);
    const double centre = offset + screen * scale / 2;
    const auto start =
        std::llround((screen / 2.0 - 0.5) * 65536 + (axis.first + 0.5 - centre) * static_cast<double>(step));
    for (int i = 0; i < n; ++i) {
        int index = i, weight = 0;
        if (!axis.copy) {
            const long long u = start + i * step;
            if (u <= 0) {
                index = 0;
            } else if (u >= (screen - 1) * 65536ll) {
                index = screen - 2, weight = static_cast<int>(weight_one);
            } else {
                index = static_cast<int>(u >> 16);
                weight = static_cast<int>(u >> (16 - weight_bits) & (weight_one - 1));
            }
        }
        axis.index[static_cast<std::size_t>(i)] = static_cast<std::uint16_t>(index);
        axis.weight[static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(weight);
    }
    return axis;
}

std::pair<int, int> FrameScaler::reach(const Axis& axis, int from, int to) {
    // A tap reads index, and index + 1 unless its weight is 0; both only grow along the axis, so the
    // taps that read from..to are one run.
    const auto first_where = [&](auto holds) {
        int low = 0, high = axis.end - axis.first;
        while (low < high) {
            const int middle = (low + high) / 2;
            if (holds(static_cast<std::size_t>(middle)))
                high = middle;
            else
                low = middle + 1;
        }
        return low;
    };
    const int begin =
        first_where([&](std::size_t i) { return axis.index[i] + (axis.weight[i] > 0) >= from; });
    const int end = first_where([&](std::size_t i) { return axis.index[i] > to; });
    return {axis.first + begin, axis.first + std::max(begin, end)};
}

void FrameScaler::resize(int width, int height) {
    width_ = std::max(width, 0), height_ = std::max(height, 0);
    const Letterbox box = Letterbox::fit(width_, height_);
    const bool any = width_ > 0 && height_ > 0;
    across_ = lay_out(any ? width_ : 0, screen_width, box.scale, box.offset_x);
    down_ = lay_out(any ? height_ : 0, screen_height, box.scale, box.offset_y);
    across_doubles_ = doubles(across_.index, across_.weight, screen_width);
    byte_offsets_.assign(across_.index.begin(), across_.index.end());
    for (auto& offset : byte_offsets_) offset *= 4;
    byte_weights_.resize(across_.weight.size() * 4);
    for (std::size_t i = 0; i < across_.weight.size(); ++i)
        std::fill_n(byte_weights_.begin() + static_cast<std::ptrdiff_t>(i * 4), 4, across_.weight[i]);
    if (!lanes_[0]) lanes_[0] = std::make_unique<Lane>();  // moved from
    for (auto& lane : lanes_)
        if (lane) lane->fit(across_.end - across_.first);
}

PixelRect FrameScaler::picture() const {
    return {across_.first, down_.first, across_.end - across_.first, down_.end - down_.first};
}

void FrameScaler::clear(std::uint8_t* dst, int dst_stride) const {
    if (!dst || width_ <= 0 || height_ <= 0) return;
    const std::vector<std::uint32_t> black(static_cast<std::size_t>(width_), 0xFF000000u);
    const PixelRect p = picture();
    const auto paint = [&](std::uint8_t* row, int from, int to) {
        if (to > from) std::memcpy(row + from * 4, black.data(), static_cast<std::size_t>(to - from) * 4);
    };
    for (int y = 0; y < height_; ++y) {
        std::uint8_t* row = dst + static_cast<std::ptrdiff_t>(y) * dst_stride;
        if (p.empty() || y < p.y || y >= p.y + p.height) {
            paint(row, 0, width_);
        } else {
            paint(row, 0, p.x);
            paint(row, p.x + p.width, width_);
        }
    }
}

PixelRect FrameScaler::scale(const std::uint8_t* src, int src_stride, std::uint8_t* dst, int dst_stride,
                             int first_row, int last_row, int first_col, int last_col) {
    first_row = std::max(first_row, 0), last_row = std::min(last_row, screen_height - 1);
    first_col = std::max(first_col, 0), last_col = std::min(last_col, screen_width - 1);
    if (!src || !dst || first_row > last_row || first_col > last_col || picture().empty() || !lanes_[0])
        return {};
    const auto rows = reach(down_, first_row, last_row);
    const auto columns = reach(across_, first_col, last_col);
    const int y_begin = rows.first, y_end = rows.second, x_begin = columns.first, x_end = columns.second;
    if (y_begin == y_end || x_begin == x_end) return {};

    const Job job{src, src_stride, dst, dst_stride, x_begin, x_end};
    const long long pixels = static_cast<long long>(x_end - x_begin) * (y_end - y_begin);
    const bool big = pixels >= two_thread_pixels && !down_.copy;
    if (big && alone_for_ == 0 && start_helper()) {
        scale_in_two(job, y_begin, y_end);
    } else {
        if (big && alone_for_ > 0) --alone_for_;
        run(*lanes_[0], job, y_begin, y_end);
    }
    return {x_begin, y_begin, x_end - x_begin, y_end - y_begin};
}

void FrameScaler::scale_in_two(const Job& job, int y_begin, int y_end) {
    // Bands of window rows, a dozen or so: each starts by scaling its first two screen rows
    // across, which is little beside the band, and a helper that starts late leaves the caller
    // at most one band to wait for.
    const int band = std::max(16, (y_end - y_begin + 11) / 12);
    std::atomic<int> next{y_begin};
    const auto work = [&](Lane& lane) {
        for (int y = next.fetch_add(band); y < y_end; y = next.fetch_add(band))
            run(lane, job, y, std::min(y + band, y_end));
    };
    using Clock = std::chrono::steady_clock;
    const auto start = Clock::now();
    helper_->offer([&] { work(*lanes_[1]); });
    work(*lanes_[0]);
    const auto done = Clock::now();
    const bool helped = helper_->take_back_or_wait();
    // When the other core is busy, the helper wakes too late to do anything, or is put aside
    // half-way through a band and keeps the caller waiting: then the next frames are scaled
    // by the caller alone, which costs less than the wait, and the helper is tried again after.
    if (!helped || Clock::now() - done > (done - start) / 4) alone_for_ = frames_alone_after_a_slow_helper;
}

bool FrameScaler::start_helper() {
    if (helper_) return true;
#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
    // A page served without cross-origin isolation has no threads: one does it all.
    return false;
#endif
    try {
        lanes_[1] = std::make_unique<Lane>();
        lanes_[1]->fit(across_.end - across_.first);
        helper_ = std::make_unique<Helper>();
    } catch (const std::system_error&) {
        // No second thread to be had: one does it all.
    }
    return helper_ != nullptr;
}

void FrameScaler::scale_across(const std::uint8_t* pixels, const std::uint32_t* offset,
                               const std::uint8_t* byte_weight, int n, Lane& lane, std::uint32_t* out) {
    fetch_neighbours(pixels, offset, lane.left.data(), lane.right.data(), n);
    blend_bytes(bytes_of(lane.left.data()), bytes_of(lane.right.data()), byte_weight,
                reinterpret_cast<std::uint8_t*>(out), static_cast<std::size_t>(n) * 4);
}

void FrameScaler::double_across(const std::uint8_t* pixels, Lane& lane, int from, int to,
                                std::uint32_t* out) {
    // Window pixel 2k + 1 lies a quarter of the way from screen pixel k to k + 1, and 2k + 2 three
    // quarters; the first and last show the screen's first and last pixels. Every pair of
    // neighbours blended both ways at once, then the two interleaved.
    const int last = 2 * screen_width - 1;
    const int first_pair = (std::max(from, 1) - 1) / 2;
    const int pairs = (std::min(to - 1, last - 1) - 1) / 2 - first_pair + 1;
    std::uint32_t* quarter = lane.left.data();
    std::uint32_t* three_quarters = lane.right.data();
    if (pairs > 0) {
        const unsigned weights[] = {weight_one / 4, weight_one * 3 / 4};
        std::uint8_t* const out_bytes[] = {reinterpret_cast<std::uint8_t*>(quarter),
                                           reinterpret_cast<std::uint8_t*>(three_quarters)};
        const std::uint8_t* pair = pixels + first_pair * 4;
        blend_rows(2, pair, pair + 4, static_cast<std::size_t>(pairs) * 4, out_bytes, weights);
    }
    out -= from;  // out[i] for window column first + i from here on
    int i = from;
    if (i == 0) std::memcpy(out + i++, pixels, 4);
    const int middle_end = std::min(to, last);
    if (i < middle_end && i % 2 == 0) out[i] = three_quarters[(i - 1) / 2 - first_pair], ++i;
    const int k0 = (i - 1) / 2 - first_pair, whole_pairs = (middle_end - i) / 2;
    interleave(quarter + k0, three_quarters + k0, out + i, whole_pairs);
    i += 2 * whole_pairs;
    if (i < middle_end) out[i] = quarter[(i - 1) / 2 - first_pair], ++i;
    if (i < to) std::memcpy(out + i, pixels + (screen_width - 1) * 4, 4);
}

void FrameScaler::run(Lane& lane, const Job& job, int y_begin, int y_end) const noexcept {
    const int n = job.x_end - job.x_begin;
    const auto row_bytes = static_cast<std::size_t>(n) * 4;
    const auto dst_row = [&](int y) {
        return job.dst + static_cast<std::ptrdiff_t>(y) * job.dst_stride + job.x_begin * 4;
    };
    const auto src_row = [&](int j) { return job.src + static_cast<std::ptrdiff_t>(j) * job.src_stride; };

    if (down_.copy) {
        for (int y = y_begin; y < y_end; ++y)
            std::memcpy(dst_row(y), src_row(y - down_.first) + (job.x_begin - across_.first) * 4, row_bytes);
        return;
    }

    // The taps of the columns scaled.
    const std::uint32_t* offset = byte_offsets_.data() + (job.x_begin - across_.first);
    const std::uint8_t* byte_weight = byte_weights_.data() + (job.x_begin - across_.first) * 4;
    lane.row_of[0] = lane.row_of[1] = -1;

    // Screen row j scaled across: one of the two kept, or made in place of the lower one. Rows are
    // asked for top to bottom, each window row's upper one first, so the lower is never needed again.
    const auto scaled = [&](int j) -> const std::uint32_t* {
        for (int s = 0; s < 2; ++s)
            if (lane.row_of[s] == j) return lane.rows[s].data();
        const int s = lane.row_of[0] < lane.row_of[1] ? 0 : 1;
        const std::uint8_t* pixels = src_row(j);
        std::uint32_t* out = lane.rows[s].data();
        if (across_doubles_)
            double_across(pixels, lane, job.x_begin - across_.first, job.x_end - across_.first, out);
        else
            scale_across(pixels, offset, byte_weight, n, lane, out);
        lane.row_of[s] = j;
        return out;
    };

    for (int y = y_begin; y < y_end;) {
        const auto t = static_cast<std::size_t>(y - down_.first);
        const int j = down_.index[t];
        const unsigned w = down_.weight[t];
        if (w == 0 || w == weight_one) {
            std::memcpy(dst_row(y), scaled(w == 0 ? j : j + 1), row_bytes);
            ++y;
            continue;
        }
        // This window row and those after it that blend the same two rows.
        unsigned weights[3] = {w, 0, 0};
        int count = 1;
        while (count < 3 && y + count < y_end && down_.index[t + count] == j &&
               down_.weight[t + count] != 0 && down_.weight[t + count] != weight_one)
            weights[count] = down_.weight[t + count], ++count;
        const std::uint8_t* above = bytes_of(scaled(j));
        const std::uint8_t* below = bytes_of(scaled(j + 1));
        std::uint8_t* const out[] = {dst_row(y), dst_row(y + std::min(count - 1, 1)), dst_row(y + count - 1)};
        blend_rows(count, above, below, row_bytes, out, weights);
        y += count;
    }
}

}  // namespace kelvara
