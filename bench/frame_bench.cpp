// The cost of one fishing tick in the busiest state a player sees (see busy_game.h):
//   frame  the tick drawn by the headless kit, the work the real window does every tick before it
//          shows the picture (budget 3 ms);
//   logic  the same tick with drawing that does nothing: the game's own steps alone (budget 10 µs).
// Set KELVARA_BENCH_FRAME to a file name to keep the first busy frame as a PNG for a look.

#include <benchmark/benchmark.h>

#include <cstdlib>

#include "busy_game.h"
#include "platform/linux/cairo_ptr.h"

namespace {

using kelvara::bench::BusyGame;

void frame(benchmark::State& state) {
    kelvara::HeadlessKit kit(KELVARA_GAME_DIR);
    kelvara::Program program(kit);
    BusyGame busy(program);
    if (!busy.start(kit)) {
        state.SkipWithError("the game did not start");
        return;
    }
    if (const char* file = std::getenv("KELVARA_BENCH_FRAME")) {
        busy.tick();
        const kelvara::PixelPicture& frame = kit.canvas().back_buffer();
        const kelvara::SurfacePtr lent(cairo_image_surface_create_for_data(
            reinterpret_cast<unsigned char*>(const_cast<std::uint32_t*>(frame.pixels.data())), CAIRO_FORMAT_RGB24,
            frame.width, frame.height, frame.stride()));
        cairo_surface_write_to_png(lent.get(), file);
    }
    for (auto _ : state) {
        busy.tick();
        benchmark::ClobberMemory();
    }
    busy.report(state);
}
BENCHMARK(frame)->Unit(benchmark::kMillisecond)->MinTime(1.0)->Repetitions(5)->ReportAggregatesOnly(true);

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

void logic(benchmark::State& state) {
    NoDrawingKit kit(KELVARA_GAME_DIR);
    kelvara::Program program(kit);
    BusyGame busy(program);
    if (!busy.start(kit)) {
        state.SkipWithError("the game did not start");
        return;
    }
    for (auto _ : state) {
        busy.tick();
        benchmark::ClobberMemory();
    }
    busy.report(state);
}
BENCHMARK(logic)->Unit(benchmark::kMicrosecond)->MinTime(0.5)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace

BENCHMARK_MAIN();
