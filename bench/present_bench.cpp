// Present: the 800 × 750 back buffer scaled into the window, letterboxed, as the window kit paints
// it every frame, onto an image surface of the window's size: 734 × 688 (the window on a 768-row
// desktop, budget 2 ms) and 1600 × 1500 (a window dragged to twice the size).

#include <benchmark/benchmark.h>

#include "app/program.h"
#include "platform/headless_kit.h"
#include "platform/letterbox.h"

namespace {

void present(benchmark::State& state) {
    // A real fishing frame in the back buffer, so the scaling reads what a player sees.
    kelvara::HeadlessKit kit(KELVARA_GAME_DIR);
    kelvara::Program program(kit);
    if (program.start() != 0) {
        state.SkipWithError("the game did not start");
        return;
    }
    program.run_pass();
    cairo_surface_t* back_buffer = kit.canvas().back_buffer();
    cairo_surface_flush(back_buffer);

    const int width = static_cast<int>(state.range(0)), height = static_cast<int>(state.range(1));
    cairo_surface_t* window = cairo_image_surface_create(CAIRO_FORMAT_RGB24, width, height);
    for (auto _ : state) {
        // A fresh context per paint, as GTK hands the draw handler one for every frame.
        cairo_t* cr = cairo_create(window);
        kelvara::paint_letterboxed(cr, back_buffer, width, height);
        cairo_destroy(cr);
        cairo_surface_flush(window);
        benchmark::ClobberMemory();
    }
    cairo_surface_destroy(window);
}
BENCHMARK(present)
    ->Args({734, 688})
    ->Args({800, 750})
    ->Args({1600, 1500})
    ->Unit(benchmark::kMillisecond)
    ->MinTime(0.5)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

}  // namespace

BENCHMARK_MAIN();
