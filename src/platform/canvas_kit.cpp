#include "platform/canvas_kit.h"

#include "platform/letterbox.h"
#include "platform/paths.h"
#include "platform/picture_decoding.h"

namespace kelvara {

CanvasKit::CanvasKit() : canvas_(screen_width, screen_height) {}

std::string CanvasKit::game_folder() { return folder_of(module_path()); }

ImageHandle CanvasKit::load_image(std::string_view path) {
    return canvas_.load_image(game_file_path(game_folder(), path));
}

void CanvasKit::decode_ahead(const std::vector<std::string>& paths) {
    std::vector<std::string> files;
    for (const std::string& path : paths) files.push_back(game_file_path(game_folder(), path));
    canvas_.decode_ahead(std::move(files));
}

int CanvasKit::load_image_strip(std::string_view path, int count, int across, int down, int cell_w, int cell_h,
                                ImageHandle* out) {
    return canvas_.load_image_strip(game_file_path(game_folder(), path), count, across, down, cell_w, cell_h,
                                    out);
}

int CanvasKit::delete_image(ImageHandle image) { return canvas_.delete_image(image); }

int CanvasKit::image_size(ImageHandle image, int& width, int& height) {
    return canvas_.image_size(image, width, height);
}

ImageHandle CanvasKit::sub_image(int x, int y, int width, int height, ImageHandle src) {
    return canvas_.sub_image(x, y, width, height, src);
}

ImageHandle CanvasKit::make_screen(int width, int height) { return canvas_.make_screen(width, height); }
void CanvasKit::set_draw_target(ImageHandle target) { canvas_.set_draw_target(target); }

void CanvasKit::draw_image(int x, int y, ImageHandle image, int transparent) {
    canvas_.draw_image(x, y, image, transparent);
}

void CanvasKit::draw_image_rotated(double x, double y, double cx, double cy, double scale, double angle,
                                   ImageHandle image, int transparent, int flip) {
    canvas_.draw_image_rotated(x, y, cx, cy, scale, angle, image, transparent, flip);
}

void CanvasKit::draw_image_centred(int x, int y, double scale, double angle, ImageHandle image,
                                   int transparent, int flip) {
    canvas_.draw_image_centred(x, y, scale, angle, image, transparent, flip);
}

void CanvasKit::draw_line(int x1, int y1, int x2, int y2, Colour colour, int thickness) {
    canvas_.draw_line(x1, y1, x2, y2, colour, thickness);
}

void CanvasKit::set_blend(int mode, int value) { canvas_.set_blend(mode, value); }
void CanvasKit::draw_text(int x, int y, Colour colour, std::string_view text) {
    canvas_.draw_text(x, y, colour, text);
}
void CanvasKit::set_font_size(int size) { canvas_.set_font_size(size); }
void CanvasKit::set_font_thickness(int thickness) { canvas_.set_font_thickness(thickness); }
void CanvasKit::set_font_name(std::string_view name) { canvas_.set_font_name(name); }
void CanvasKit::set_font_type(int type) { canvas_.set_font_type(type); }
void CanvasKit::clear_screen() { canvas_.clear_screen(); }

std::optional<std::vector<std::string>> CanvasKit::list_folder(std::string_view folder) {
    const std::string path = game_file_path(game_folder(), folder);
    auto names = list_folder_entries(path);
    if (!names) return names;
    // What could never be opened as a picture is not offered: a FIFO, a folder, a device, a file of
    // gigabytes, a dangling link, a file this player may not read.
    std::erase_if(*names, [&](const std::string& name) { return !could_be_picture_file(path + "/" + name); });
    if (names->empty()) return std::nullopt;
    return names;
}

}  // namespace kelvara
