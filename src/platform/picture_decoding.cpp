/*
 * Turns picture files into cropped, premultiplied 32-bit pictures, one per file or one per cell of
 * a strip, and can decode a list of files on threads ahead of the caller. A rectangle is scanned
 * once for its painted bounds and opacity, then read again to copy those bounds. In DecodeAhead
 * each listed file has a slot that goes from waiting through decoding and done to taken, and
 * workers and take() claim slots through the same method. One mutex guards the slots and counters
 * and is released while a file decodes.
 */
#include "platform/picture_decoding.h"

#include <algorithm>
#include <cstdint>

#include "platform/picture_reader.h"

namespace kelvara {
namespace {

std::uint8_t premultiply(std::uint8_t c, std::uint8_t a) {
    // Rounds to nearest: colour 3 at alpha 128 gives 511 / 255 = 2, where dividing 384 alone would
    // give 1.
    return static_cast<std::uint8_t>((c * a + 127) / 255);
}

// Reads the pixels of a rectangle of a decoded file as straight-alpha colours.
class Reader {
  public:
    explicit Reader(const ReadPicture& picture) : picture_(picture) {}

    const std::uint8_t* row(int x, int y) const {
        return picture_.pixels + static_cast<std::ptrdiff_t>(y) * picture_.stride +
               static_cast<std::ptrdiff_t>(x) * picture_.channels;
    }
    int channels() const { return picture_.channels; }
    std::uint8_t alpha(const std::uint8_t* s) const {
        // Without an alpha channel just exact black is transparent; (1, 0, 0) is already opaque.
        return picture_.channels == 4 ? s[3] : (s[0] == 0 && s[1] == 0 && s[2] == 0 ? 0 : 255);
    }

