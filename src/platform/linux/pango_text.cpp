// Text laid out and rasterised by Pango through Cairo, for the painter to place.

#include <algorithm>
#include <cstring>
#include <memory>
#include <optional>

#include "platform/linux/cairo_ptr.h"
#include "platform/picture_decoding.h"
#include "platform/text_rasteriser.h"

namespace kelvara {
namespace {

struct FontOptionsFree {
    void operator()(cairo_font_options_t* o) const { cairo_font_options_destroy(o); }
};

// Glyphs may reach a pixel or two past the ink extents Pango reports once they are rasterised; the
// picture is made this much larger on each side, then cut to what was painted.
constexpr int ink_margin = 3;

class PangoTextRasteriser final : public TextRasteriser {
  public:
    PangoTextRasteriser()
        : scratch_(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 1, 1)),
          scratch_cr_(cairo_create(scratch_.get())),
          layout_(pango_cairo_create_layout(scratch_cr_.get())) {}

    TextPicture rasterise(std::string_view text, const TextStyle& style, Colour colour) override {
        set_style(style);
        std::string shown(text);
        if (!g_utf8_validate(shown.data(), static_cast<gssize>(shown.size()), nullptr)) {
            gchar* valid = g_utf8_make_valid(shown.data(), static_cast<gssize>(shown.size()));
            shown = valid;
            g_free(valid);
        }
        pango_layout_set_text(layout_.get(), shown.data(), static_cast<int>(shown.size()));
        PangoRectangle ink{}, logical{};
        pango_layout_get_pixel_extents(layout_.get(), &ink, &logical);
        if (ink.width <= 0 || ink.height <= 0) return {};
        const int left = ink.x - ink_margin, top = ink.y - ink_margin;
        // A line longer than any picture may be (thousands of characters at the largest size) is cut
        // there: its end lies far off the screen wherever the line is drawn.
        const int w = std::min(ink.width + 2 * ink_margin, max_picture_side);
        const int h = std::min<int>(ink.height + 2 * ink_margin, static_cast<int>(max_picture_pixels / w));
        SurfacePtr surface(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h));
        if (cairo_surface_status(surface.get()) != CAIRO_STATUS_SUCCESS) return {};
        {
            ContextPtr cr(cairo_create(surface.get()));
            pango_cairo_update_layout(cr.get(), layout_.get());
            cairo_set_source_rgb(cr.get(), ((colour >> 16) & 0xff) / 255.0, ((colour >> 8) & 0xff) / 255.0,
                                 (colour & 0xff) / 255.0);
            cairo_move_to(cr.get(), -left, -top);
            pango_cairo_show_layout(cr.get(), layout_.get());
        }
        cairo_surface_flush(surface.get());
        return painted_part(surface.get(), left, top);
    }

  private:
    void set_style(const TextStyle& style) {
        if (style_ && *style_ == style) return;
        style_ = style;
        FontDescriptionPtr description(pango_font_description_new());
        pango_font_description_set_family(description.get(), style.face.c_str());
        pango_font_description_set_absolute_size(description.get(), style.size * PANGO_SCALE);
        pango_font_description_set_weight(description.get(), static_cast<PangoWeight>(style.weight));
        pango_layout_set_font_description(layout_.get(), description.get());

        std::unique_ptr<cairo_font_options_t, FontOptionsFree> options(cairo_font_options_create());
        cairo_font_options_set_antialias(options.get(),
                                         style.smooth ? CAIRO_ANTIALIAS_GRAY : CAIRO_ANTIALIAS_NONE);
        cairo_font_options_set_hint_metrics(options.get(), CAIRO_HINT_METRICS_OFF);
        pango_cairo_context_set_font_options(pango_layout_get_context(layout_.get()), options.get());
        pango_layout_context_changed(layout_.get());
    }

    // The rasterised line cut to its painted pixels, placed relative to the text's top-left.
    static TextPicture painted_part(cairo_surface_t* surface, int left, int top) {
        const int w = cairo_image_surface_get_width(surface), h = cairo_image_surface_get_height(surface);
        const unsigned char* data = cairo_image_surface_get_data(surface);
        const int stride = cairo_image_surface_get_stride(surface);
        const auto row = [&](int y) { return reinterpret_cast<const std::uint32_t*>(data + y * stride); };
        int x0 = w, y0 = h, x1 = 0, y1 = 0;
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                if (row(y)[x] != 0)
                    x0 = std::min(x0, x), x1 = std::max(x1, x + 1), y0 = std::min(y0, y), y1 = y + 1;
        if (x0 >= x1) return {};
        TextPicture text{PixelPicture(x1 - x0, y1 - y0, false), left + x0, top + y0};
        for (int y = y0; y < y1; ++y)
            std::memcpy(text.picture.row(y - y0), row(y) + x0, static_cast<std::size_t>(x1 - x0) * 4);
        return text;
    }

    SurfacePtr scratch_;
    ContextPtr scratch_cr_;
    LayoutPtr layout_;
    std::optional<TextStyle> style_;
};

}  // namespace

std::unique_ptr<TextRasteriser> make_text_rasteriser() {
    return std::make_unique<PangoTextRasteriser>();
}

}  // namespace kelvara
