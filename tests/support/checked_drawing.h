#pragma once

// A drawing kit that draws every frame twice: with the game's painter, as it always does, and with
// the reference (Cairo, as the game drew before it had a painter). Every call that loads, makes or
// draws a picture goes to both, so picture handles agree; each frame shown, and each frame a test
// reads, is compared and a difference beyond the tolerance reported. Comparing is off until asked for,
// so a kit built on this costs nothing more when it is not comparing.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/game_folders.h"
#include "platform/screen.h"
#include "support/cairo_canvas.h"
#include "support/frame_comparison.h"

namespace kelvara::testing {

// Over a run: how many frames were compared, and the furthest any was from Cairo's.
struct ComparisonTally {
    long frames = 0;
    FrameDifference worst;  // the frame with the largest channel difference
    long most_further = 0;  // the most pixels beyond close_levels in one frame
};

template <class Base>
class CheckedDrawing : public Base {
  public:
    using Base::Base;
    // Told what differs: a frame beyond the tolerance, or a picture one has and the other has not.
    using Report = std::function<void(const std::string& what)>;

    // Draws with Cairo too from now on, and hands each frame that differs beyond the tolerance to
    // `report`. Call it before anything is loaded, so the two hold the same pictures.
    void compare_with_cairo(Report report) {
        reference_ = std::make_unique<CairoCanvas>(screen_width, screen_height);
        report_ = std::move(report);
    }
    bool comparing() const { return reference_ != nullptr; }
    CairoCanvas* reference() { return reference_.get(); }
    const ComparisonTally& tally() const { return tally_; }

    // Compares the frame now, if anything was drawn since it was last compared.
    void check_frame() {
        if (!reference_ || !drawn_) return;
        drawn_ = false;
        const FrameDifference d = compare_frames(this->canvas().back_buffer(), reference_->back_buffer());
        ++tally_.frames;
        if (d.worst > tally_.worst.worst) tally_.worst = d;
        tally_.most_further = std::max(tally_.most_further, d.further);
        if (!d.within_tolerance() && report_) report_("the frame differs from Cairo's: " + d.describe());
    }

    ImageHandle load_image(std::string_view path) override {
        const ImageHandle image = Base::load_image(path);
        if (reference_) agree(image, reference_->load_image(game_file(this->folders(), path)), "load_image");
        return image;
    }
    int load_image_strip(std::string_view path, int count, int across, int down, int cell_w, int cell_h,
                         ImageHandle* out) override {
        const int result = Base::load_image_strip(path, count, across, down, cell_w, cell_h, out);
        if (reference_ && count > 0) {
            std::vector<ImageHandle> cells(static_cast<std::size_t>(count));
            reference_->load_image_strip(game_file(this->folders(), path), count, across, down, cell_w,
                                         cell_h, cells.data());
            for (int i = 0; i < count; ++i)
                agree(out[i], cells[static_cast<std::size_t>(i)], "load_image_strip");
        }
        return result;
    }
    int delete_image(ImageHandle image) override {
        if (reference_) reference_->delete_image(image);
        return Base::delete_image(image);
    }
    ImageHandle sub_image(int x, int y, int width, int height, ImageHandle src) override {
        const ImageHandle image = Base::sub_image(x, y, width, height, src);
        if (reference_) agree(image, reference_->sub_image(x, y, width, height, src), "sub_image");
        return image;
    }
    ImageHandle make_screen(int width, int height) override {
        const ImageHandle image = Base::make_screen(width, height);
        if (reference_) agree(image, reference_->make_screen(width, height), "make_screen");
        return image;
    }
    void set_draw_target(ImageHandle target) override {
        Base::set_draw_target(target);
        if (reference_) reference_->set_draw_target(target);
    }
    void draw_image(int x, int y, ImageHandle image, int transparent) override {
        Base::draw_image(x, y, image, transparent);
        if (reference_) reference_->draw_image(x, y, image, transparent), drawn_ = true;
    }
    void draw_image_rotated(double x, double y, double cx, double cy, double scale, double angle,
                            ImageHandle image, int transparent, int flip) override {
        Base::draw_image_rotated(x, y, cx, cy, scale, angle, image, transparent, flip);
        if (reference_)
            reference_->draw_image_rotated(x, y, cx, cy, scale, angle, image, transparent, flip),
                drawn_ = true;
    }
    void draw_image_centred(int x, int y, double scale, double angle, ImageHandle image, int transparent,
                            int flip) override {
        Base::draw_image_centred(x, y, scale, angle, image, transparent, flip);
        if (reference_)
            reference_->draw_image_centred(x, y, scale, angle, image, transparent, flip), drawn_ = true;
    }
    void draw_line(int x1, int y1, int x2, int y2, Colour colour, int thickness) override {
        Base::draw_line(x1, y1, x2, y2, colour, thickness);
        if (reference_) reference_->draw_line(x1, y1, x2, y2, colour, thickness), drawn_ = true;
    }
    void set_blend(int mode, int value) override {
        Base::set_blend(mode, value);
        if (reference_) reference_->set_blend(mode, value);
    }
    void draw_text(int x, int y, Colour colour, std::string_view text) override {
        Base::draw_text(x, y, colour, text);
        if (reference_) reference_->draw_text(x, y, colour, text), drawn_ = true;
    }
    void set_font_size(int size) override {
        Base::set_font_size(size);
        if (reference_) reference_->set_font_size(size);
    }
    void set_font_thickness(int thickness) override {
        Base::set_font_thickness(thickness);
        if (reference_) reference_->set_font_thickness(thickness);
    }
    void set_font_name(std::string_view name) override {
        Base::set_font_name(name);
        if (reference_) reference_->set_font_name(name);
    }
    void set_font_type(int type) override {
        Base::set_font_type(type);
        if (reference_) reference_->set_font_type(type);
    }
    void clear_screen() override {
        Base::clear_screen();
        if (reference_) reference_->clear_screen(), drawn_ = true;
    }
    void present() override {
        check_frame();
        Base::present();
    }

  private:
    void agree(ImageHandle painted, ImageHandle reference, const char* call) {
        if (painted == reference || !report_) return;
        report_(std::string(call) + " gave the painter picture " + std::to_string(painted) + " and Cairo " +
                std::to_string(reference));
    }

    std::unique_ptr<CairoCanvas> reference_;
    Report report_;
    bool drawn_ = false;
    ComparisonTally tally_;
};

}  // namespace kelvara::testing
