#include "platform/pixel_canvas.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <functional>
#include <limits>
#include <thread>

#include "platform/pixel_kernels.h"
#include "platform/profile_file.h"

namespace kelvara {
namespace {

constexpr std::size_t max_text_bytes = 2047;
constexpr std::size_t text_pictures_kept = 256;
// And at most this many of their pixels (32 MB), however long the lines.
constexpr std::size_t text_pixels_kept = 8u << 20;
// Draws a frame's opening holds at most; one that goes on is drawn as it comes.
constexpr std::size_t max_opening_draws = 8;

// Each halved copy keeps this many pixels of the level it is made from around the kept part, so
// the smoothing filter's fringe past the painted pixels is kept too.
constexpr int reduction_margin = 4;

// Sample positions are 16.16 fixed point, as Cairo's pixel library steps them; a placement whose
// inverse does not fit (a picture shrunk to far less than a pixel) shows nothing.
constexpr double fixed_one = 65536.0;
constexpr double largest_step = 32767.0;

bool is_whole(double v) {
    return v == std::floor(v);
}

// Rows and columns of a target that a rectangle covers, clipped to it; empty when it misses.
struct Span {
    int begin = 0, end = 0;
    bool empty() const { return end <= begin; }
};
Span clip(long long from, long long length, int size) {
    const long long begin = std::clamp<long long>(from, 0, size);
    const long long end = std::clamp<long long>(from + std::max<long long>(length, 0), 0, size);
    return {static_cast<int>(begin), static_cast<int>(end)};
}

// The X (continuous, along a row) where lo < a·X + b < hi, widened by a pixel each way.
Span solve_row(double a, double b, double lo, double hi, Span within) {
    if (a == 0.0) return b > lo - 1 && b < hi + 1 ? within : Span{};
    double from = (lo - b) / a, to = (hi - b) / a;
    if (from > to) std::swap(from, to);
    from = std::max(from - 1, static_cast<double>(within.begin));
    to = std::min(to + 1, static_cast<double>(within.end));
    if (!(from < to)) return {};
    return {static_cast<int>(std::floor(from)), static_cast<int>(std::ceil(to))};
}

std::uint32_t channel_sum_quarter(const std::uint32_t (&taps)[4]) {
    std::uint32_t out = 0;
    for (const int shift : {0, 8, 16, 24}) {
        unsigned sum = 0;
        for (const std::uint32_t t : taps) sum += t >> shift & 0xff;
        out |= (sum / 4) << shift;
    }
    return out;
}

}  // namespace

PixelCanvas::Affine PixelCanvas::Affine::operator*(const Affine& then) const {
    Affine r;
    r.xx = xx * then.xx + xy * then.yx;
    r.yx = yx * then.xx + yy * then.yx;
    r.xy = xx * then.xy + xy * then.yy;
    r.yy = yx * then.xy + yy * then.yy;
    r.x0 = xx * then.x0 + xy * then.y0 + x0;
    r.y0 = yx * then.x0 + yy * then.y0 + y0;
    return r;
}

bool PixelCanvas::Affine::invert(Affine& inverse) const {
    const double det = xx * yy - xy * yx;
    if (det == 0.0 || !std::isfinite(det)) return false;
    inverse.xx = yy / det;
    inverse.xy = -xy / det;
    inverse.yx = -yx / det;
    inverse.yy = xx / det;
    inverse.x0 = -(inverse.xx * x0 + inverse.xy * y0);
    inverse.y0 = -(inverse.yx * x0 + inverse.yy * y0);
    return std::isfinite(inverse.xx) && std::isfinite(inverse.xy) && std::isfinite(inverse.yx) &&
           std::isfinite(inverse.yy) && std::isfinite(inverse.x0) && std::isfinite(inverse.y0);
}

void PixelCanvas::Affine::apply(double& x, double& y) const {
    const double tx = xx * x + xy * y + x0;
    y = yx * x + yy * y + y0;
    x = tx;
}

std::size_t PixelCanvas::TextKeyHash::operator()(const TextKey& key) const {
    std::size_t h = std::hash<std::string>()(key.text);
    for (const std::size_t part :
         {std::hash<std::string>()(key.style.face), std::size_t(key.style.size),
          std::size_t(key.style.weight), std::size_t(key.style.smooth), std::size_t(key.colour)})
        h = h * 1000003u ^ part;
    return h;
}

PixelCanvas::PixelCanvas(int width, int height, std::unique_ptr<TextRasteriser> text)
    : back_buffer_(width, height, true, 0xff000000u),
      off_kept_(back_buffer_.width, back_buffer_.height),
      changed_(back_buffer_.width, back_buffer_.height),
      taken_(back_buffer_.width, back_buffer_.height),
      rasteriser_(text ? std::move(text) : make_text_rasteriser()) {
    text_style_.face = face_for("");
    text_style_.weight = 400;
}

PixelCanvas::~PixelCanvas() = default;

const PixelCanvas::Picture* PixelCanvas::picture(ImageHandle image) const {
    if (image < 1 || static_cast<std::size_t>(image) > pictures_.size()) return nullptr;
    const Picture& p = pictures_[static_cast<std::size_t>(image) - 1];
    return p.kept.pixels.empty() ? nullptr : &p;
}

void PixelCanvas::note_drawn(long long x0, long long y0, long long x1, long long y1) {
    if (target_ != kelvara::back_buffer) return;
    changed_.add(x0, y0, x1, y1);
    off_kept_.add(x0, y0, x1, y1);
}

const TileMask& PixelCanvas::take_changes() {
    settle_opening();
    std::swap(taken_, changed_);  // no new mask a frame
    changed_.clear();
    return taken_;
}

PixelPicture& PixelCanvas::target() {
    if (target_ != kelvara::back_buffer && picture(target_))
        return pictures_[static_cast<std::size_t>(target_) - 1].kept.pixels;
    return back_buffer_;
}

ImageHandle PixelCanvas::add_image(PixelPicture pixels) {
    if (pixels.empty()) return no_image;
    Picture p;
    p.width = pixels.width;
    p.height = pixels.height;
    p.kept.pixels = std::move(pixels);
    pictures_.push_back(std::move(p));
    return static_cast<ImageHandle>(pictures_.size());
}

// A decoded picture is never drawn into (unless a caller makes it a draw target), so it is kept
// cropped to its painted part: drawing then touches only the pixels that show.
ImageHandle PixelCanvas::add_decoded(DecodedPicture decoded) {
    if (!decoded.decoded()) return no_image;
    const ImageHandle image = add_image(std::move(decoded.kept));
    if (image == no_image) return no_image;
    Picture& p = pictures_.back();
    p.width = decoded.width;
    p.height = decoded.height;
    p.kept.x = decoded.x;
    p.kept.y = decoded.y;
    return image;
}

void PixelCanvas::uncrop(Picture& p) {
    const PixelPicture& kept = p.kept.pixels;
    if (p.kept.x == 0 && p.kept.y == 0 && kept.width == p.width && kept.height == p.height) return;
    PixelPicture whole(p.width, p.height, false);
    for (int y = 0; y < kept.height; ++y)
        std::memcpy(whole.row(p.kept.y + y) + p.kept.x, kept.row(y),
                    static_cast<std::size_t>(kept.width) * 4);
    p.kept = {std::move(whole), 0, 0, {}};
    p.reductions.clear();
}

void PixelCanvas::decode_ahead(std::vector<std::string> files) {
    const unsigned cores = std::max(1u, std::thread::hardware_concurrency());
    decode_ahead(std::move(files), cores - 1, {});
}

void PixelCanvas::decode_ahead(std::vector<std::string> files, unsigned workers, PictureDecoder decode) {
    ahead_.reset();
    ahead_ = std::make_unique<DecodeAhead>(std::move(files), workers, std::move(decode));
}

ImageHandle PixelCanvas::load_image(const std::string& file) {
    if (ahead_) {
        std::optional<DecodedPicture> decoded = ahead_->take(file);
        if (ahead_->all_taken()) ahead_.reset();
        if (decoded) return add_decoded(std::move(*decoded));
    }
    return add_decoded(decode_picture(file));
}

int PixelCanvas::load_image_strip(const std::string& file, int count, int across, int down, int cell_w,
                                  int cell_h, ImageHandle* out) {
    std::fill(out, out + std::max(count, 0), no_image);
    std::vector<DecodedPicture> cells = decode_strip(file, count, across, down, cell_w, cell_h);
    if (cells.empty()) return -1;
    for (int i = 0; i < count; ++i) out[i] = add_decoded(std::move(cells[static_cast<std::size_t>(i)]));
    return 0;
}

ImageHandle PixelCanvas::make_screen(int width, int height) {
    if (!picture_size_allowed(width, height)) return no_image;
    return add_image(PixelPicture(width, height, false));
}

void PixelCanvas::set_draw_target(ImageHandle target) {
    settle_opening();
    if (target == kelvara::back_buffer || !picture(target)) {
        target_ = kelvara::back_buffer;
        return;
    }
    // A picture drawn into may be one the kept opening shows.
    if (std::any_of(kept_opening_.begin(), kept_opening_.end(),
                    [&](const OpeningDraw& d) { return d.image == target; })) {
        kept_frame_ = PixelPicture();
        back_holds_kept_ = false;
    }
    Picture& drawn = pictures_[static_cast<std::size_t>(target) - 1];
    uncrop(drawn);
    drawn.reductions.clear();  // they would show the picture as it was
    drawn.kept.spans.clear();
    target_ = target;
}

int PixelCanvas::delete_image(ImageHandle image) {
    if (!picture(image)) return -1;
    settle_opening();
    if (target_ == image) set_draw_target(kelvara::back_buffer);
    pictures_[static_cast<std::size_t>(image) - 1] = Picture{};  // handles are never reused
    return 0;
}

int PixelCanvas::image_size(ImageHandle image, int& width, int& height) const {
    const Picture* p = picture(image);
    width = p ? p->width : 0;
    height = p ? p->height : 0;
    return p ? 0 : -1;
}

ImageHandle PixelCanvas::sub_image(int x, int y, int width, int height, ImageHandle src) {
    const Picture* p = picture(src);
    if (!p || width <= 0 || height <= 0 || x < 0 || y < 0 || x + width > p->width || y + height > p->height)
        return no_image;
    const Part& kept = p->kept;
    const int kw = kept.pixels.width, kh = kept.pixels.height;
    // A rectangle inside an opaque kept part stays opaque; anywhere else it may show transparency.
    const bool inside = x >= kept.x && y >= kept.y && x + width <= kept.x + kw && y + height <= kept.y + kh;
    PixelPicture part(width, height, inside && kept.pixels.opaque);
    const Span columns = clip(kept.x - x, kw, width);
    for (int row = 0; row < height; ++row) {
        const int ky = y + row - kept.y;
        if (ky < 0 || ky >= kh || columns.empty()) continue;
        std::memcpy(part.row(row) + columns.begin, kept.pixels.row(ky) + (x + columns.begin - kept.x),
                    static_cast<std::size_t>(columns.end - columns.begin) * 4);
    }
    return add_image(std::move(part));
}

PixelCanvas::Part PixelCanvas::halve(const Part& level, int level_width, int level_height) {
    // The halved copy of the whole level, cut to the kept part with a margin, starting on an even
    // pixel so that it halves on the whole picture's pixel grid. Each pixel is the plain mean of the
    // four it covers, the remainder dropped, as Cairo's filter halves a picture.
    const PixelPicture& from = level.pixels;
    int x0 = std::max(0, level.x - reduction_margin), y0 = std::max(0, level.y - reduction_margin);
    x0 -= x0 % 2, y0 -= y0 % 2;
    const int x1 = std::min(level_width, level.x + from.width + reduction_margin);
    const int y1 = std::min(level_height, level.y + from.height + reduction_margin);
    Part half{PixelPicture((x1 - x0 + 1) / 2, (y1 - y0 + 1) / 2, false), x0 / 2, y0 / 2, {}};
    const auto tap = [&](int x, int y) -> std::uint32_t {
        x -= level.x, y -= level.y;
        return x < 0 || y < 0 || x >= from.width || y >= from.height ? 0 : from.row(y)[x];
    };
    bool opaque = true;
    for (int j = 0; j < half.pixels.height; ++j) {
        std::uint32_t* out = half.pixels.row(j);
        const int y = y0 + 2 * j;
        for (int i = 0; i < half.pixels.width; ++i) {
            const int x = x0 + 2 * i;
            const std::uint32_t taps[4] = {tap(x, y), tap(x + 1, y), tap(x, y + 1), tap(x + 1, y + 1)};
            out[i] = channel_sum_quarter(taps);
            opaque = opaque && out[i] >> 24 == 0xff;
        }
    }
    half.pixels.opaque = opaque;
    return half;
}

const PixelCanvas::Part& PixelCanvas::reduction_for(const Picture& p, double scale, int& levels) {
    levels = 0;
    const Part* level = &p.kept;
    // The picture's own size at each level decides how far it is halved, whatever part is kept.
    int w = p.width, h = p.height;
    for (std::size_t k = 0; std::fabs(scale) * (1 << levels) * 2 <= 1.2; ++k) {
        if (w < 4 || h < 4) break;
        if (k == p.reductions.size()) p.reductions.push_back(halve(*level, w, h));
        level = &p.reductions[k];
        w = (w + 1) / 2, h = (h + 1) / 2;
        ++levels;
    }
    return *level;
}

void PixelCanvas::draw_exact(const Part& part, long long rect_x, long long rect_y, int w, int h,
                             int transparent) {
    PixelPicture& dst = target();
    if (!transparent) {
        note_drawn(rect_x, rect_y, rect_x + w, rect_y + h);
        // Opaque: the picture's whole rectangle, its transparent parts black.
        const Span columns = clip(rect_x, w, dst.width), rows = clip(rect_y, h, dst.height);
        if (!columns.empty())
            for (int y = rows.begin; y < rows.end; ++y)
                pixels::darken(dst.row(y) + columns.begin, columns.end - columns.begin, opacity_);
    }
    const PixelPicture& src = part.pixels;
    const long long left = rect_x + part.x, top = rect_y + part.y;
    const Span columns = clip(left, src.width, dst.width), rows = clip(top, src.height, dst.height);
    if (columns.empty()) return;
    if (src.opaque && opacity_ == 255) {
        note_drawn(columns.begin, rows.begin, columns.end, rows.end);
        for (int y = rows.begin; y < rows.end; ++y)
            std::memcpy(dst.row(y) + columns.begin,
                        src.row(static_cast<int>(y - top)) + (columns.begin - left),
                        static_cast<std::size_t>(columns.end - columns.begin) * 4);
        return;
    }
    // Laid over only where each row is painted: a transparent pixel leaves the frame as it is, and
    // a picture that is mostly its transparent surroundings (a rod across a large rectangle) marks
    // only the squares it paints.
    if (part.spans.size() != static_cast<std::size_t>(src.height) || &src == &dst)
        part.spans = pixels::painted_spans(src);
    for (int y = rows.begin; y < rows.end; ++y) {
        const pixels::RowSpan painted = part.spans[static_cast<std::size_t>(y - top)];
        const long long from = std::max<long long>(columns.begin, left + painted.first);
        const long long to = std::min<long long>(columns.end, left + painted.end);
        if (from >= to) continue;
        note_drawn(from, y, to, y + 1);
        pixels::over(dst.row(y) + from, src.row(static_cast<int>(y - top)) + (from - left),
                     static_cast<int>(to - from), opacity_);
    }
}

void PixelCanvas::fill_placed_rectangle(const Affine& place, const Affine& inverse, double x0, double y0,
                                        double x1, double y1) {
    // The rectangle's edges smoothed as Cairo smooths a filled shape: the share of each pixel inside
    // it, here from 16 points of the pixel.
    PixelPicture& dst = target();
    double left = INFINITY, right = -INFINITY, top = INFINITY, bottom = -INFINITY;
    for (const auto& [cx, cy] : {std::pair{x0, y0}, {x1, y0}, {x0, y1}, {x1, y1}}) {
        double x = cx, y = cy;
        place.apply(x, y);
        left = std::min(left, x), right = std::max(right, x), top = std::min(top, y),
        bottom = std::max(bottom, y);
    }
    const Span columns = clip(static_cast<long long>(std::floor(std::max(left, -1.0))),
                              static_cast<long long>(std::ceil(std::min(right, 1e7))) -
                                  static_cast<long long>(std::floor(std::max(left, -1.0))) + 1,
                              dst.width);
    const Span rows = clip(static_cast<long long>(std::floor(std::max(top, -1.0))),
                           static_cast<long long>(std::ceil(std::min(bottom, 1e7))) -
                               static_cast<long long>(std::floor(std::max(top, -1.0))) + 1,
                           dst.height);
    note_drawn(columns.begin, rows.begin, columns.end, rows.end);
    for (int y = rows.begin; y < rows.end; ++y)
        for (int x = columns.begin; x < columns.end; ++x) {
            int inside = 0;
            for (int j = 0; j < 4; ++j)
                for (int i = 0; i < 4; ++i) {
                    double u = x + (i + 0.5) / 4, v = y + (j + 0.5) / 4;
                    inverse.apply(u, v);
                    inside += u >= x0 && u < x1 && v >= y0 && v < y1;
                }
            if (inside == 0) continue;
            const unsigned coverage = (static_cast<unsigned>(inside) * 255 + 8) / 16;
            const unsigned alpha = (coverage * opacity_ + 0x80 + ((coverage * opacity_ + 0x80) >> 8)) >> 8;
            pixels::darken(dst.row(y) + x, 1, alpha);
        }
}

void PixelCanvas::draw_placed(const Part& part, const Affine& place, int rect_x, int rect_y, int w, int h,
                              int transparent) {
    Affine inverse;
    if (!place.invert(inverse)) return;
    if (std::fabs(inverse.xx) > largest_step || std::fabs(inverse.xy) > largest_step ||
        std::fabs(inverse.yx) > largest_step || std::fabs(inverse.yy) > largest_step)
        return;
    if (!transparent) fill_placed_rectangle(place, inverse, rect_x, rect_y, rect_x + w, rect_y + h);

    PixelPicture& dst = target();
    const PixelPicture& src = part.pixels;
    if (part.spans.size() != static_cast<std::size_t>(src.height) || &src == &dst)
        part.spans = pixels::painted_spans(src);
    // The target pixels the part's pixels can reach: its corners placed, a pixel more for the filter.
    double left = INFINITY, right = -INFINITY, top = INFINITY, bottom = -INFINITY;
    for (const auto& [cx, cy] : {std::pair{0, 0}, {src.width, 0}, {0, src.height}, {src.width, src.height}}) {
        double x = cx, y = cy;
        place.apply(x, y);
        left = std::min(left, x), right = std::max(right, x), top = std::min(top, y),
        bottom = std::max(bottom, y);
    }
    if (!(right > -2 && left < dst.width + 2 && bottom > -2 && top < dst.height + 2)) return;
    const Span columns{static_cast<int>(std::max(0.0, std::floor(left) - 1)),
                       static_cast<int>(std::min<double>(dst.width, std::ceil(right) + 1))};
    const Span rows{static_cast<int>(std::max(0.0, std::floor(top) - 1)),
                    static_cast<int>(std::min<double>(dst.height, std::ceil(bottom) + 1))};
    if (columns.empty() || rows.empty()) return;

    // The inverse in 16.16 fixed point, as Cairo hands it to its pixel library: each entry rounded,
    // and the translation chosen so that the rounded matrix maps the middle of the drawn area where
    // the exact one does. Samples then step along a row by the rounded entries.
    const auto fixed = [](double v) { return static_cast<std::int64_t>(std::nearbyint(v * fixed_one)); };
    const std::int64_t a = fixed(inverse.xx), b = fixed(inverse.xy), c = fixed(inverse.yx),
                       d = fixed(inverse.yy);
    const double exact_x = (columns.begin + columns.end) / 2.0, exact_y = (rows.begin + rows.end) / 2.0;
    double mid_u = exact_x, mid_v = exact_y;
    inverse.apply(mid_u, mid_v);
    const auto translation = [&](double mid, std::int64_t along, std::int64_t down) {
        return static_cast<std::int64_t>(std::nearbyint(
            mid * fixed_one - static_cast<double>(along) * exact_x - static_cast<double>(down) * exact_y));
    };
    const std::int64_t e = translation(mid_u, a, b), f = translation(mid_v, c, d);
    const auto centre = [](int i) { return std::int64_t{i} * 65536 + 32768; };

    row_.resize(static_cast<std::size_t>(columns.end - columns.begin));
    for (int y = rows.begin; y < rows.end; ++y) {
        // Where along this row the samples can touch the picture.
        const double cy = y + 0.5;
        const double u_base = inverse.xy * cy + inverse.x0 - 0.5, v_base = inverse.yy * cy + inverse.y0 - 0.5;
        Span span = solve_row(inverse.xx, u_base + inverse.xx * 0.5, -1, src.width, columns);
        span = solve_row(inverse.yx, v_base + inverse.yx * 0.5, -1, src.height, span);
        if (span.empty()) continue;
        // Only where the picture can reach along each row: a turned picture's empty corners are
        // not marked as drawn.
        note_drawn(span.begin, y, span.end, y + 1);
        // The sample for target pixel x is its centre mapped back, less half a pixel: the pixels of
        // the picture have their centres on whole numbers there.
        const std::int64_t u = ((a * centre(span.begin) + b * centre(y) + e * 65536 + 0x8000) >> 16) - 0x8000;
        const std::int64_t v = ((c * centre(span.begin) + d * centre(y) + f * 65536 + 0x8000) >> 16) - 0x8000;
        const int n = span.end - span.begin;
        pixels::sample_bilinear(src, part.spans.data(), u, v, a, c, n, row_.data());
        pixels::over(dst.row(y) + span.begin, row_.data(), n, opacity_);
    }
}

void PixelCanvas::settle_opening() {
    if (!opening_pending_) return;
    opening_pending_ = false;
    const auto common = [](const std::vector<OpeningDraw>& a, const std::vector<OpeningDraw>& b) {
        return static_cast<std::size_t>(std::mismatch(a.begin(), a.end(), b.begin(), b.end()).first -
                                        a.begin());
    };
    // The opening's first draws are usually the kept ones (the fishing spot, the time of day); what
    // follows them (a splash, a ring on the water) is drawn over the kept frame as it comes. The back
    // buffer still holds the kept frame but where the last frame drew after it, so only that part is
    // restored.
    std::size_t done = 0;
    if (!kept_frame_.empty() && !kept_opening_.empty() &&
        common(opening_, kept_opening_) == kept_opening_.size()) {
        if (!back_holds_kept_) off_kept_.add_all();
        off_kept_.for_each_run([&](const PixelRect& r) {
            for (int y = r.y; y < r.y + r.height; ++y)
                std::memcpy(back_buffer_.row(y) + r.x, kept_frame_.row(y) + r.x,
                            static_cast<std::size_t>(r.width) * 4);
        });
        changed_.add(off_kept_);
        back_holds_kept_ = true;
        off_kept_.clear();
        done = kept_opening_.size();
    } else {
        std::fill(back_buffer_.pixels.begin(), back_buffer_.pixels.end(), 0xff000000u);
        changed_.add_all();
        back_holds_kept_ = false;
    }
    // What this frame's opening shares with the last one's is kept once drawn: a one-off opening
    // costs no copy.
    const std::size_t shared = common(opening_, last_opening_);
    const unsigned opacity = opacity_;
    for (std::size_t i = done; i < opening_.size(); ++i) {
        const OpeningDraw& d = opening_[i];
        const Picture* p = picture(d.image);
        opacity_ = d.opacity;
        draw_exact(p->kept, d.x, d.y, p->width, p->height, d.transparent);
        if (i + 1 == shared && shared > done) {
            kept_frame_ = back_buffer_;
            kept_opening_.assign(opening_.begin(), opening_.begin() + static_cast<std::ptrdiff_t>(shared));
            back_holds_kept_ = true;
            off_kept_.clear();
        }
    }
    opacity_ = opacity;
    last_opening_ = opening_;
}

void PixelCanvas::draw_image(int x, int y, ImageHandle image, int transparent) {
    const Picture* p = picture(image);
    if (!p) return;
    if (opening_pending_ && target_ == kelvara::back_buffer && opening_.size() < max_opening_draws) {
        opening_.push_back({image, x, y, transparent, opacity_});
        return;
    }
    settle_opening();
    // Unscaled at whole pixels: every picture pixel lands on one screen pixel.
    draw_exact(p->kept, x, y, p->width, p->height, transparent);
}

void PixelCanvas::draw_image_rotated(double x, double y, double cx, double cy, double scale, double angle,
                                     ImageHandle image, int transparent, int flip) {
    const Picture* p = picture(image);
    if (!p) return;
    settle_opening();
    // A zero or non-finite placement has nothing to show.
    if (!std::isfinite(x) || !std::isfinite(y) || !std::isfinite(cx) || !std::isfinite(cy) ||
        !std::isfinite(scale) || !std::isfinite(angle) || scale == 0.0 || std::fabs(scale) > 1e4 ||
        std::fabs(x) > 1e7 || std::fabs(y) > 1e7)
        return;
    const bool exact = angle == 0.0 && scale == 1.0 && !flip && is_whole(x - cx) && is_whole(y - cy);
    if (exact) {
        if (std::fabs(x - cx) > 1e9 || std::fabs(y - cy) > 1e9) return;
        draw_exact(p->kept, std::llround(x - cx), std::llround(y - cy), p->width, p->height, transparent);
        return;
    }
    // A strong reduction is drawn from a prepared smaller copy, so the bilinear filter stays smooth.
    int levels = 0;
    const Part& part = reduction_for(*p, scale, levels);
    const double level_factor = 1 << levels;
    // The picture's rectangle at that level, as the halvings round it.
    int w = p->width, h = p->height;
    for (int k = 0; k < levels; ++k) w = (w + 1) / 2, h = (h + 1) / 2;

    // Cairo's steps, in its order: onto (x, y), turned, scaled, the picture point to the origin,
    // mirrored within the picture's rectangle, and the kept part at its place in the rectangle.
    const double c = std::cos(angle), s = std::sin(angle), k = scale * level_factor;
    Affine place = Affine{1, 0, 0, 1, x, y} * Affine{c, s, -s, c, 0, 0} * Affine{k, 0, 0, k, 0, 0} *
                   Affine{1, 0, 0, 1, -cx / level_factor, -cy / level_factor};
    if (flip) place = place * Affine{1, 0, 0, 1, p->width / level_factor, 0} * Affine{-1, 0, 0, 1, 0, 0};
    place = place * Affine{1, 0, 0, 1, static_cast<double>(part.x), static_cast<double>(part.y)};
    draw_placed(part, place, -part.x, -part.y, w, h, transparent);
}

void PixelCanvas::draw_image_centred(int x, int y, double scale, double angle, ImageHandle image,
                                     int transparent, int flip) {
    const Picture* p = picture(image);
    if (!p) return;
    draw_image_rotated(x, y, p->width / 2.0, p->height / 2.0, scale, angle, image, transparent, flip);
}

namespace {

// Path coordinates in 24.8 fixed point, as Cairo keeps them.
using Fixed = long long;
Fixed to_fixed(double v) {
    return static_cast<Fixed>(std::nearbyint(v * 256));
}
// Cairo's rounding of fixed-point coordinates to whole pixels when it fills without smoothing: to
// the nearest, halves down.
long long whole(Fixed v) {
    return (v + 127) >> 8;
}
long long box_edge(double v) {
    return whole(to_fixed(v));
}
Fixed floored_div(Fixed a, Fixed b) {
    Fixed q = a / b;
    if ((a % b != 0) && ((a < 0) != (b < 0))) --q;
    return q;
}

struct Edge {
    Fixed top_x, top_y, bottom_x, bottom_y;
    int dir;
};
struct Crossing {
    Fixed x;
    int dir;
};

// The most a line's ends may lie off the screen: far beyond any line the game draws, and small
// enough that the fixed-point arithmetic below cannot overflow.
constexpr int line_reach = 1 << 20;

}  // namespace

void PixelCanvas::draw_line(int x1, int y1, int x2, int y2, Colour colour, int thickness) {
    settle_opening();
    if ((x1 == x2 && y1 == y2) || std::abs(x1) > line_reach || std::abs(y1) > line_reach ||
        std::abs(x2) > line_reach || std::abs(y2) > line_reach)
        return;  // a line of no length, with flat ends, covers nothing
    PixelPicture& dst = target();
    const std::uint32_t pixel = 0xff000000u | (colour & 0xffffff);
    const double half = std::max(thickness, 1) / 2.0;
    const auto fill = [&](long long y, long long from, long long to) {
        if (y < 0 || y >= dst.height) return;
        from = std::clamp<long long>(from, 0, dst.width), to = std::clamp<long long>(to, 0, dst.width);
        if (to <= from) return;
        note_drawn(from, y, to, y + 1);
        std::fill(dst.row(static_cast<int>(y)) + from, dst.row(static_cast<int>(y)) + to, pixel);
    };

    // Unsmoothed, through pixel centres: a 1-pixel line lights whole pixels of exactly its colour.
    if (x1 == x2 || y1 == y2) {
        // Along an axis the line is a box whose sides are rounded to pixel edges.
        const bool upright = x1 == x2;
        const double across = (upright ? x1 : y1) + 0.5;
        const double from = std::min(upright ? y1 : x1, upright ? y2 : x2) + 0.5;
        const double to = std::max(upright ? y1 : x1, upright ? y2 : x2) + 0.5;
        const long long a0 = box_edge(across - half), a1 = box_edge(across + half);
        const long long l0 = box_edge(from), l1 = box_edge(to);
        if (upright)
            for (long long y = std::max(l0, 0LL); y < std::min<long long>(l1, dst.height); ++y)
                fill(y, a0, a1);
        else
            for (long long y = std::max(a0, 0LL); y < std::min<long long>(a1, dst.height); ++y)
                fill(y, l0, l1);
        return;
    }

    // Otherwise a four-sided shape about the line, filled as Cairo's unsmoothed scan converter fills
    // it: each side crosses row y at its point y + 127/256, rounded to a pixel edge, for the rows from
    // its top's (rounded) to its bottom's.
    const Fixed px1 = Fixed{x1} * 256 + 128, py1 = Fixed{y1} * 256 + 128;
    const Fixed px2 = Fixed{x2} * 256 + 128, py2 = Fixed{y2} * 256 + 128;
    const double dx = static_cast<double>(px2 - px1) / 256, dy = static_cast<double>(py2 - py1) / 256;
    const double length = std::hypot(dx, dy);
    const Fixed ox = to_fixed(-dy / length * half), oy = to_fixed(dx / length * half);
    const Fixed corners[4][2] = {
        {px1 + ox, py1 + oy}, {px2 + ox, py2 + oy}, {px2 - ox, py2 - oy}, {px1 - ox, py1 - oy}};
    std::vector<Edge> edges;
    for (int i = 0; i < 4; ++i) {
        const Fixed* a = corners[i];
        const Fixed* b = corners[(i + 1) % 4];
        if (a[1] == b[1]) continue;
        if (a[1] < b[1])
            edges.push_back({a[0], a[1], b[0], b[1], 1});
        else
            edges.push_back({b[0], b[1], a[0], a[1], -1});
    }
    long long first = std::numeric_limits<long long>::max(), last = std::numeric_limits<long long>::min();
    for (const Edge& e : edges)
        first = std::min(first, whole(e.top_y)), last = std::max(last, whole(e.bottom_y));
    first = std::max(first, 0LL), last = std::min<long long>(last, dst.height);
    std::vector<Crossing> crossings;
    for (long long y = first; y < last; ++y) {
        crossings.clear();
        for (const Edge& e : edges) {
            if (y < whole(e.top_y) || y >= whole(e.bottom_y)) continue;
            const Fixed edge_dx = e.bottom_x - e.top_x, edge_dy = e.bottom_y - e.top_y;
            const Fixed x =
                edge_dx == 0 ? e.top_x : e.top_x + floored_div((y * 256 + 127 - e.top_y) * edge_dx, edge_dy);
            crossings.push_back({x, e.dir});
        }
        std::stable_sort(crossings.begin(), crossings.end(),
                         [](const Crossing& a, const Crossing& b) { return a.x < b.x; });
        // Spans between crossings where the winding is not zero; one ending within a pixel of the
        // next one's start runs on into it.
        int winding = 0;
        long long start = std::numeric_limits<long long>::min();
        for (std::size_t i = 0; i < crossings.size(); ++i) {
            const long long end = whole(crossings[i].x);
            winding += crossings[i].dir;
            if (winding == 0) {
                const long long next = i + 1 < crossings.size() ? whole(crossings[i + 1].x)
                                                                : std::numeric_limits<long long>::max();
                if (next > end + 1) {
                    fill(y, start, end);
                    start = std::numeric_limits<long long>::min();
                }
            } else if (start == std::numeric_limits<long long>::min()) {
                start = end;
            }
        }
    }
}

void PixelCanvas::set_blend(int mode, int value) {
    opacity_ = mode == 1 ? static_cast<unsigned>(std::clamp(value, 0, 255)) : 255u;
}

void PixelCanvas::set_font_size(int size) {
    text_style_.size = std::clamp(size, 1, 512);
}

void PixelCanvas::set_font_thickness(int thickness) {
    text_style_.weight = std::clamp(thickness, 1, 9) * 100;
}

void PixelCanvas::set_font_name(std::string_view name) {
    text_style_.face = face_for(name);
}

void PixelCanvas::set_font_type(int type) {
    // Font types 2, 4 and 6 are the smoothed ones; the others are drawn with hard edges.
    text_style_.smooth = type >= 2 && type % 2 == 0;
}

const TextPicture& PixelCanvas::text_picture(std::string_view text, Colour colour) {
    TextKey key{std::string(text), text_style_, colour & 0xffffff};
    if (const auto found = text_index_.find(key); found != text_index_.end()) {
        texts_.splice(texts_.begin(), texts_, found->second);
        return found->second->second;
    }
    TextPicture picture = rasteriser_->rasterise(key.text, text_style_, key.colour);
    text_pixels_ += picture.picture.pixels.size();
    while (!texts_.empty() && (texts_.size() >= text_pictures_kept || text_pixels_ > text_pixels_kept)) {
        text_pixels_ -= texts_.back().second.picture.pixels.size();
        text_index_.erase(texts_.back().first);
        texts_.pop_back();
    }
    texts_.emplace_front(key, std::move(picture));
    text_index_.emplace(std::move(key), texts_.begin());
    return texts_.front().second;
}

void PixelCanvas::draw_text(int x, int y, Colour colour, std::string_view text) {
    settle_opening();
    const TextPicture& shown = text_picture(utf8_prefix(text, max_text_bytes), colour);
    if (shown.picture.empty()) return;
    // Text takes no part in the blend: it is drawn at full strength.
    const PixelPicture& src = shown.picture;
    PixelPicture& dst = target();
    const long long left = static_cast<long long>(x) + shown.x, top = static_cast<long long>(y) + shown.y;
    const Span columns = clip(left, src.width, dst.width), rows = clip(top, src.height, dst.height);
    if (!columns.empty()) note_drawn(columns.begin, rows.begin, columns.end, rows.end);
    if (!columns.empty())
        for (int row = rows.begin; row < rows.end; ++row)
            pixels::over(dst.row(row) + columns.begin,
                         src.row(static_cast<int>(row - top)) + (columns.begin - left),
                         columns.end - columns.begin, 255);
}

void PixelCanvas::clear_screen() {
    if (target_ == kelvara::back_buffer) {
        // Whatever was put off is covered now.
        opening_pending_ = true;
        opening_.clear();
        return;
    }
    PixelPicture& dst = target();
    std::fill(dst.pixels.begin(), dst.pixels.end(), 0xff000000u);
}

}  // namespace kelvara
