/*
 * Draws pictures, lines and text with Cairo and Pango into a back buffer or, after
 * set_draw_target, into one of the canvas's own pictures; cr_ points at the context of the current
 * target. A handle is an index into pictures_ plus one. A picture has a full width and height, but
 * its surface may cover only a part placed at kept.x, kept.y. Drawing it much smaller builds
 * halved copies in reductions, which must be dropped when its pixels change. The font setters only
 * mark the font as dirty, and draw_text applies it.
 */
#include "support/cairo_canvas.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>

#include "platform/profile_file.h"
#include "platform/text_rasteriser.h"

namespace kelvara {
namespace {

constexpr std::size_t max_text_bytes = 2047;

// Each halved copy keeps this many pixels of the level it is made from around the kept part, so
// the smoothing filter's fringe past the painted pixels is kept too.
constexpr int reduction_margin = 4;

// A copy of a rectangle of a surface, in the given format.
SurfacePtr copy_part(cairo_surface_t* surface, cairo_format_t format, int x, int y, int w, int h) {
    SurfacePtr part(cairo_image_surface_create(format, w, h));
    ContextPtr cr(cairo_create(part.get()));
    // SOURCE replaces pixels, alpha included, instead of blending them. With the source moved by
    // (-x, -y), its pixel (x, y) lands at (0, 0); where the rectangle reaches outside the source,
    // an ARGB32 copy stays transparent.
    cairo_set_operator(cr.get(), CAIRO_OPERATOR_SOURCE);
    cairo_set_source_surface(cr.get(), surface, -x, -y);
    cairo_paint(cr.get());
    return part;
}

bool is_whole(double v) { return v == std::floor(v); }

}  // namespace

SurfacePtr surface_of(const PixelPicture& picture) {
    // Both formats take 4 bytes a pixel, so one row copy serves either.
    SurfacePtr surface(cairo_image_surface_create(picture.opaque ? CAIRO_FORMAT_RGB24 : CAIRO_FORMAT_ARGB32,
                                                  picture.width, picture.height));
    // A surface in an error state has no pixels to write to. It is returned as it is, and
    // add_image turns it down by its status.
    if (cairo_surface_status(surface.get()) != CAIRO_STATUS_SUCCESS) return surface;
    cairo_surface_flush(surface.get());
    unsigned char* data = cairo_image_surface_get_data(surface.get());
    const int stride = cairo_image_surface_get_stride(surface.get());
    // Row by row, because Cairo's stride may be wider than the picture's own rows.
    for (int y = 0; y < picture.height; ++y)
        std::memcpy(data + static_cast<std::ptrdiff_t>(y) * stride, picture.row(y),
                    static_cast<std::size_t>(picture.width) * 4);
    // Cairo has to be told that the pixels were changed behind its back.
    cairo_surface_mark_dirty(surface.get());
    return surface;
}

PixelPicture pixels_of(cairo_surface_t* surface) {
    // Drawing that Cairo still holds back must reach the memory before it is read directly.
    cairo_surface_flush(surface);
    PixelPicture picture(cairo_image_surface_get_width(surface), cairo_image_surface_get_height(surface),
                         cairo_image_surface_get_format(surface) == CAIRO_FORMAT_RGB24);
    const unsigned char* data = cairo_image_surface_get_data(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    for (int y = 0; y < picture.height; ++y)
        std::memcpy(picture.row(y), data + static_cast<std::ptrdiff_t>(y) * stride,
                    static_cast<std::size_t>(picture.width) * 4);
    return picture;
}

// Members are initialised in the order the class declares them, and these build on one another:
// the context needs the back buffer, and the layout needs cr_. The declarations must keep that
// order.
CairoCanvas::CairoCanvas(int width, int height)
    : width_(width),
      height_(height),
      back_buffer_(cairo_image_surface_create(CAIRO_FORMAT_RGB24, width, height)),
      back_buffer_cr_(cairo_create(back_buffer_.get())),
      cr_(back_buffer_cr_.get()),
      layout_(pango_cairo_create_layout(cr_)),
      font_name_(face_for("")) {
    clear_screen();
}

const CairoCanvas::Picture* CairoCanvas::picture(ImageHandle image) const {
    // Handles start at 1, so zero, negative and too large ones all give null. So does a deleted
    // picture, whose slot remains but has no surface.
    if (image < 1 || static_cast<std::size_t>(image) > pictures_.size()) return nullptr;
    const Picture& p = pictures_[static_cast<std::size_t>(image) - 1];
    return p.kept.surface ? &p : nullptr;
}

ImageHandle CairoCanvas::add_image(SurfacePtr surface) {
    if (!surface || cairo_surface_status(surface.get()) != CAIRO_STATUS_SUCCESS) return no_image;
    Picture p;
    // The size is read before the surface is moved away. It is the full size only for an uncropped
    // picture; add_decoded corrects it afterwards.
    p.width = cairo_image_surface_get_width(surface.get());
    p.height = cairo_image_surface_get_height(surface.get());
    p.kept.surface = std::move(surface);
    pictures_.push_back(std::move(p));
    return static_cast<ImageHandle>(pictures_.size());
}

// A decoded picture is never drawn into (unless a caller makes it a draw target), so it is kept
// cropped to its painted part: drawing then touches only the pixels that show.
ImageHandle CairoCanvas::add_decoded(DecodedPicture decoded) {
    if (!decoded.decoded()) return no_image;
    const ImageHandle image = add_image(surface_of(decoded.kept));
    if (image == no_image) return no_image;
    // add_image has just appended this entry with the size of the cropped surface. A 100 by 80
    // picture painted only in a 20 by 10 part at (30, 40) gets its full size and that offset here.
    Picture& p = pictures_.back();
    p.width = decoded.width;
    p.height = decoded.height;
    p.kept.x = decoded.x;
    p.kept.y = decoded.y;
    return image;
}

// Gives the picture a surface of its full size with alpha, so that drawing can reach all of it and
// not just the kept part. A surface that is already like that is left alone.
void CairoCanvas::uncrop(Picture& p) {
    cairo_surface_t* kept = p.kept.surface.get();
    if (p.kept.x == 0 && p.kept.y == 0 && cairo_image_surface_get_width(kept) == p.width &&
        cairo_image_surface_get_height(kept) == p.height &&
        cairo_image_surface_get_format(kept) == CAIRO_FORMAT_ARGB32)
        return;
    // The negative offset pads the left and top: a part kept at (30, 40) is copied from (-30,
    // -40), so its first pixel lands at (30, 40) again.
    p.kept.surface = copy_part(kept, CAIRO_FORMAT_ARGB32, -p.kept.x, -p.kept.y, p.width, p.height);
    p.kept.x = p.kept.y = 0;
    p.reductions.clear();
}

ImageHandle CairoCanvas::load_image(const std::string& file) { return add_decoded(decode_picture(file)); }

int CairoCanvas::load_image_strip(const std::string& file, int count, int across, int down, int cell_w,
                                  int cell_h, ImageHandle* out) {
    // Cleared first, so a failed decode leaves no stale handles behind. `out` must have room for
    // `count` handles.
    std::fill(out, out + std::max(count, 0), no_image);
    std::vector<DecodedPicture> cells = decode_strip(file, count, across, down, cell_w, cell_h);
    if (cells.empty()) return -1;
    // A cell that cannot be added leaves no_image in its own place, and the call still returns 0.
    for (int i = 0; i < count; ++i) out[i] = add_decoded(std::move(cells[static_cast<std::size_t>(i)]));
    return 0;
}

ImageHandle CairoCanvas::make_screen(int width, int height) {
    if (!picture_size_allowed(width, height)) return no_image;
    // A new ARGB32 surface starts out fully transparent.
    return add_image(SurfacePtr(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height)));
}

void CairoCanvas::set_draw_target(ImageHandle target) {
    // A handle without a live picture selects the back buffer too, so cr_ always has a target.
    const Picture* p = target == kelvara::back_buffer ? nullptr : picture(target);
    if (!p) {
        picture_cr_.reset();
        cr_ = back_buffer_cr_.get();
        // The layout is shared by all targets and has to be matched to the context it will next be
        // drawn with.
        pango_cairo_update_layout(cr_, layout_.get());
        return;
    }
    Picture& drawn = pictures_[static_cast<std::size_t>(target) - 1];
    // This may replace the surface, so the context must be made after it; `p` and `drawn` are the
    // same picture.
    uncrop(drawn);
    drawn.reductions.clear();  // they would show the picture as it was
    picture_cr_.reset(cairo_create(p->kept.surface.get()));
    cr_ = picture_cr_.get();
    pango_cairo_update_layout(cr_, layout_.get());
}

int CairoCanvas::delete_image(ImageHandle image) {
    if (!picture(image)) return -1;
    // Without this, drawing would go on into a surface that no handle reaches any more.
    if (picture_cr_ && cairo_get_target(picture_cr_.get()) == picture(image)->kept.surface.get())
        set_draw_target(kelvara::back_buffer);
    // The slot is emptied, not erased, so the handles of later pictures keep their index.
    pictures_[static_cast<std::size_t>(image) - 1] = Picture{};  // handles are never reused
    return 0;
}

int CairoCanvas::image_size(ImageHandle image, int& width, int& height) const {
    // The size reported is the full one, not that of the cropped surface; an unknown handle gives
    // 0 by 0 and -1.
    const Picture* p = picture(image);
    width = p ? p->width : 0;
    height = p ? p->height : 0;
    return p ? 0 : -1;
}

ImageHandle CairoCanvas::sub_image(int x, int y, int width, int height, ImageHandle src) {
    const Picture* p = picture(src);
    // The rectangle is checked against the full size, so it may cover areas that were cropped
    // away; those come out transparent.
    if (!p || width <= 0 || height <= 0 || x < 0 || y < 0 || x + width > p->width || y + height > p->height)
        return no_image;
    SurfacePtr part(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height));
    {
        ContextPtr cr(cairo_create(part.get()));
        cairo_set_operator(cr.get(), CAIRO_OPERATOR_SOURCE);
        // With a part kept at (30, 40) and a rectangle starting at (10, 10), the surface is placed
        // at (20, 30) in the new picture.
        cairo_set_source_surface(cr.get(), p->kept.surface.get(), p->kept.x - x, p->kept.y - y);
        cairo_paint(cr.get());
    }
    return add_image(std::move(part));
}

