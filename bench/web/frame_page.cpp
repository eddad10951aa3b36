// bench_frame's busy fishing frame (busy_game.h) drawn in the page, with the page's own pictures and
// text: the browser decoded the pictures and its canvas rasterised the text, the game's painter draws
// the frame in WebAssembly. Timed with round_timer.h over 9 rounds; the result is printed and handed
// to the page (kelvaraPage.benchResult), where page_figures.py reads it.

#include <emscripten/emscripten.h>

#include <cstdio>

#include "app/program.h"
#include "busy_game.h"
#include "platform/headless_kit.h"
#include "platform/language.h"
#include "round_timer.h"

EM_JS(void, page_bench_result, (double median, double fastest, double slowest, double fighting, double school,
                                double reeling, double splash), {
    Module.kelvaraPage.benchResult = { median, fastest, slowest, shares: [fighting, school, reeling, splash] };
});

int main() {
    // In the page's language, as the game draws its texts.
    kelvara::speak(kelvara::language_from_environment(), "/game/locale");
    kelvara::HeadlessKit kit("/game");
    kelvara::Program program(kit);
    kelvara::bench::BusyGame busy(program);
    if (!busy.start(kit)) {
        std::fprintf(stderr, "frame_page: the game did not start\n");
        page_bench_result(-1, -1, -1, 0, 0, 0, 0);
        return 1;
    }
    const kelvara::bench::RoundTimes times = kelvara::bench::time_rounds(9, [&] { busy.tick(); });
    kelvara::bench::print_rounds("frame (page)", times);
    const kelvara::bench::BusyGame::Shares s = busy.shares();
    page_bench_result(times.median_ms, times.fastest_ms, times.slowest_ms, s.fighting, s.school, s.reeling,
                      s.splash);
    return 0;
}
