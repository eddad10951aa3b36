#include "platform/canvas_kit.h"

#include <algorithm>

#include "platform/letterbox.h"
#include "platform/paths.h"
#include "platform/picture_decoding.h"

namespace kelvara {

CanvasKit::CanvasKit() : canvas_(screen_width, screen_height) {}

std::string CanvasKit::game_file(std::string_view relative_name) {
    return kelvara::game_file(folders(), relative_name);
}

ImageHandle CanvasKit::load_image(std::string_view path) {
    return canvas_.load_image(game_file(path));
}

void CanvasKit::decode_ahead(const std::vector<std::string>& paths) {
    std::vector<std::string> files;
    for (const std::string& path : paths) files.push_back(game_file(path));
    canvas_.decode_ahead(std::move(files));
}

int CanvasKit::load_image_strip(std::string_view path, int count, int across, int down, int cell_w, int cell_h,
                                ImageHandle* out) {
    return canvas_.load_image_strip(game_file(path), count, across, down, cell_w, cell_h,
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

namespace {

// The names in one folder that could be opened as pictures: what could never be is not offered (a
// FIFO, a folder, a device, a file of gigabytes, a dangling link, a file this player may not read).
std::vector<std::string> picture_names(const std::string& folder) {
    auto names = list_folder_entries(folder).value_or(std::vector<std::string>{});
    std::erase_if(names, [&](const std::string& name) { return !could_be_picture_file(folder + "/" + name); });
    return names;
}

}  // namespace

std::optional<std::vector<std::string>> CanvasKit::list_folder(std::string_view folder) {
    const GameFolders where = folders();
    std::vector<std::string> names = picture_names(game_file_path(where.game, folder));
    if (!where.player_spots.empty() && folder == spots_folder) {
        // The player's entry of a name takes the place of the game's, usable or not, as it does when
        // the picture is opened.
        const auto own_entries = list_folder_entries(where.player_spots).value_or(std::vector<std::string>{});
        std::erase_if(names, [&](const std::string& name) {
            return std::binary_search(own_entries.begin(), own_entries.end(), name);
        });
        const std::vector<std::string> own = picture_names(where.player_spots);
        names.insert(names.end(), own.begin(), own.end());
        std::sort(names.begin(), names.end());
    }
    if (names.empty()) return std::nullopt;
    return names;
}

}  // namespace kelvara