// Expects the caller to have moved the origin to the picture's top left corner. `w` and `h` span
// the whole picture, while the surface may be a smaller part of it, placed at surface_x,
// surface_y.
void CairoCanvas::paint_surface(cairo_surface_t* surface, double surface_x, double surface_y, int w, int h,
                                int transparent, cairo_filter_t filter) {
    cairo_t* cr = cr_;
    if (!transparent) {
        // Opaque: the picture's whole rectangle, its transparent parts black.
        cairo_rectangle(cr, 0, 0, w, h);
        cairo_set_source_rgba(cr, 0, 0, 0, opacity_);
        cairo_fill(cr);
    }
    // Outside the picture the source is empty, and Cairo composites only over its placed bounds.
    cairo_set_source_surface(cr, surface, surface_x, surface_y);
    // The filter belongs to the source pattern, so it has to be set again after each change of
    // source.
    cairo_pattern_set_filter(cairo_get_source(cr), filter);
    if (opacity_ >= 1.0)
        cairo_paint(cr);
    else
        cairo_paint_with_alpha(cr, opacity_);
}

// Picks the copy to draw from and sets `levels` to the number of halvings behind it. Copies are
// made on first use and kept in p.reductions, entry k being halved k + 1 times.
const CairoCanvas::Part& CairoCanvas::reduction_for(const Picture& p, double scale, int& levels) {
    levels = 0;
    const Part* level = &p.kept;
    // The picture's own size at each level decides how far it is halved, whatever part is kept.
    int w = p.width, h = p.height;
    // Goes one level down as long as the next copy would be enlarged by no more than 1.2. At scale
    // 0.25 the tests give 0.5, 1.0 and 2.0, so two levels are taken and the quarter-size copy is
    // drawn at 1.0.
    for (std::size_t k = 0; std::fabs(scale) * (1 << levels) * 2 <= 1.2; ++k) {
        if (w < 4 || h < 4) break;
        if (k == p.reductions.size()) {
            // The halved copy of the whole picture, cut to the kept part with a margin, starting on
            // an even pixel so that it halves on the whole picture's pixel grid.
            const int lw = cairo_image_surface_get_width(level->surface.get());
            const int lh = cairo_image_surface_get_height(level->surface.get());
            // For a part at x = 31 the margin gives 27, made even as 26: the half starts at 13,
            // and the source is placed 5 pixels in.
            int x0 = std::max(0, level->x - reduction_margin), y0 = std::max(0, level->y - reduction_margin);
            x0 -= x0 % 2, y0 -= y0 % 2;
            const int x1 = std::min(w, level->x + lw + reduction_margin);
            const int y1 = std::min(h, level->y + lh + reduction_margin);
            // Adding 1 before halving rounds up, so an odd last column or row still gets a pixel.
            Part half{SurfacePtr(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, (x1 - x0 + 1) / 2, (y1 - y0 + 1) / 2)),
                      x0 / 2, y0 / 2};
            ContextPtr cr(cairo_create(half.surface.get()));
            cairo_scale(cr.get(), 0.5, 0.5);
            cairo_set_source_surface(cr.get(), level->surface.get(), level->x - x0, level->y - y0);
            cairo_pattern_set_filter(cairo_get_source(cr.get()), CAIRO_FILTER_GOOD);
            cairo_paint(cr.get());
            p.reductions.push_back(std::move(half));
        }
        // Fetched again by index, since adding a copy may have moved the earlier ones.
        level = &p.reductions[k];
        w = (w + 1) / 2, h = (h + 1) / 2;
        ++levels;
    }
    return *level;
}

