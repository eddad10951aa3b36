#pragma once

// Text for the painter: the machine's text library (Pango on Linux, GDI+ on Windows) lays a line out
// and rasterises it into a picture, which the painter then places like any other. The face names the
// game uses are mapped here, the same on every machine.

#include <memory>
#include <string>
#include <string_view>

#include "platform/painter.h"
#include "platform/pixel_picture.h"

namespace kelvara {

struct TextStyle {
    std::string face;  // an installed face, as face_for gives it
    int size = 16;     // pixels
    int weight = 400;  // 100 (thin) to 900 (black)
    bool smooth = false;
    bool operator==(const TextStyle&) const = default;
};

// One line of text rasterised: its pixels in the text's colour, premultiplied, transparent around
// the glyphs, and where its top-left pixel goes relative to the point the text is drawn at (the
// line's top-left). Empty when nothing shows.
struct TextPicture {
    PixelPicture picture;
    int x = 0;
    int y = 0;
};

class TextRasteriser {
  public:
    virtual ~TextRasteriser() = default;
    // `text` is UTF-8 as the game gives it; invalid bytes are shown, not trusted.
    virtual TextPicture rasterise(std::string_view text, const TextStyle& style, Colour colour) = 0;
};

// The machine's rasteriser.
std::unique_ptr<TextRasteriser> make_text_rasteriser();

// The installed face used for one of the game's face names.
std::string face_for(std::string_view name);

}  // namespace kelvara
