/*
 * Decodes a picture once into a row-by-row vector of RGBA values, from which at() and
 * opaque_count() then answer. Both ways of making a PictureFile end in load(). If decoding fails,
 * the size stays 0 and the vector empty, so loaded() is false and every point reads as
 * transparent.
 */
#include "picture_file.h"

#include <gdk-pixbuf/gdk-pixbuf.h>

namespace kelvara::art_test {

std::string game_dir() { return KELVARA_ART_GAME_DIR; }
std::string painter_path() { return KELVARA_ART_PAINTER; }

PictureFile::PictureFile(const std::string& relative) { load(game_dir() + "/" + relative); }

PictureFile PictureFile::from_path(const std::string& path) {
    PictureFile file;
    file.load(path);
    return file;
}

void PictureFile::load(const std::string& path) {
    GError* error = nullptr;
    GdkPixbuf* pixbuf = gdk_pixbuf_new_from_file(path.c_str(), &error);
    if (pixbuf == nullptr) {
        if (error != nullptr) g_error_free(error);
        return;
    }
    width_ = gdk_pixbuf_get_width(pixbuf);
    height_ = gdk_pixbuf_get_height(pixbuf);
    has_alpha_ = gdk_pixbuf_get_has_alpha(pixbuf) == TRUE;
    const int channels = gdk_pixbuf_get_n_channels(pixbuf);
    const int stride = gdk_pixbuf_get_rowstride(pixbuf);
    const guchar* data = gdk_pixbuf_read_pixels(pixbuf);
    pixels_.reserve(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_));
    for (int y = 0; y < height_; ++y) {
        // Rows can end in padding, so the step is the stride, not width times channels.
        const guchar* row = data + static_cast<std::ptrdiff_t>(y) * stride;
        for (int x = 0; x < width_; ++x) {
            const guchar* p = row + x * channels;
            // Without alpha there is no fourth byte to read, and the pixel counts as opaque.
            pixels_.push_back({p[0], p[1], p[2], has_alpha_ ? p[3] : 255});
        }
    }
    g_object_unref(pixbuf);
}

Rgba PictureFile::at(int x, int y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return {0, 0, 0, 0};
    // In a picture 10 wide, (3, 2) is entry 2 * 10 + 3 = 23.
    return pixels_[static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) + static_cast<std::size_t>(x)];
}

int PictureFile::opaque_count(int threshold) const {
    int count = 0;
    for (const Rgba& p : pixels_) count += p.a > threshold ? 1 : 0;
    return count;
}

}  // namespace kelvara::art_test
