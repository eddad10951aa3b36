#include "platform/picture_decoding.h"

#include <gdk-pixbuf/gdk-pixbuf.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstdint>
#include <cstring>

namespace kelvara {
namespace {

struct PixbufFree {
    void operator()(GdkPixbuf* p) const { g_object_unref(p); }
};
using PixbufPtr = std::unique_ptr<GdkPixbuf, PixbufFree>;

// The formats a picture of the game may be in, as the picture library names them.
bool is_picture_format(GdkPixbufFormat* format) {
    if (!format) return false;
    gchar* name = gdk_pixbuf_format_get_name(format);
    const bool known = name && (std::strcmp(name, "png") == 0 || std::strcmp(name, "jpeg") == 0 ||
                                std::strcmp(name, "bmp") == 0);
    g_free(name);
    return known;
}

PixbufPtr decode(const std::string& file) {
    struct stat info {};
    if (::stat(file.c_str(), &info) != 0 || !S_ISREG(info.st_mode) || info.st_size > max_picture_file_bytes)
        return nullptr;
    // Only the header is read here: its format and its size decide before anything is decoded.
    int w = 0, h = 0;
    if (!is_picture_format(gdk_pixbuf_get_file_info(file.c_str(), &w, &h)) || !picture_size_allowed(w, h))
        return nullptr;
    GError* error = nullptr;
    PixbufPtr pixbuf(gdk_pixbuf_new_from_file(file.c_str(), &error));
    if (error) g_error_free(error);
    if (!pixbuf || gdk_pixbuf_get_bits_per_sample(pixbuf.get()) != 8 ||
        gdk_pixbuf_get_colorspace(pixbuf.get()) != GDK_COLORSPACE_RGB || gdk_pixbuf_get_n_channels(pixbuf.get()) < 3)
        return nullptr;
    return pixbuf;
}

std::uint8_t premultiply(std::uint8_t c, std::uint8_t a) { return static_cast<std::uint8_t>((c * a + 127) / 255); }

// Reads the pixels of a rectangle of a pixbuf as straight-alpha colours.
class PixbufReader {
public:
    explicit PixbufReader(const GdkPixbuf* pixbuf)
        : pixels_(gdk_pixbuf_read_pixels(pixbuf)),
          stride_(gdk_pixbuf_get_rowstride(pixbuf)),
          channels_(gdk_pixbuf_get_n_channels(pixbuf)),
          alpha_(gdk_pixbuf_get_has_alpha(pixbuf)) {}

