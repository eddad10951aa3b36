// What a logic test pays before its first check: a recording kit made, the program started and its
// first frame built, and all of it ended again, as the program tests do.
//
// ctest runs every test in a process of its own, so the first of these in a process is what each
// test pays, whatever the kit sets up once per process included; it is timed once, before the
// repetitions, and reported as the counter `first_ms`. The repetitions time the ones after it.

#include <benchmark/benchmark.h>

#include <chrono>

#include "app/program.h"
#include "support/recording_kit.h"

namespace {

// True when the game started and built its first frame.
bool start_and_end() {
    kelvara::testing::RecordingKit kit;
    kelvara::Program program(kit);
    if (program.start() != 0) return false;
    program.run_pass();
    return kit.frames_presented() == 1;
}

void logic_start(benchmark::State& state) {
    static double first_ms = -1;
    if (first_ms < 0) {
        const auto begin = std::chrono::steady_clock::now();
        const bool ok = start_and_end();
        first_ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - begin).count();
        if (!ok) {
            state.SkipWithError("the game did not start");
            return;
        }
    }
    for (auto _ : state) {
        if (!start_and_end()) {
            state.SkipWithError("the game did not start");
            break;
        }
    }
    state.counters["first_ms"] = first_ms;
}
BENCHMARK(logic_start)->Unit(benchmark::kMicrosecond)->MinTime(0.5)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace

BENCHMARK_MAIN();
