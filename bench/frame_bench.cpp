// The cost of one fishing tick in the busiest state a player sees (see busy_game.h):
//   frame  the tick drawn by the headless kit, the work the real window does every tick before it
//          shows the picture (budget 1.2 ms);
//   frame_cairo  the same tick drawn by Cairo, as the game drew before it had its own painter (the
//          tests' reference), for comparison;
//   logic  the same tick with drawing that does nothing: the game's own steps alone (budget 10 µs).
// Set KELVARA_BENCH_FRAME to a file name to keep the first busy frame as a PNG for a look.

#include <benchmark/benchmark.h>

#include <cstdlib>

#include "busy_game.h"
#include "platform/linux/cairo_ptr.h"
#include "support/cairo_canvas.h"

namespace {

using kelvara::bench::BusyGame;

// Ticks the busy game on kit K until the benchmark has its measure; `before` sees the first start.
template <class K>
void run_busy(benchmark::State& state, void (*before)(K&, BusyGame&) = nullptr) {
    K kit(KELVARA_GAME_DIR);
    kelvara::Program program(kit);
    BusyGame busy(program);
    if (!busy.start(kit)) {
        state.SkipWithError("the game did not start");
        return;
    }
    if (before != nullptr) before(kit, busy);
    for (auto _ : state) {
        busy.tick();
        benchmark::ClobberMemory();
    }
    busy.report(state);
}

// The first busy frame kept as a PNG, when KELVARA_BENCH_FRAME names a file.
void keep_first_frame(kelvara::HeadlessKit& kit, BusyGame& busy) {
    const char* file = std::getenv("KELVARA_BENCH_FRAME");
    if (file == nullptr) return;
    busy.tick();
    const kelvara::PixelPicture& frame = kit.canvas().back_buffer();
    const kelvara::SurfacePtr lent(cairo_image_surface_create_for_data(
        reinterpret_cast<unsigned char*>(const_cast<std::uint32_t*>(frame.pixels.data())), CAIRO_FORMAT_RGB24,
        frame.width, frame.height, frame.stride()));
    cairo_surface_write_to_png(lent.get(), file);
}

void frame(benchmark::State& state) { run_busy<kelvara::HeadlessKit>(state, keep_first_frame); }
BENCHMARK(frame)->Unit(benchmark::kMillisecond)->MinTime(1.0)->Repetitions(5)->ReportAggregatesOnly(true);

// The headless kit with every picture and drawing operation done by Cairo instead of the painter.
class CairoKit : public kelvara::HeadlessKit {
public:
    using HeadlessKit::HeadlessKit;
    kelvara::ImageHandle load_image(std::string_view path) override {
        return cairo_.load_image(kelvara::game_file(folders(), path));
    }
    void decode_ahead(const std::vector<std::string>&) override {}
    int load_image_strip(std::string_view path, int count, int across, int down, int cell_w, int cell_h,
                         kelvara::ImageHandle* out) override {
        return cairo_.load_image_strip(kelvara::game_file(folders(), path), count, across, down, cell_w, cell_h, out);
    }
    int delete_image(kelvara::ImageHandle image) override { return cairo_.delete_image(image); }
    int image_size(kelvara::ImageHandle image, int& width, int& height) override {
        return cairo_.image_size(image, width, height);
    }
    kelvara::ImageHandle sub_image(int x, int y, int width, int height, kelvara::ImageHandle src) override {
        return cairo_.sub_image(x, y, width, height, src);
    }
    kelvara::ImageHandle make_screen(int width, int height) override { return cairo_.make_screen(width, height); }
    void set_draw_target(kelvara::ImageHandle target) override { cairo_.set_draw_target(target); }
    void draw_image(int x, int y, kelvara::ImageHandle image, int transparent) override {
        cairo_.draw_image(x, y, image, transparent);
    }
    void draw_image_rotated(double x, double y, double cx, double cy, double scale, double angle,
                            kelvara::ImageHandle image, int transparent, int flip) override {
        cairo_.draw_image_rotated(x, y, cx, cy, scale, angle, image, transparent, flip);
    }
    void draw_image_centred(int x, int y, double scale, double angle, kelvara::ImageHandle image, int transparent,
                            int flip) override {
        cairo_.draw_image_centred(x, y, scale, angle, image, transparent, flip);
    }
    void draw_line(int x1, int y1, int x2, int y2, kelvara::Colour colour, int thickness) override {
        cairo_.draw_line(x1, y1, x2, y2, colour, thickness);
    }
    void set_blend(int mode, int value) override { cairo_.set_blend(mode, value); }
    void draw_text(int x, int y, kelvara::Colour colour, std::string_view text) override {
        cairo_.draw_text(x, y, colour, text);
    }
    void set_font_size(int size) override { cairo_.set_font_size(size); }
    void set_font_thickness(int thickness) override { cairo_.set_font_thickness(thickness); }
    void set_font_name(std::string_view name) override { cairo_.set_font_name(name); }
    void set_font_type(int type) override { cairo_.set_font_type(type); }
    void clear_screen() override { cairo_.clear_screen(); }

private:
    kelvara::CairoCanvas cairo_{kelvara::screen_width, kelvara::screen_height};
};

void frame_cairo(benchmark::State& state) { run_busy<CairoKit>(state); }
BENCHMARK(frame_cairo)->Unit(benchmark::kMillisecond)->MinTime(1.0)->Repetitions(5)->ReportAggregatesOnly(true);

// The headless kit with every drawing operation a no-op: what is left of a tick is the game's
// logic, its input sampling and its random draws.
class NoDrawingKit : public kelvara::HeadlessKit {
public:
    using HeadlessKit::HeadlessKit;
    void draw_image(int, int, kelvara::ImageHandle, int) override {}
    void draw_image_rotated(double, double, double, double, double, double, kelvara::ImageHandle, int,
                            int) override {}
    void draw_image_centred(int, int, double, double, kelvara::ImageHandle, int, int) override {}
    void draw_line(int, int, int, int, kelvara::Colour, int) override {}
    void set_blend(int, int) override {}
    void draw_text(int, int, kelvara::Colour, std::string_view) override {}
    void set_font_size(int) override {}
    void set_font_thickness(int) override {}
    void set_font_name(std::string_view) override {}
    void set_font_type(int) override {}
    void set_draw_target(kelvara::ImageHandle) override {}
    void clear_screen() override {}
};

void logic(benchmark::State& state) { run_busy<NoDrawingKit>(state); }
BENCHMARK(logic)->Unit(benchmark::kMicrosecond)->MinTime(0.5)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace

BENCHMARK_MAIN();
