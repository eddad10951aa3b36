/*
 * Saves finished surfaces as PNG or JPEG and adds named ones to the list of pictures. Both writers
 * report failure by returning false. Adding a PNG to the list writes nothing yet: the surface is
 * moved into the list under a path in res/.
 */
#include "painter.h"

#include <gdk-pixbuf/gdk-pixbuf.h>

// PNG goes through Cairo (no time stamps, so the bytes repeat); JPEG through GdkPixbuf with a fixed
// quality, from an opaque copy of the picture.

namespace kelvara::art {

bool write_png(const Surface& surface, const std::string& path) {
    return cairo_surface_write_to_png(surface.get(), path.c_str()) == CAIRO_STATUS_SUCCESS;
}

bool write_jpeg(const Surface& surface, const std::string& path) {
    // Pending drawing must reach memory before the pixels are read directly.
    cairo_surface_flush(surface.get());
    const int width = surface_width(surface);
    const int height = surface_height(surface);
    const int stride = cairo_image_surface_get_stride(surface.get());
    const unsigned char* data = cairo_image_surface_get_data(surface.get());

    std::unique_ptr<GdkPixbuf, GObjectFree> pixbuf(gdk_pixbuf_new(GDK_COLORSPACE_RGB, FALSE, 8, width, height));
    if (!pixbuf) return false;
    // Rows may be padded, so the stride is asked for: 133 pixels fill 399 bytes, but a row may
    // take 400.
    const int out_stride = gdk_pixbuf_get_rowstride(pixbuf.get());
    guchar* out = gdk_pixbuf_get_pixels(pixbuf.get());
    for (int y = 0; y < height; ++y) {
        const auto* row = reinterpret_cast<const std::uint32_t*>(data + static_cast<std::ptrdiff_t>(y) * stride);
        guchar* dst = out + static_cast<std::ptrdiff_t>(y) * out_stride;
        for (int x = 0; x < width; ++x) {
            // A pixel is one native-endian word, so 0xff2a78c0 gives the bytes 2a, 78, c0 and the
            // top byte is dropped.
            const std::uint32_t p = row[x];
            dst[3 * x + 0] = static_cast<guchar>((p >> 16) & 0xff);
            dst[3 * x + 1] = static_cast<guchar>((p >> 8) & 0xff);
            dst[3 * x + 2] = static_cast<guchar>(p & 0xff);
        }
    }
    GError* error = nullptr;
    const gboolean ok = gdk_pixbuf_save(pixbuf.get(), path.c_str(), "jpeg", &error, "quality", "92", nullptr);
    if (error != nullptr) g_error_free(error);
    return ok == TRUE;
}

void add_png(PictureList& out, std::string name, Surface surface) {
    out.push_back(Picture{"res/" + std::move(name), FileKind::png, std::move(surface)});
}

}  // namespace kelvara::art