void CairoCanvas::draw_image(int x, int y, ImageHandle image, int transparent) {
    const Picture* p = picture(image);
    if (!p) return;
    CairoSaveGuard guard(cr_);
    cairo_translate(cr_, x, y);
    // Unscaled at whole pixels: every picture pixel lands on one screen pixel.
    paint_surface(p->kept.surface.get(), p->kept.x, p->kept.y, p->width, p->height, transparent,
                  CAIRO_FILTER_NEAREST);
}

// The picture's point (cx, cy) lands on (x, y), and the picture turns and scales about it.
void CairoCanvas::draw_image_rotated(double x, double y, double cx, double cy, double scale, double angle,
                                     ImageHandle image, int transparent, int flip) {
    const Picture* p = picture(image);
    if (!p) return;
    // A zero or non-finite placement has nothing to show (and would leave Cairo in an error state).
    if (!std::isfinite(x) || !std::isfinite(y) || !std::isfinite(cx) || !std::isfinite(cy) ||
        !std::isfinite(scale) || !std::isfinite(angle) || scale == 0.0 || std::fabs(scale) > 1e4 ||
        std::fabs(x) > 1e7 || std::fabs(y) > 1e7)
        return;
    const bool exact = angle == 0.0 && scale == 1.0 && !flip && is_whole(x - cx) && is_whole(y - cy);
    // A strong reduction is drawn from a prepared smaller copy, so a cheap filter stays smooth.
    int levels = 0;
    const Part& part = exact ? p->kept : reduction_for(*p, scale, levels);
    const double level_factor = 1 << levels;
    // The picture's rectangle at that level, as the halvings round it.
    int w = p->width, h = p->height;
    for (int k = 0; k < levels; ++k) w = (w + 1) / 2, h = (h + 1) / 2;

    cairo_t* cr = cr_;
    CairoSaveGuard guard(cr);
    // Cairo applies the latest of these steps to the picture first: mirror, move the centre to the
    // origin, scale, turn, then place at (x, y).
    cairo_translate(cr, x, y);
    cairo_rotate(cr, angle);
    // One pixel of the copy stands for level_factor picture pixels. At scale 0.25 with two levels
    // the factor is 4: the copy is drawn at 1.0, and a centre at 100 becomes 25.
    cairo_scale(cr, scale * level_factor, scale * level_factor);
    cairo_translate(cr, -cx / level_factor, -cy / level_factor);
    if (flip) {
        // Mirrors the picture within its own width, so cx is measured in the picture as it looks
        // after the flip.
        cairo_translate(cr, p->width / level_factor, 0);
        cairo_scale(cr, -1, 1);
    }
    paint_surface(part.surface.get(), part.x, part.y, w, h, transparent,
                  exact ? CAIRO_FILTER_NEAREST : CAIRO_FILTER_BILINEAR);
}