    const std::uint8_t* row(int x, int y) const {
        return pixels_ + static_cast<std::ptrdiff_t>(y) * stride_ + static_cast<std::ptrdiff_t>(x) * channels_;
    }
    int channels() const { return channels_; }
    std::uint8_t alpha(const std::uint8_t* s) const {
        return alpha_ ? s[3] : (s[0] == 0 && s[1] == 0 && s[2] == 0 ? 0 : 255);
    }

private:
    const std::uint8_t* pixels_;
    int stride_;
    int channels_;
    bool alpha_;
};

// The painted part of a rectangle of a pixbuf, and whether every pixel of the rectangle is opaque.
struct Painted {
    int x0, y0, x1, y1;
    bool opaque;
};
Painted painted_part(const PixbufReader& pixels, int left, int top, int w, int h) {
    int x0 = w, y0 = h, x1 = 0, y1 = 0;
    bool opaque = true;
    for (int y = 0; y < h; ++y) {
        const std::uint8_t* s = pixels.row(left, top + y);
        for (int x = 0; x < w; ++x, s += pixels.channels()) {
            const std::uint8_t a = pixels.alpha(s);
            if (a == 255) {
                x0 = std::min(x0, x), x1 = std::max(x1, x + 1);
                y0 = std::min(y0, y), y1 = std::max(y1, y + 1);
                continue;
            }
            opaque = false;
            if (a == 0) continue;
            x0 = std::min(x0, x), x1 = std::max(x1, x + 1);
            y0 = std::min(y0, y), y1 = std::max(y1, y + 1);
        }
    }
    if (x0 >= x1) return {0, 0, w, h, opaque};  // nothing painted: kept whole
    return {x0, y0, x1, y1, opaque};
}

// A rectangle of a pixbuf as its painted part in a premultiplied Cairo surface.
DecodedPicture decode_rectangle(const GdkPixbuf* pixbuf, int left, int top, int w, int h) {
    const PixbufReader pixels(pixbuf);
    const Painted part = painted_part(pixels, left, top, w, h);
    // A picture with transparent pixels all of whose painted part is its whole rectangle is kept as
    // it is; only an opaque one loses its alpha channel.
    const cairo_format_t format = part.opaque ? CAIRO_FORMAT_RGB24 : CAIRO_FORMAT_ARGB32;
    const int kept_w = part.x1 - part.x0, kept_h = part.y1 - part.y0;
    SurfacePtr surface(cairo_image_surface_create(format, kept_w, kept_h));
    if (cairo_surface_status(surface.get()) != CAIRO_STATUS_SUCCESS) return {};
    cairo_surface_flush(surface.get());
    unsigned char* dst = cairo_image_surface_get_data(surface.get());
    const int dst_stride = cairo_image_surface_get_stride(surface.get());
    for (int y = 0; y < kept_h; ++y) {
        const std::uint8_t* s = pixels.row(left + part.x0, top + part.y0 + y);
        auto* d = reinterpret_cast<std::uint32_t*>(dst + static_cast<std::ptrdiff_t>(y) * dst_stride);
        for (int x = 0; x < kept_w; ++x, s += pixels.channels()) {
            const std::uint8_t a = pixels.alpha(s);
            std::uint8_t r = s[0], g = s[1], b = s[2];
            if (a != 255) r = premultiply(r, a), g = premultiply(g, a), b = premultiply(b, a);
            d[x] = (std::uint32_t{a} << 24) | (std::uint32_t{r} << 16) | (std::uint32_t{g} << 8) | b;
        }
    }
    cairo_surface_mark_dirty(surface.get());
    return {std::move(surface), part.x0, part.y0, w, h};
}

}  // namespace

DecodedPicture decode_picture(const std::string& file) {
    const PixbufPtr pixbuf = decode(file);
    if (!pixbuf) return {};
    return decode_rectangle(pixbuf.get(), 0, 0, gdk_pixbuf_get_width(pixbuf.get()),
                            gdk_pixbuf_get_height(pixbuf.get()));
}

std::vector<DecodedPicture> decode_strip(const std::string& file, int count, int across, int down, int cell_w,
                                         int cell_h) {
    if (count <= 0 || across <= 0 || down <= 0 || cell_w <= 0 || cell_h <= 0 || count > across * down) return {};
    const PixbufPtr pixbuf = decode(file);
    if (!pixbuf || gdk_pixbuf_get_width(pixbuf.get()) / across < cell_w ||
        gdk_pixbuf_get_height(pixbuf.get()) / down < cell_h)
        return {};
    std::vector<DecodedPicture> cells;
    for (int i = 0; i < count; ++i)
        cells.push_back(decode_rectangle(pixbuf.get(), (i % across) * cell_w, (i / across) * cell_h, cell_w, cell_h));
    return cells;
}

DecodeAhead::DecodeAhead(std::vector<std::string> files, unsigned workers, PictureDecoder decode)
    : decode_(decode ? std::move(decode)
                     : [](const std::string& file, std::stop_token) { return decode_picture(file); }) {
    for (std::string& file : files) slots_.push_back({std::move(file), State::waiting, {}});
    workers = std::min<unsigned>(workers, static_cast<unsigned>(slots_.size()));
    // The picture library finds its decoders on first use; that happens here, before any worker runs.
    if (workers > 0) g_slist_free(gdk_pixbuf_get_formats());
    for (unsigned i = 0; i < workers; ++i) workers_.emplace_back([this] { work(); });
}

DecodeAhead::~DecodeAhead() {
    closing_.request_stop();
    for (std::thread& worker : workers_) worker.join();
}

bool DecodeAhead::claim_and_decode(std::size_t i, std::unique_lock<std::mutex>& lock) {
    if (slots_[i].state != State::waiting) return false;
    slots_[i].state = State::decoding;
    const std::string file = slots_[i].file;
    lock.unlock();
    DecodedPicture picture = decode_(file, closing_.get_token());
    lock.lock();
    slots_[i].picture = std::move(picture);
    slots_[i].state = State::done;
    decoded_.notify_all();
    return true;
}

void DecodeAhead::work() {
    std::unique_lock lock(mutex_);
    while (!closing_.stop_requested() && next_ < slots_.size()) claim_and_decode(next_++, lock);
}

std::optional<DecodedPicture> DecodeAhead::take(const std::string& file) {
    std::unique_lock lock(mutex_);
    const auto slot = std::find_if(slots_.begin(), slots_.end(),
                                   [&](const Slot& s) { return s.file == file && s.state != State::taken; });
    if (slot == slots_.end()) return std::nullopt;
    claim_and_decode(static_cast<std::size_t>(slot - slots_.begin()), lock);
    // While a worker finishes this one, the caller decodes files further on rather than wait idle.
    while (slot->state != State::done) {
        while (next_ < slots_.size() && slots_[next_].state != State::waiting) ++next_;
        if (next_ < slots_.size())
            claim_and_decode(next_++, lock);
        else
            decoded_.wait(lock);
    }
    slot->state = State::taken;
    ++taken_;
    return std::move(slot->picture);
}

bool DecodeAhead::all_taken() const {
    const std::lock_guard lock(mutex_);
    return taken_ == slots_.size();
}

}  // namespace kelvara
