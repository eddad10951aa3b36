#pragma once

// The part every drawing kit shares: the game's relative picture names resolved in the game folder,
// pictures decoded into a CairoCanvas, and every drawing operation applied to its back buffer.

#include <string>

#include "platform/cairo_canvas.h"
#include "platform/kit.h"

namespace kelvara {

class CanvasKit : public Kit {
public:
    CanvasKit();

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

    // Only the entries that could be pictures: regular files of sane size that may be read.
    std::optional<std::vector<std::string>> list_folder(std::string_view folder) override;

    CairoCanvas& canvas() { return canvas_; }
    // The file of one of the game's relative names ("res\\rod0.png"), the player's own fishing
    // spots laid over the game's.
    std::string game_file(std::string_view relative_name);

private:
    CairoCanvas canvas_;
};

}  // namespace kelvara
