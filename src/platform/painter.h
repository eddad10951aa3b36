#pragma once

// The drawing part of a kit: what a frame is drawn with. The game's draw functions take a Painter and
// a const game, so that drawing can read the game but never change it, read input or draw random
// numbers. The window kit, the headless kit and the logic tests' recording kit are all painters.

#include <cstdint>
#include <string_view>

namespace kelvara {

using ImageHandle = int;            // −1 means no picture; drawing −1 draws nothing
constexpr ImageHandle no_image = -1;
constexpr ImageHandle back_buffer = 0;  // the draw target shown by present; never a picture

using Colour = std::uint32_t;  // 0xRRGGBB
constexpr Colour rgb(int r, int g, int b) {
    return (static_cast<Colour>(r & 0xff) << 16) | (static_cast<Colour>(g & 0xff) << 8) |
           static_cast<Colour>(b & 0xff);
}

class Painter {
public:
    virtual ~Painter() = default;

    // 0 and the size, or −1 (and 0 × 0) for a handle that is no picture.
    virtual int image_size(ImageHandle image, int& width, int& height) = 0;
    // A new picture holding a rectangle of src; −1 when src is no picture or the rectangle is empty.
    virtual ImageHandle sub_image(int x, int y, int width, int height, ImageHandle src) = 0;
    // A new, fully transparent picture that can be drawn into (see set_draw_target).
    virtual ImageHandle make_screen(int width, int height) = 0;

    // Drawing into the back buffer. `transparent` 1 draws with the picture's transparency; 0 draws its
    // whole rectangle opaque. Angles are radians, clockwise on the screen positive. `flip` mirrors the
    // picture left-right within its own rectangle before it is placed.
    virtual void draw_image(int x, int y, ImageHandle image, int transparent) = 0;
    // Picture point (cx, cy) placed on (x, y), scaled and turned about it.
    virtual void draw_image_rotated(double x, double y, double cx, double cy, double scale, double angle,
                                    ImageHandle image, int transparent, int flip) = 0;
    // The same about the picture's centre.
    virtual void draw_image_centred(int x, int y, double scale, double angle, ImageHandle image,
                                    int transparent, int flip) = 0;
    virtual void draw_line(int x1, int y1, int x2, int y2, Colour colour, int thickness) = 0;
    // Mode 1: pictures drawn with opacity value / 255; mode 0: opaque.
    virtual void set_blend(int mode, int value) = 0;
    // One line of text, top-left at (x, y), in the font set by the four calls below.
    virtual void draw_text(int x, int y, Colour colour, std::string_view text) = 0;
    virtual void set_font_size(int size) = 0;
    virtual void set_font_thickness(int thickness) = 0;
    virtual void set_font_name(std::string_view name) = 0;
    virtual void set_font_type(int type) = 0;
    // Where the drawing operations draw: back_buffer, or a picture made by make_screen.
    virtual void set_draw_target(ImageHandle target) = 0;
    virtual void clear_screen() = 0;
};

}  // namespace kelvara