void CairoCanvas::draw_image_centred(int x, int y, double scale, double angle, ImageHandle image,
                                     int transparent, int flip) {
    const Picture* p = picture(image);
    if (!p) return;
    // An odd width or height puts the centre on a half pixel, so even at scale 1 and angle 0 such
    // a picture goes through the smoothing filter.
    draw_image_rotated(x, y, p->width / 2.0, p->height / 2.0, scale, angle, image, transparent, flip);
}

void CairoCanvas::draw_line(int x1, int y1, int x2, int y2, Colour colour, int thickness) {
    cairo_t* cr = cr_;
    CairoSaveGuard guard(cr);
    // Unsmoothed, through pixel centres: a 1-pixel line lights whole pixels of exactly its colour.
    cairo_set_antialias(cr, CAIRO_ANTIALIAS_NONE);
    cairo_set_line_width(cr, std::max(thickness, 1));
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_BUTT);
    // Colours are packed as 0xRRGGBB: 0xff8000 gives full red, about half green and no blue.
    cairo_set_source_rgb(cr, ((colour >> 16) & 0xff) / 255.0, ((colour >> 8) & 0xff) / 255.0,
                         (colour & 0xff) / 255.0);
    cairo_move_to(cr, x1 + 0.5, y1 + 0.5);
    cairo_line_to(cr, x2 + 0.5, y2 + 0.5);
    cairo_stroke(cr);
}

