#pragma once

// The reference the painter is checked against: the game's drawing done by Cairo, as the game drew
// every frame before it had a painter of its own. Pictures are decoded as the painter decodes them
// and made into Cairo surfaces; every drawing operation is applied to one back buffer by Cairo.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/linux/cairo_ptr.h"
#include "platform/painter.h"
#include "platform/picture_decoding.h"
#include "platform/pixel_picture.h"

namespace kelvara {

// A painter's picture as a Cairo surface (RGB24 when opaque), and back.
SurfacePtr surface_of(const PixelPicture& picture);
PixelPicture pixels_of(cairo_surface_t* surface);

class CairoCanvas {
public:
    CairoCanvas(int width, int height);

    // Pictures, decoded as the painter decodes them, one at a time. A picture that cannot be decoded
    // (missing, not a picture, not a regular file, absurd size) gives −1.
    ImageHandle load_image(const std::string& file);
    int load_image_strip(const std::string& file, int count, int across, int down, int cell_w, int cell_h,
                         ImageHandle* out);
    ImageHandle add_image(SurfacePtr surface);
    int delete_image(ImageHandle image);
    int image_size(ImageHandle image, int& width, int& height) const;
    ImageHandle sub_image(int x, int y, int width, int height, ImageHandle src);
    ImageHandle make_screen(int width, int height);
    // Draws into the back buffer or into a picture from make_screen from now on.
    void set_draw_target(ImageHandle target);

    void draw_image(int x, int y, ImageHandle image, int transparent);
    void draw_image_rotated(double x, double y, double cx, double cy, double scale, double angle,
                            ImageHandle image, int transparent, int flip);
    void draw_image_centred(int x, int y, double scale, double angle, ImageHandle image, int transparent,
                            int flip);
    void draw_line(int x1, int y1, int x2, int y2, Colour colour, int thickness);
    void set_blend(int mode, int value);
    void draw_text(int x, int y, Colour colour, std::string_view text);
    void set_font_size(int size);
    void set_font_thickness(int thickness);
    void set_font_name(std::string_view name);
    void set_font_type(int type);
    void clear_screen();

    cairo_surface_t* back_buffer() const { return back_buffer_.get(); }
    int width() const { return width_; }
    int height() const { return height_; }
    // The back buffer as a PNG file (for tests and for a look at a frame).
    bool write_png(const std::string& file) const;

private:
    // The part of a picture (or of a halved copy) that is kept: its pixels from (x, y) on; everything
    // outside it is transparent.
    struct Part {
        SurfacePtr surface;
        int x = 0;
        int y = 0;
    };
    struct Picture {
        // A decoded picture keeps only its painted part.
        Part kept;
        int width = 0;
        int height = 0;
        // The picture at half, a quarter, … of its size, made when first needed: a strongly reduced
        // picture is drawn from the nearest of these with a cheap filter, instead of filtering the
        // whole picture at every draw.
        mutable std::vector<Part> reductions;
    };
    const Picture* picture(ImageHandle image) const;
    ImageHandle add_decoded(DecodedPicture decoded);
    // Gives a cropped picture its whole rectangle back, before it is drawn into.
    static void uncrop(Picture& picture);
    // The reduction for drawing at `scale` (level 0 is the picture's kept part), and how many times
    // it was halved.
    static const Part& reduction_for(const Picture& picture, double scale, int& levels);
    // Paints a picture's rectangle of w × h already placed by the context's matrix, its kept part
    // `surface` at (surface_x, surface_y) in it.
    void paint_surface(cairo_surface_t* surface, double surface_x, double surface_y, int w, int h, int transparent,
                       cairo_filter_t filter);
    void update_font();

    int width_;
    int height_;
    SurfacePtr back_buffer_;
    ContextPtr back_buffer_cr_;
    ContextPtr picture_cr_;  // drawing into a picture, while it is the target
    cairo_t* cr_;            // the context of the current target
    std::vector<Picture> pictures_;  // handle h lives at index h − 1; a deleted one has no surface
    double opacity_ = 1.0;

    LayoutPtr layout_;
    std::string font_name_;
    int font_size_ = 16;
    int font_thickness_ = 4;
    int font_type_ = 0;
    bool font_dirty_ = true;
};

}  // namespace kelvara
