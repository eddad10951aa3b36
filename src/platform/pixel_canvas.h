#pragma once

// The game's own painter: pictures decoded once into the painter's format, and every drawing
// operation of the game applied to one 800 × 750 back buffer, with the same pixels on every machine.
// It draws what Cairo drew for the game (its bilinear sampling, its OVER with opacity, its
// unsmoothed lines), within a level or two of rounding; the window kit and the headless kit both draw
// through it, so a headless frame is the frame a player sees.

#include <cstdint>
#include <list>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/frame_scaler.h"
#include "platform/painter.h"
#include "platform/picture_decoding.h"
#include "platform/pixel_kernels.h"
#include "platform/pixel_picture.h"
#include "platform/text_rasteriser.h"
#include "platform/tile_mask.h"

namespace kelvara {

class PixelCanvas {
  public:
    // Text is rasterised by the machine's rasteriser, or by `text` when given.
    PixelCanvas(int width, int height, std::unique_ptr<TextRasteriser> text = {});
    ~PixelCanvas();
    PixelCanvas(const PixelCanvas&) = delete;
    PixelCanvas& operator=(const PixelCanvas&) = delete;

    // Pictures. A picture that cannot be decoded (missing, not a picture, not a regular file, absurd
    // size) gives −1.
    ImageHandle load_image(const std::string& file);
    // These files are about to be loaded, usually in this order: they are decoded on the other cores
    // meanwhile. Each is still loaded, and becomes a picture, only through load_image.
    void decode_ahead(std::vector<std::string> files);
    // The same on `workers` threads besides the caller's, each file decoded by `decode`: for a test
    // to see what the workers do.
    void decode_ahead(std::vector<std::string> files, unsigned workers, PictureDecoder decode);
    int load_image_strip(const std::string& file, int count, int across, int down, int cell_w, int cell_h,
                         ImageHandle* out);
    // A picture made by the caller (kept whole); −1 when it is empty.
    ImageHandle add_image(PixelPicture picture);
    int delete_image(ImageHandle image);
    int image_size(ImageHandle image, int& width, int& height) const;
    ImageHandle sub_image(int x, int y, int width, int height, ImageHandle src);
    ImageHandle make_screen(int width, int height);
    // Draws into the back buffer or into a picture from make_screen from now on.
    void set_draw_target(ImageHandle target);

    void draw_image(int x, int y, ImageHandle image, int transparent);
    void draw_image_rotated(double x, double y, double cx, double cy, double scale, double angle,
                            ImageHandle image, int transparent, int flip);
    void draw_image_centred(int x, int y, double scale, double angle, ImageHandle image, int transparent,
                            int flip);
    void draw_line(int x1, int y1, int x2, int y2, Colour colour, int thickness);
    void set_blend(int mode, int value);
    void draw_text(int x, int y, Colour colour, std::string_view text);
    void set_font_size(int size);
    void set_font_thickness(int thickness);
    void set_font_name(std::string_view name);
    void set_font_type(int type);
    void clear_screen();

    // The back buffer: every pixel opaque (alpha 0xFF).
    const PixelPicture& back_buffer() {
        settle_opening();
        return back_buffer_;
    }
    // Where the back buffer may have changed since this was last asked (nowhere else did it), for
    // the window to compare and show only those parts. Valid until the next call.
    const TileMask& take_changes();
    int width() const { return back_buffer_.width; }
    int height() const { return back_buffer_.height; }