void CairoCanvas::set_blend(int mode, int value) {
    // Any mode but 1 means fully opaque, whatever the value. Only paint_surface uses the opacity:
    // lines and text are drawn at full strength.
    opacity_ = mode == 1 ? std::clamp(value, 0, 255) / 255.0 : 1.0;
}

void CairoCanvas::set_font_size(int size) {
    font_size_ = std::clamp(size, 1, 512);
    font_dirty_ = true;
}

void CairoCanvas::set_font_thickness(int thickness) {
    font_thickness_ = std::clamp(thickness, 1, 9);
    font_dirty_ = true;
}

void CairoCanvas::set_font_name(std::string_view name) {
    font_name_ = face_for(name);
    font_dirty_ = true;
}

void CairoCanvas::set_font_type(int type) {
    font_type_ = type;
    font_dirty_ = true;
}

// Puts the four font settings into the shared layout, once for however many setters ran since the
// last text.
void CairoCanvas::update_font() {
    if (!font_dirty_) return;
    font_dirty_ = false;
    FontDescriptionPtr description(pango_font_description_new());
    pango_font_description_set_family(description.get(), font_name_.c_str());
    // An absolute size is in pixels rather than points, so it does not depend on a screen
    // resolution.
    pango_font_description_set_absolute_size(description.get(), font_size_ * PANGO_SCALE);
    // Thickness 1 to 9 maps onto Pango's weights 100 to 900, with 4 giving the normal 400.
    pango_font_description_set_weight(description.get(), static_cast<PangoWeight>(font_thickness_ * 100));
    pango_layout_set_font_description(layout_.get(), description.get());

    cairo_font_options_t* options = cairo_font_options_create();
    // Font types 2, 4 and 6 are the smoothed ones; the others are drawn with hard edges.
    const bool smooth = font_type_ >= 2 && font_type_ % 2 == 0;
    cairo_font_options_set_antialias(options, smooth ? CAIRO_ANTIALIAS_GRAY : CAIRO_ANTIALIAS_NONE);
    cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
    pango_cairo_context_set_font_options(pango_layout_get_context(layout_.get()), options);
    cairo_font_options_destroy(options);
    // The layout does not notice a change to its context by itself and would go on using what it
    // had laid out.
    pango_layout_context_changed(layout_.get());
}

void CairoCanvas::draw_text(int x, int y, Colour colour, std::string_view text) {
    update_font();
    std::string shown(utf8_prefix(text, max_text_bytes));
    // Pango needs valid UTF-8. Broken bytes are replaced so that the rest of the text still shows;
    // the repaired text may be longer than the limit above.
    if (!g_utf8_validate(shown.data(), static_cast<gssize>(shown.size()), nullptr)) {
        gchar* valid = g_utf8_make_valid(shown.data(), static_cast<gssize>(shown.size()));
        shown = valid;
        g_free(valid);
    }
    cairo_t* cr = cr_;
    CairoSaveGuard guard(cr);
    pango_layout_set_text(layout_.get(), shown.data(), static_cast<int>(shown.size()));
    cairo_set_source_rgb(cr, ((colour >> 16) & 0xff) / 255.0, ((colour >> 8) & 0xff) / 255.0,
                         (colour & 0xff) / 255.0);
    // Pango places the top left corner of the text here, not its baseline.
    cairo_move_to(cr, x, y);
    pango_cairo_show_layout(cr, layout_.get());
}

// Clears the current draw target, whichever it is. A picture becomes opaque black, not
// transparent, because the colour is written with full alpha.
void CairoCanvas::clear_screen() {
    cairo_t* cr = cr_;
    CairoSaveGuard guard(cr);
    cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
    cairo_set_source_rgb(cr, 0, 0, 0);
    cairo_paint(cr);
}

bool CairoCanvas::write_png(const std::string& file) const {
    // The back buffer is what gets written, even while a picture is the draw target.
    cairo_surface_flush(back_buffer_.get());
    return cairo_surface_write_to_png(back_buffer_.get(), file.c_str()) == CAIRO_STATUS_SUCCESS;
}

}  // namespace kelvara
