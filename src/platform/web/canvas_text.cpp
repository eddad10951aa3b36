// Text laid out and rasterised by the browser's canvas, in the game's faces served with the page as
// web fonts, for the painter to place as Pango's text is placed: the picture's top-left given from
// the line's top-left, the line's top being the face's ascent above its baseline.

#include <emscripten/emscripten.h>

#include <cstdlib>
#include <cstring>

#include "platform/picture_decoding.h"
#include "platform/text_rasteriser.h"

namespace kelvara {

// The painted pixels of one line, straight alpha, in memory of malloc's that the caller frees:
// box[0..3] their left and top from the line's top-left, their width and height. 0 when nothing
// shows.
EM_JS(std::uint8_t*, page_rasterise_text, (const char* text, int length, const char* face, int size, int weight,
                                            int smooth, int* box), {
    const line = Module.kelvaraPage.rasteriseText(UTF8ToString(text, length), UTF8ToString(face), size, weight,
                                                  smooth !== 0);
    if (!line) return 0;
    const pixels = _malloc(line.alpha.length);
    if (!pixels) return 0;
    HEAPU8.set(line.alpha, pixels);
    HEAP32[box >> 2] = line.x;
    HEAP32[(box >> 2) + 1] = line.y;
    HEAP32[(box >> 2) + 2] = line.width;
    HEAP32[(box >> 2) + 3] = line.height;
    return pixels;
});

namespace {

class CanvasTextRasteriser final : public TextRasteriser {
public:
    TextPicture rasterise(std::string_view text, const TextStyle& style, Colour colour) override {
        int box[4] = {};
        std::uint8_t* coverage =
            page_rasterise_text(text.data(), static_cast<int>(text.size()), style.face.c_str(), style.size,
                                style.weight, style.smooth ? 1 : 0, box);
        if (!coverage) return {};
        const int w = std::min(box[2], max_picture_side);
        const int h = std::min<int>(box[3], static_cast<int>(max_picture_pixels / std::max(w, 1)));
        TextPicture line{PixelPicture(w, h, false), box[0], box[1]};
        // The glyphs' coverage in the text's colour, premultiplied as the painter's pictures are.
        const std::uint32_t r = (colour >> 16) & 0xff, g = (colour >> 8) & 0xff, b = colour & 0xff;
        for (int y = 0; y < h; ++y) {
            std::uint32_t* out = line.picture.row(y);
            const std::uint8_t* in = coverage + static_cast<std::ptrdiff_t>(y) * box[2];
            for (int x = 0; x < w; ++x) {
                const std::uint32_t a = in[x];
                const auto times = [a](std::uint32_t c) { return (c * a + 127) / 255; };
                out[x] = (a << 24) | (times(r) << 16) | (times(g) << 8) | times(b);
            }
        }
        std::free(coverage);
        return line;
    }
};

}  // namespace

std::unique_ptr<TextRasteriser> make_text_rasteriser() { return std::make_unique<CanvasTextRasteriser>(); }

}  // namespace kelvara
