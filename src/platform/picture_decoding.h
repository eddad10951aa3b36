#pragma once

// Picture files decoded into the painter's pictures that keep only their painted part, and the
// decoding of the pictures a start-up is about to load on the other cores while it loads them in
// order. The file itself is read by the machine's decoder (picture_reader.h); the rest is portable.

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "platform/picture_files.h"
#include "platform/pixel_picture.h"

namespace kelvara {

// Pictures wider or taller than max_picture_side, or of more pixels than max_picture_pixels, are
// refused from their header before they are decoded, or made: a few hundred bytes can claim a picture
// that takes hundreds of megabytes. The game's largest picture is 800 × 750; a photo of 12 megapixels
// put in the fishing-spot folder still fits.
constexpr int max_picture_side = 8192;
constexpr long long max_picture_pixels = 4096LL * 4096;
constexpr bool picture_size_allowed(long long width, long long height) {
    return width > 0 && height > 0 && width <= max_picture_side && height <= max_picture_side &&
           width * height <= max_picture_pixels;
}

// A decoded picture of width × height. Only its painted part is kept, `kept` placed at (x, y);
// everything outside it is transparent. A picture without a transparent pixel is kept without an
// alpha channel, so drawing it copies rather than blends. A picture without an alpha channel of its
// own takes pure black as its transparent colour, as the game's pictures were made for.
struct DecodedPicture {
    PixelPicture kept;  // empty when the file could not be decoded
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;

    bool decoded() const { return !kept.empty(); }
};

// Refuses anything but a regular file of sane size holding a BMP, JPEG or PNG picture of sane
// dimensions: a FIFO in the scene folder must not block the game, nor a hostile file exhaust memory,
// nor a picture in another format (a vector picture may take any time to draw) be decoded at all.
DecodedPicture decode_picture(const std::string& file);
// A strip of `count` cells of cell_w × cell_h, `across` per row and `down` rows; empty when the file
// cannot be decoded or is too small for the cells.
std::vector<DecodedPicture> decode_strip(const std::string& file, int count, int across, int down, int cell_w,
                                         int cell_h);

// Requested once, when a DecodeAhead is being destroyed, and seen by the decoders its workers run. (Of
// our own rather than std::stop_token, which the browser's standard library lacks.)
class DecodingStop {
  public:
    DecodingStop() = default;
    DecodingStop(const DecodingStop&) = delete;
    DecodingStop& operator=(const DecodingStop&) = delete;

    void request();
    bool requested() const { return requested_.load(); }
    // Waits until the stop is requested or `timeout` has passed; whether it was requested.
    template <class Rep, class Period>
    bool wait_for(std::chrono::duration<Rep, Period> timeout) const {
        std::unique_lock lock(mutex_);
        return requested_now_.wait_for(lock, timeout, [this] { return requested(); });
    }

  private:
    std::atomic<bool> requested_ = false;
    mutable std::mutex mutex_;
    mutable std::condition_variable requested_now_;
};

// How DecodeAhead decodes one file. `closing` is requested once the DecodeAhead is being destroyed:
// decode_picture finishes its file regardless, but a decoder that waits on something must stop
// waiting then (DecodingStop::wait_for), or closing waits for it.
using PictureDecoder = std::function<DecodedPicture(const std::string& file, const DecodingStop& closing)>;

// Decodes a list of files on worker threads while the caller takes them one by one, usually in the
// list's order: a file nobody has started yet is decoded by the caller itself, one a worker is
// decoding is waited for. Destroying it stops the workers after the file each is on.
class DecodeAhead {
public:
    // An empty `decode` decodes with decode_picture.
    DecodeAhead(std::vector<std::string> files, unsigned workers, PictureDecoder decode = {});
    ~DecodeAhead();
    DecodeAhead(const DecodeAhead&) = delete;
    DecodeAhead& operator=(const DecodeAhead&) = delete;

    // The decoded picture of the first file of that name not taken yet; nothing when the file is not
    // (or no longer) in the list.
    std::optional<DecodedPicture> take(const std::string& file);
    // Whether every file of the list has been taken.
    bool all_taken() const;

private:
    enum class State { waiting, decoding, done, taken };
    struct Slot {
        std::string file;
        State state = State::waiting;
        DecodedPicture picture;
    };
    void work();
    // Decodes slot i if nobody has started it; false when someone has.
    bool claim_and_decode(std::size_t i, std::unique_lock<std::mutex>& lock);

    mutable std::mutex mutex_;
    std::condition_variable decoded_;
    std::vector<Slot> slots_;
    std::size_t next_ = 0;  // the next slot a worker looks at
    std::size_t taken_ = 0;
    PictureDecoder decode_;
    DecodingStop closing_;
    std::vector<std::thread> workers_;
};

}  // namespace kelvara