  private:
    const ReadPicture& picture_;
};

// The painted part of a rectangle of a file, and whether every pixel of the rectangle is opaque.
struct Painted {
    int x0, y0, x1, y1;
    bool opaque;
};
Painted painted_part(const Reader& pixels, int left, int top, int w, int h) {
    // The bounds start inside out, so the first painted pixel sets all four; x1 and y1 are
    // exclusive.
    int x0 = w, y0 = h, x1 = 0, y1 = 0;
    bool opaque = true;
    for (int y = 0; y < h; ++y) {
        const std::uint8_t* s = pixels.row(left, top + y);
        for (int x = 0; x < w; ++x, s += pixels.channels()) {
            const std::uint8_t a = pixels.alpha(s);
            if (a != 255) opaque = false;
            if (a == 0) continue;
            x0 = std::min(x0, x), x1 = std::max(x1, x + 1);
            y0 = std::min(y0, y), y1 = std::max(y1, y + 1);
        }
    }
    if (x0 >= x1) return {0, 0, w, h, opaque};  // nothing painted: kept whole
    return {x0, y0, x1, y1, opaque};
}

// A rectangle of a decoded file as its painted part, premultiplied.
DecodedPicture decode_rectangle(const ReadPicture& picture, int left, int top, int w, int h) {
    const Reader pixels(picture);
    const Painted part = painted_part(pixels, left, top, w, h);
    // A picture with transparent pixels all of whose painted part is its whole rectangle is kept as
    // it is; only an opaque one is marked to be copied rather than blended.
    const int kept_w = part.x1 - part.x0, kept_h = part.y1 - part.y0;
    // The flag speaks for the whole rectangle, not the crop: a solid shape cut from transparent
    // surroundings is still not marked opaque.
    PixelPicture kept(kept_w, kept_h, part.opaque);
    for (int y = 0; y < kept_h; ++y) {
        const std::uint8_t* s = pixels.row(left + part.x0, top + part.y0 + y);
        std::uint32_t* d = kept.row(y);
        for (int x = 0; x < kept_w; ++x, s += pixels.channels()) {
            const std::uint8_t a = pixels.alpha(s);
            std::uint8_t r = s[0], g = s[1], b = s[2];
            if (a != 255) r = premultiply(r, a), g = premultiply(g, a), b = premultiply(b, a);
            d[x] = (std::uint32_t{a} << 24) | (std::uint32_t{r} << 16) | (std::uint32_t{g} << 8) | b;
        }
    }
    return {std::move(kept), part.x0, part.y0, w, h};
}

}  // namespace

DecodedPicture decode_picture(const std::string& file) {
    const std::optional<ReadPicture> picture = read_picture_file(file);
    if (!picture) return {};
    return decode_rectangle(*picture, 0, 0, picture->width, picture->height);
}

std::vector<DecodedPicture> decode_strip(const std::string& file, int count, int across, int down, int cell_w,
                                         int cell_h) {
    if (count <= 0 || across <= 0 || down <= 0 || cell_w <= 0 || cell_h <= 0 || count > across * down)
        return {};
    const std::optional<ReadPicture> picture = read_picture_file(file);
    // Division rounds down: a picture 100 wide cut 3 across has room for cells of 33, so 34 is
    // refused.
    if (!picture || picture->width / across < cell_w || picture->height / down < cell_h) return {};
    std::vector<DecodedPicture> cells;
    for (int i = 0; i < count; ++i)
        cells.push_back(
            decode_rectangle(*picture, (i % across) * cell_w, (i / across) * cell_h, cell_w, cell_h));
    return cells;
}

void DecodingStop::request() {
    {
        // Holding the mutex keeps the request from falling between a waiter's check and its sleep,
        // where the notification would be missed.
        const std::lock_guard lock(mutex_);
        requested_ = true;
    }
    requested_now_.notify_all();
}

DecodeAhead::DecodeAhead(std::vector<std::string> files, unsigned workers, PictureDecoder decode)
    : decode_(decode ? std::move(decode)
                     : [](const std::string& file, const DecodingStop&) { return decode_picture(file); }) {
    // The slots are complete before a thread starts and their number never changes after, so
    // indexes and iterators stay valid while the lock is released.
    for (std::string& file : files) slots_.push_back({std::move(file), State::waiting, {}});
    workers = std::min<unsigned>(workers, static_cast<unsigned>(slots_.size()));
    if (workers > 0) prepare_picture_reader();
    for (unsigned i = 0; i < workers; ++i) workers_.emplace_back([this] { work(); });
}

DecodeAhead::~DecodeAhead() {
    // Without the request before the joins, the workers would go on through the rest of the list.
    closing_.request();
    for (std::thread& worker : workers_) worker.join();
}

// Entered and left with the lock held. Marking the slot as decoding before unlocking keeps other
// threads off it.
bool DecodeAhead::claim_and_decode(std::size_t i, std::unique_lock<std::mutex>& lock) {
    if (slots_[i].state != State::waiting) return false;
    slots_[i].state = State::decoding;
    const std::string file = slots_[i].file;
    lock.unlock();
    DecodedPicture picture = decode_(file, closing_);
    lock.lock();
    slots_[i].picture = std::move(picture);
    slots_[i].state = State::done;
    decoded_.notify_all();
    return true;
}

void DecodeAhead::work() {
    std::unique_lock lock(mutex_);
    while (!closing_.requested() && next_ < slots_.size()) claim_and_decode(next_++, lock);
}

std::optional<DecodedPicture> DecodeAhead::take(const std::string& file) {
    std::unique_lock lock(mutex_);
    // A name listed twice has two slots, and each call takes the first one left.
    const auto slot = std::find_if(slots_.begin(), slots_.end(),
                                   [&](const Slot& s) { return s.file == file && s.state != State::taken; });
    if (slot == slots_.end()) return std::nullopt;
    // After false the slot is being decoded or already done, and the loop below handles both.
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
    // True from the start for an empty list.
    return taken_ == slots_.size();
}

}  // namespace kelvara