  private:
    // The part of a picture (or of a halved copy) that is kept: its pixels from (x, y) on; everything
    // outside it is transparent.
    struct Part {
        PixelPicture pixels;
        int x = 0;
        int y = 0;
        // Where each row is painted, made when the part is first drawn turned or scaled.
        mutable std::vector<pixels::RowSpan> spans;
    };
    struct Picture {
        // A decoded picture keeps only its painted part.
        Part kept;
        int width = 0;
        int height = 0;
        // The picture at half, a quarter, … of its size, made when first needed: a strongly reduced
        // picture is drawn from the nearest of these, instead of sampling a few scattered pixels of
        // the whole picture.
        mutable std::vector<Part> reductions;
    };
    // Where the picture's rectangle lands: picture pixel (u, v) of a part's pixels on the target
    // where the inverse of this matrix puts it. Cairo's order of terms: x' = xx·x + xy·y + x0.
    struct Affine {
        double xx = 1, yx = 0, xy = 0, yy = 1, x0 = 0, y0 = 0;
        // This placement followed, in the picture's space, by `then`.
        Affine operator*(const Affine& then) const;
        bool invert(Affine& inverse) const;
        void apply(double& x, double& y) const;
    };
    struct TextKey {
        std::string text;
        TextStyle style;
        Colour colour;
        bool operator==(const TextKey&) const = default;
    };
    struct TextKeyHash {
        std::size_t operator()(const TextKey& key) const;
    };
    using TextEntries = std::list<std::pair<TextKey, TextPicture>>;

    const Picture* picture(ImageHandle image) const;
    ImageHandle add_decoded(DecodedPicture decoded);
    PixelPicture& target();
    // The target's pixels x0..x1 − 1 of rows y0..y1 − 1 (clipped) are about to be drawn.
    void note_drawn(long long x0, long long y0, long long x1, long long y1);
    // Gives a cropped picture its whole rectangle back, before it is drawn into.
    static void uncrop(Picture& picture);
    // The reduction for drawing at `scale` (level 0 is the picture's kept part), and how many times
    // it was halved.
    static const Part& reduction_for(const Picture& picture, double scale, int& levels);
    static Part halve(const Part& level, int level_width, int level_height);

    // A part's pixels placed unscaled with their top-left on (x, y) of the target; the picture's
    // rectangle of w × h at (rect_x, rect_y) is filled black first when drawn opaque.
    void draw_exact(const Part& part, long long rect_x, long long rect_y, int w, int h, int transparent);
    // A part's pixels placed by `place` (from the part's own pixels to the target) and sampled
    // bilinearly; the rectangle of w × h at (rect_x, rect_y) of the part's space black first when opaque.
    void draw_placed(const Part& part, const Affine& place, int rect_x, int rect_y, int w, int h,
                     int transparent);
    void fill_placed_rectangle(const Affine& place, const Affine& inverse, double x0, double y0, double x1,
                               double y1);
    const TextPicture& text_picture(std::string_view text, Colour colour);
    // Draws the frame's opening now, if it was put off.
    void settle_opening();

    PixelPicture back_buffer_;
    ImageHandle target_ = kelvara::back_buffer;
    std::vector<Picture> pictures_;  // handle h lives at index h − 1; a deleted one is empty
    std::unique_ptr<DecodeAhead> ahead_;
    unsigned opacity_ = 255;
    std::vector<std::uint32_t> row_;  // one row of samples

    // A frame's opening (the back buffer cleared, then whole pictures laid on it unscaled: the
    // fishing spot, the time of day over it) is put off until something else is drawn. Most frames
    // open as the last one did, and then the back buffer as it stood after that opening, kept from
    // an earlier frame, is copied instead of drawing the opening again.
    struct OpeningDraw {
        ImageHandle image;
        int x, y, transparent;
        unsigned opacity;
        bool operator==(const OpeningDraw&) const = default;
    };
    bool opening_pending_ = false;
    std::vector<OpeningDraw> opening_;       // this frame's, not drawn yet
    std::vector<OpeningDraw> last_opening_;  // the last frame's
    std::vector<OpeningDraw> kept_opening_;  // the opening kept_frame_ shows
    PixelPicture kept_frame_;
    // Outside off_kept_ the back buffer holds kept_frame_ (when back_holds_kept_): the next opening
    // restores only that part.
    bool back_holds_kept_ = false;
    TileMask off_kept_;
    TileMask changed_;  // drawn since take_changes
    TileMask taken_;    // what take_changes last handed on

    std::unique_ptr<TextRasteriser> rasteriser_;
    TextStyle text_style_;
    // The text pictures drawn lately, the latest first: a screen of text is rasterised once, not
    // every frame.
    TextEntries texts_;
    std::size_t text_pixels_ = 0;  // in texts_
    std::unordered_map<TextKey, TextEntries::iterator, TextKeyHash> text_index_;
};

}  // namespace kelvara
