// Present: a changed 800 × 750 back buffer scaled into a picture of the window's size, letterboxed,
// which the window system then only copies. `present` is our scaler (the whole frame changed; a
// second thread helps with big pictures), `present_cairo` the way it was done before, Cairo's
// bilinear filter painting the window, for comparison. Sizes: 734 × 688 (the window on a 768-row
// desktop), 800 × 750 (the screen's own size: a copy), 1600 × 1500 (a window dragged to twice the
// size) and 3840 × 2160 (full screen on 4K: a 2304 × 2160 picture between black bars).

#include <benchmark/benchmark.h>

#include "app/program.h"
#include "platform/linux/cairo_ptr.h"
#include "platform/frame_scaler.h"
#include "platform/headless_kit.h"
#include "platform/letterbox.h"
#include "support/cairo_letterbox.h"

namespace {

// Runs `present_one(back_buffer, window)` over a real fishing frame, so the scaling reads what a
// player sees, into a window-sized image.
template <typename Present>
void present_frames(benchmark::State& state, Present present_one) {
    kelvara::HeadlessKit kit(KELVARA_GAME_DIR);
    kelvara::Program program(kit);
    if (program.start() != 0) {
        state.SkipWithError("the game did not start");
        return;
    }
    program.run_pass();
    // The painter's back buffer lent to Cairo as it is, for the Cairo way below.
    const kelvara::PixelPicture& frame = kit.canvas().back_buffer();
    const kelvara::SurfacePtr lent(cairo_image_surface_create_for_data(
        reinterpret_cast<unsigned char*>(const_cast<std::uint32_t*>(frame.pixels.data())), CAIRO_FORMAT_RGB24,
        frame.width, frame.height, frame.stride()));
    cairo_surface_t* back_buffer = lent.get();

    const int width = static_cast<int>(state.range(0)), height = static_cast<int>(state.range(1));
    kelvara::SurfacePtr window(cairo_image_surface_create(CAIRO_FORMAT_RGB24, width, height));
    for (auto _ : state) {
        present_one(back_buffer, window.get());
        benchmark::ClobberMemory();
    }
}

void present(benchmark::State& state) {
    kelvara::FrameScaler scaler;
    scaler.resize(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    bool cleared = false;
    present_frames(state, [&](cairo_surface_t* back_buffer, cairo_surface_t* window) {
        cairo_surface_flush(window);
        std::uint8_t* pixels = cairo_image_surface_get_data(window);
        const int stride = cairo_image_surface_get_stride(window);
        if (!cleared) {  // once a size, as the window kit does
            scaler.clear(pixels, stride);
            cleared = true;
        }
        scaler.scale(cairo_image_surface_get_data(back_buffer), cairo_image_surface_get_stride(back_buffer),
                     pixels, stride, 0, kelvara::screen_height - 1);
        cairo_surface_mark_dirty(window);
    });
}

void present_cairo(benchmark::State& state) {
    present_frames(state, [&](cairo_surface_t* back_buffer, cairo_surface_t* window) {
        // A fresh context per paint, as GTK handed the draw handler one for every frame.
        kelvara::ContextPtr cr(cairo_create(window));
        kelvara::paint_letterboxed(cr.get(), back_buffer, cairo_image_surface_get_width(window),
                                   cairo_image_surface_get_height(window));
        cr.reset();
        cairo_surface_flush(window);
    });
}

void window_sizes(benchmark::internal::Benchmark* b) {
    b->Args({734, 688})
        ->Args({800, 750})
        ->Args({1600, 1500})
        ->Args({3840, 2160})
        ->Unit(benchmark::kMillisecond)
        ->MinTime(0.5)
        ->Repetitions(5)
        ->ReportAggregatesOnly(true);
}
BENCHMARK(present)->Apply(window_sizes)->UseRealTime();
BENCHMARK(present_cairo)->Apply(window_sizes);

}  // namespace

BENCHMARK_MAIN();
