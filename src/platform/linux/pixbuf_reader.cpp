// Picture files decoded by GdkPixbuf.

#include <gdk-pixbuf/gdk-pixbuf.h>

#include <cstring>

#include "platform/picture_decoding.h"
#include "platform/picture_files.h"
#include "platform/picture_reader.h"

namespace kelvara {
namespace {

// The formats a picture of the game may be in, as the picture library names them.
bool is_picture_format(GdkPixbufFormat* format) {
    if (!format) return false;
    gchar* name = gdk_pixbuf_format_get_name(format);
    const bool known = name && (std::strcmp(name, "png") == 0 || std::strcmp(name, "jpeg") == 0 ||
                                std::strcmp(name, "bmp") == 0);
    g_free(name);
    return known;
}

}  // namespace

std::optional<ReadPicture> read_picture_file(const std::string& file) {
    if (!could_be_picture_file(file)) return std::nullopt;
    // Only the header is read here: its format and its size decide before anything is decoded.
    int w = 0, h = 0;
    if (!is_picture_format(gdk_pixbuf_get_file_info(file.c_str(), &w, &h)) || !picture_size_allowed(w, h))
        return std::nullopt;
    GError* error = nullptr;
    GdkPixbuf* decoded = gdk_pixbuf_new_from_file(file.c_str(), &error);
    if (error) g_error_free(error);
    if (!decoded) return std::nullopt;
    const std::shared_ptr<GdkPixbuf> pixbuf(decoded, [](GdkPixbuf* p) { g_object_unref(p); });
    const int channels = gdk_pixbuf_get_n_channels(decoded);
    const bool alpha = gdk_pixbuf_get_has_alpha(decoded);
    if (gdk_pixbuf_get_bits_per_sample(decoded) != 8 ||
        gdk_pixbuf_get_colorspace(decoded) != GDK_COLORSPACE_RGB || channels != (alpha ? 4 : 3) ||
        !picture_size_allowed(gdk_pixbuf_get_width(decoded), gdk_pixbuf_get_height(decoded)))
        return std::nullopt;
    ReadPicture read;
    read.width = gdk_pixbuf_get_width(decoded);
    read.height = gdk_pixbuf_get_height(decoded);
    read.channels = channels;
    read.stride = gdk_pixbuf_get_rowstride(decoded);
    read.pixels = gdk_pixbuf_read_pixels(decoded);
    read.owner = pixbuf;
    return read;
}

void prepare_picture_reader() {
    // The picture library finds its decoders on first use; that happens here, before any worker runs.
    g_slist_free(gdk_pixbuf_get_formats());
}

}  // namespace kelvara
