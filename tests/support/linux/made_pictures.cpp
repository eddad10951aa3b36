/*
 * Turns a PixelPicture into the bytes of an image file, in memory or on disk. PNG goes through a
 * Cairo surface, while JPEG and formats chosen by name go through GdkPixbuf, which needs the
 * pixels repacked as three bytes each.
 */
#include "support/made_pictures.h"

#include <gdk-pixbuf/gdk-pixbuf.h>

#include <stdexcept>

#include "support/cairo_canvas.h"

namespace kelvara::testing {

namespace {

// Cairo may call this several times for one picture, so each piece is appended to the string that
// closure points to.
cairo_status_t append_to_string(void* closure, const unsigned char* data, unsigned int length) {
    static_cast<std::string*>(closure)->append(reinterpret_cast<const char*>(data), length);
    return CAIRO_STATUS_SUCCESS;
}

// The opaque picture saved by GdkPixbuf as `type`.
std::string saved_by_gdk_pixbuf(const PixelPicture& picture, const char* type) {
    GdkPixbuf* pixbuf = gdk_pixbuf_new(GDK_COLORSPACE_RGB, FALSE, 8, picture.width, picture.height);
    if (!pixbuf) throw std::runtime_error("cannot make a picture to save");
    guchar* pixels = gdk_pixbuf_get_pixels(pixbuf);
    const int stride = gdk_pixbuf_get_rowstride(pixbuf);
    for (int y = 0; y < picture.height; ++y)
        for (int x = 0; x < picture.width; ++x) {
            const std::uint32_t p = picture.row(y)[x];
            // Rows are stepped by the stride, which can be longer than width * 3 because of
            // padding.
            guchar* to = pixels + static_cast<std::ptrdiff_t>(y) * stride + x * 3;
            // Red comes first in memory: 0x112233 is written as 11, 22, 33.
            to[0] = static_cast<guchar>(p >> 16 & 0xff);
            to[1] = static_cast<guchar>(p >> 8 & 0xff);
            to[2] = static_cast<guchar>(p & 0xff);
        }
    gchar* buffer = nullptr;
    gsize length = 0;
    const gboolean saved = gdk_pixbuf_save_to_buffer(pixbuf, &buffer, &length, type, nullptr, nullptr);
    g_object_unref(pixbuf);
    // A failed save becomes an empty string. The bytes are copied here because the buffer is
    // GLib's and is freed next.
    std::string bytes(buffer && saved ? buffer : "", saved ? length : 0);
    g_free(buffer);
    return bytes;
}

}  // namespace

std::string png_of(const PixelPicture& picture) {
    const SurfacePtr surface = surface_of(picture);
    std::string png;
    cairo_surface_write_to_png_stream(surface.get(), append_to_string, &png);
    return png;
}

// Throws when the save fails, whereas saved_as hands the empty string on to its caller.
std::string jpeg_of(const PixelPicture& picture) {
    std::string jpeg = saved_by_gdk_pixbuf(picture, "jpeg");
    if (jpeg.empty()) throw std::runtime_error("cannot make a JPEG");
    return jpeg;
}

std::string saved_as(const PixelPicture& picture, std::string_view format) {
    return saved_by_gdk_pixbuf(picture, std::string(format).c_str());
}

bool write_png(const PixelPicture& picture, const std::string& file) {
    const SurfacePtr surface = surface_of(picture);
    return cairo_surface_write_to_png(surface.get(), file.c_str()) == CAIRO_STATUS_SUCCESS;
}

}  // namespace kelvara::testing
