// The cost of one fishing frame drawn by the headless kit: the work the real window does every tick
// before it shows the picture.

#include <benchmark/benchmark.h>

#include "app/program.h"
#include "platform/headless_kit.h"

namespace {

void fishing_frame(benchmark::State& state) {
    kelvara::HeadlessKit kit(KELVARA_GAME_DIR);
    kelvara::Program program(kit);
    if (program.start() != 0) {
        state.SkipWithError("the game did not start");
        return;
    }
    for (auto _ : state) {
        program.run_pass();
        benchmark::ClobberMemory();
    }
}
BENCHMARK(fishing_frame)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace

BENCHMARK_MAIN();
