// The cost of one cooler-view frame drawn by the headless kit. The view reads the whole catch log in
// every frame it is shown, so the cost grows with the log: logs of 100, 10,000 and 100,000 catches
// (a keen player's season, and far beyond). The frame must stay well inside the 16.7 ms of a tick.

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <fstream>
#include <string>

#include "app/program.h"
#include "bench_folder.h"
#include "platform/headless_kit.h"
#include "records/catch_log.h"

namespace {

// Catches as the game hands them out: the species that reach the log, each with a spread of lengths.
struct Kind {
    kelvara::SpeciesCode species;
    int shortest, longest;
};
constexpr Kind kinds[] = {
    {50001, 12, 30}, {50002, 10, 25}, {50003, 25, 32}, {50004, 25, 58}, {50005, 25, 45},
    {50006, 20, 45}, {50007, 12, 30}, {50008, 15, 40}, {50009, 30, 54}, {50011, 6, 12},
    {50014, 12, 25}, {50016, 10, 22}, {50017, 10, 24}, {50021, 6, 12},
};

void write_log(kelvara::HeadlessKit& kit, const std::string& file, int records) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    for (int i = 0; i < records; ++i) {
        const Kind& kind = kinds[kit.random_upto(static_cast<int>(std::size(kinds)) - 1)];
        const int size = kind.shortest + kit.random_upto(kind.longest - kind.shortest);
        out << kelvara::format_catch_record(kind.species, size,
                                            kelvara::place_in_cooler(kit, kind.species, size));
    }
}

void cooler_frame(benchmark::State& state) {
    BenchFolder folder;
    kelvara::HeadlessKit kit(folder.path(), 7);
    kelvara::Program program(kit);
    if (folder.path().empty() || program.start() != 0) {
        state.SkipWithError("the game did not start");
        return;
    }
    write_log(kit, kelvara::catch_log_file(kit), static_cast<int>(state.range(0)));
    program.globals.cooler_view_open = 1;
    // The first frame of a run lays every catch into the cooler once; the frames after it are the
    // ones a player watches.
    program.run_pass();
    for (auto _ : state) {
        program.run_pass();
        benchmark::ClobberMemory();
    }
    if (program.globals.cooler_view_open != 1) state.SkipWithError("the cooler view closed itself");
}
BENCHMARK(cooler_frame)
    ->Arg(0)  // the screen without catches: backgrounds, texts and the key hint
    ->Arg(100)
    ->Arg(10'000)
    ->Arg(100'000)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(3)
    ->ReportAggregatesOnly(true);

// Reading and counting alone, without drawing: the part of a frame that no picture cache can save.
void cooler_log_read(benchmark::State& state) {
    BenchFolder folder;
    kelvara::HeadlessKit kit(folder.path(), 7);
    write_log(kit, kelvara::catch_log_file(kit), static_cast<int>(state.range(0)));
    for (auto _ : state) {
        kelvara::CatchLogReader log;
        if (!log.open(kit)) {
            state.SkipWithError("the log cannot be read");
            return;
        }
        kelvara::CoolerTally tally;
        kelvara::CatchRecord record;
        while (log.next(record)) tally.count(record);
        benchmark::DoNotOptimize(tally);
    }
}
BENCHMARK(cooler_log_read)->Arg(100)->Arg(10'000)->Arg(100'000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
