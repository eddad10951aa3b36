#pragma once

// The part every drawing kit shares: the game's relative picture names resolved in the game folder,
// pictures decoded into the painter (PixelCanvas), and every drawing operation applied to its back
// buffer. It is laid over the kit that provides the rest: CanvasKit<KitBase> for the window, whose own
// class does the desktop, and CanvasKit<ScriptedKit> for the headless kit.

#include <string>
#include <vector>

#include "platform/pixel_canvas.h"
#include "platform/kit_base.h"
#include "platform/letterbox.h"

namespace kelvara {

template <class Base>
class CanvasKit : public Base {
public:
    using Base::Base;

    ImageHandle load_image(std::string_view path) override;
    void decode_ahead(const std::vector<std::string>& paths) override;
    int load_image_strip(std::string_view path, int count, int across, int down, int cell_w, int cell_h,
                         ImageHandle* out) override;
    int delete_image(ImageHandle image) override;
    int image_size(ImageHandle image, int& width, int& height) override;
    ImageHandle sub_image(int x, int y, int width, int height, ImageHandle src) override;

    void draw_image(int x, int y, ImageHandle image, int transparent) override;
    void draw_image_rotated(double x, double y, double cx, double cy, double scale, double angle,
                            ImageHandle image, int transparent, int flip) override;
    void draw_image_centred(int x, int y, double scale, double angle, ImageHandle image, int transparent,
                            int flip) override;
    void draw_line(int x1, int y1, int x2, int y2, Colour colour, int thickness) override;
    void set_blend(int mode, int value) override;
    void draw_text(int x, int y, Colour colour, std::string_view text) override;
    void set_font_size(int size) override;
    void set_font_thickness(int thickness) override;
    void set_font_name(std::string_view name) override;
    void set_font_type(int type) override;
    ImageHandle make_screen(int width, int height) override;
    void set_draw_target(ImageHandle target) override;
    void clear_screen() override;

    PixelCanvas& canvas() { return canvas_; }

private:
    PixelCanvas canvas_{screen_width, screen_height};
};

// Defined once, in canvas_kit.cpp (the headless kit declares the other).
extern template class CanvasKit<KitBase>;

}  // namespace kelvara
