/*
 * Implements the drawing calls by handing each one to the kit's single PixelCanvas member,
 * arguments and results unchanged. Only the calls that take picture names do work of their own:
 * they turn each name into a path with game_file and the base kit's folders() before the canvas
 * sees it. The bodies are templates kept out of the header, so other sources can link only against
 * the instantiations at the end.
 */
#include "platform/canvas_kit.h"

#include "platform/scripted_kit.h"

namespace kelvara {

template <class Base>
ImageHandle CanvasKit<Base>::load_image(std::string_view path) {
    // folders() comes from the template parameter Base, so it needs this->; without it the
    // compiler would not look in the base class.
    return canvas_.load_image(game_file(this->folders(), path));
}

// Builds each path with the same game_file call as load_image, so with the same folders a name
// gives the canvas the same path both ways. An empty list is still passed on.
template <class Base>
void CanvasKit<Base>::decode_ahead(const std::vector<std::string>& paths) {
    // Fetched once, so the whole list is resolved against the same folders.
    const GameFolders folders = this->folders();
    std::vector<std::string> files;
    for (const std::string& path : paths) files.push_back(game_file(folders, path));
    canvas_.decode_ahead(std::move(files));
}

template <class Base>
int CanvasKit<Base>::load_image_strip(std::string_view path, int count, int across, int down, int cell_w,
                                      int cell_h, ImageHandle* out) {
    return canvas_.load_image_strip(game_file(this->folders(), path), count, across, down, cell_w, cell_h, out);
}

template <class Base>
int CanvasKit<Base>::delete_image(ImageHandle image) {
    return canvas_.delete_image(image);
}

// The canvas gets the caller's width and height by reference; nothing here sets them first.
template <class Base>
int CanvasKit<Base>::image_size(ImageHandle image, int& width, int& height) {
    return canvas_.image_size(image, width, height);
}

template <class Base>
ImageHandle CanvasKit<Base>::sub_image(int x, int y, int width, int height, ImageHandle src) {
    return canvas_.sub_image(x, y, width, height, src);
}

template <class Base>
ImageHandle CanvasKit<Base>::make_screen(int width, int height) {
    return canvas_.make_screen(width, height);
}

template <class Base>
void CanvasKit<Base>::set_draw_target(ImageHandle target) {
    canvas_.set_draw_target(target);
}

template <class Base>
void CanvasKit<Base>::draw_image(int x, int y, ImageHandle image, int transparent) {
    canvas_.draw_image(x, y, image, transparent);
}

template <class Base>
void CanvasKit<Base>::draw_image_rotated(double x, double y, double cx, double cy, double scale, double angle,
                                         ImageHandle image, int transparent, int flip) {
    canvas_.draw_image_rotated(x, y, cx, cy, scale, angle, image, transparent, flip);
}

template <class Base>
void CanvasKit<Base>::draw_image_centred(int x, int y, double scale, double angle, ImageHandle image,
                                         int transparent, int flip) {
    canvas_.draw_image_centred(x, y, scale, angle, image, transparent, flip);
}

template <class Base>
void CanvasKit<Base>::draw_line(int x1, int y1, int x2, int y2, Colour colour, int thickness) {
    canvas_.draw_line(x1, y1, x2, y2, colour, thickness);
}

// No copy of the mode or value is kept in this class, and the same goes for the draw target and
// the font settings.
template <class Base>
void CanvasKit<Base>::set_blend(int mode, int value) {
    canvas_.set_blend(mode, value);
}

template <class Base>
void CanvasKit<Base>::draw_text(int x, int y, Colour colour, std::string_view text) {
    canvas_.draw_text(x, y, colour, text);
}

template <class Base>
void CanvasKit<Base>::set_font_size(int size) {
    canvas_.set_font_size(size);
}

template <class Base>
void CanvasKit<Base>::set_font_thickness(int thickness) {
    canvas_.set_font_thickness(thickness);
}

template <class Base>
void CanvasKit<Base>::set_font_name(std::string_view name) {
    canvas_.set_font_name(name);
}

template <class Base>
void CanvasKit<Base>::set_font_type(int type) {
    canvas_.set_font_type(type);
}

template <class Base>
void CanvasKit<Base>::clear_screen() {
    canvas_.clear_screen();
}

// The two kits that draw: the window, and the headless kit.
template class CanvasKit<KitBase>;
// Both instantiations must stay below every member definition, since they cover only members
// already defined at that point. Laying CanvasKit over another base needs its own line here.
template class CanvasKit<ScriptedKit>;

}  // namespace kelvara
