// Start-up: from the start of Program::start() (settings read, every picture decoded, the fishing
// spot loaded) to the first fishing frame presented, drawn by the headless kit (budget 250 ms), and
// the resident memory of the process once that frame is shown (budget 120 MB).
//
// The first start of a process also pays for the font and picture libraries' own set-up, as the
// player's start does; it is timed once, before the repetitions, and reported as the counter
// `first_start_ms`, with the resident memory (`rss_MB`, VmRSS from /proc/self/status) right after
// it. The repetitions time the starts after it.

#include <benchmark/benchmark.h>

#include <chrono>
#include <fstream>
#include <memory>
#include <string>

#include "app/program.h"
#include "platform/headless_kit.h"

namespace {

// VmRSS of this process in megabytes (2^20 bytes), or −1 when it cannot be read.
double resident_megabytes() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmRSS:", 0) == 0) return std::stod(line.substr(6)) / 1024.0;  // given in kB
    return -1;
}

// A game from the start of its start-up to its first frame on screen.
struct Started {
    std::unique_ptr<kelvara::HeadlessKit> kit = std::make_unique<kelvara::HeadlessKit>(KELVARA_GAME_DIR);
    std::unique_ptr<kelvara::Program> program = std::make_unique<kelvara::Program>(*kit);
    bool ok = false;

    Started() {
        ok = program->start() == 0 && kit->frames_presented() == 0;
        program->run_pass();
        ok = ok && kit->frames_presented() == 1;
    }
};

void startup(benchmark::State& state) {
    static double first_start_ms = -1, first_rss = -1;
    if (first_start_ms < 0) {
        const auto begin = std::chrono::steady_clock::now();
        const Started first;
        first_start_ms =
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - begin).count();
        first_rss = resident_megabytes();
        if (!first.ok) {
            state.SkipWithError("the game did not start");
            return;
        }
    }
    for (auto _ : state) {
        auto started = std::make_unique<Started>();
        state.PauseTiming();
        if (!started->ok) state.SkipWithError("the game did not start");
        started.reset();  // closing the game is not part of its start
        state.ResumeTiming();
    }
    state.counters["first_start_ms"] = first_start_ms;
    state.counters["rss_MB"] = first_rss;
}
BENCHMARK(startup)->Unit(benchmark::kMillisecond)->Iterations(10)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace

BENCHMARK_MAIN();
