// The journal and the fish book with a journal of 100,000 catches (a catch every ten minutes of
// play for years): reading the whole journal as the book first opens, and one frame of each page of
// the book drawn by the headless kit. The reading must stay within a tenth of a second, so opening
// the book never stalls the game for more than a few frames; a page must be drawn well within a tick.

#include <benchmark/benchmark.h>

#include <fstream>
#include <string>

#include "app/program.h"
#include "bench_folder.h"
#include "platform/headless_kit.h"
#include "records/fish_book.h"
#include "records/journal.h"

namespace {

// Catches spread over every page of the book and over three years, on a handful of spots.
void write_journal(kelvara::HeadlessKit& kit, const std::string& file, int records) {
    using namespace kelvara;
    constexpr SpeciesCode codes[] = {mebaru, kasago, kasagotokudai, kurodai, kichinu, madai, maaji, mejina, magochi,
                                     nenbutsudai, kisu, fugu, bera, sazae, banana, nagagutsu, tawashi};
    const std::string spots[] = {"sea.jpg", "harbour.png", "rocks at dusk.jpg", "北の防波堤.png"};
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    for (int i = 0; i < records; ++i) {
        JournalEntry e;
        const int day = i * 1000 / records;  // a thousand days, oldest first
        e.when = LocalDateTime{2024 + day / 365, 1 + day % 365 / 31, 1 + day % 31 % 28, kit.random_upto(23),
                               kit.random_upto(59), kit.random_upto(59)};
        e.spot = spots[kit.random_upto(3)];
        e.time = time_day + kit.random_upto(3);
        e.bait = bait_first + kit.random_upto(bait_last - bait_first);
        e.hook = hook_first + kit.random_upto(hook_last - hook_first);
        e.sinker = sinker_first + kit.random_upto(sinker_last - sinker_first);
        e.depth_m = kit.random_upto(1200) / 100.0;
        e.fight_s = kit.random_upto(9000) / 100.0;
        e.catch_code = codes[kit.random_upto(static_cast<int>(std::size(codes)) - 1)];
        const SizeRange range = size_range_of(e.catch_code);
        e.size_cm = range.least + kit.random_upto(range.greatest - range.least);
        out << format_journal_record(e);
    }
}

// The whole journal read into the book's summary, as the book's first opening in a run reads it.
void journal_read(benchmark::State& state) {
    BenchFolder folder;
    kelvara::HeadlessKit kit(folder.path(), 7);
    write_journal(kit, kelvara::journal_file(kit.folders()), static_cast<int>(state.range(0)));
    for (auto _ : state) {
        kelvara::JournalBook book;
        book.refresh(kit);
        if (book.summary().entries() != state.range(0)) {
            state.SkipWithError("the journal did not read whole");
            return;
        }
        benchmark::DoNotOptimize(book);
    }
}
BENCHMARK(journal_read)->Arg(10'000)->Arg(100'000)->Unit(benchmark::kMillisecond);

// One frame of a page of the book (the page's number is the argument), the journal read already.
// The game started in a folder of its own with a journal of 100,000 catches, the book open on it.
struct OpenBook {
    BenchFolder folder;
    kelvara::HeadlessKit kit{folder.path(), 7};
    kelvara::Program program{kit};
    bool started = false;

    OpenBook() {
        if (folder.path().empty() || program.start() != 0) return;
        write_journal(kit, kelvara::journal_file(kit.folders()), 100'000);
        program.globals.book_open = 1;
        program.run_pass();
        started = true;
    }
};

void book_page(benchmark::State& state) {
    OpenBook book;
    if (!book.started) {
        state.SkipWithError("the game did not start");
        return;
    }
    kelvara::Program& program = book.program;
    program.book.turn_to(static_cast<int>(state.range(0)));
    program.run_pass();
    for (auto _ : state) {
        program.run_pass();
        benchmark::ClobberMemory();
    }
    if (program.globals.book_open != 1 || program.book.page() != state.range(0))
        state.SkipWithError("the book did not stay open at its page");
}
BENCHMARK(book_page)
    ->DenseRange(0, kelvara::book_page_count - 1)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(3)
    ->ReportAggregatesOnly(true);

// A page turned every frame, round the whole book: each frame draws a page other than the last one
// shown, as the frame of a turn does.
void book_turning(benchmark::State& state) {
    OpenBook book;
    if (!book.started) {
        state.SkipWithError("the game did not start");
        return;
    }
    kelvara::Program& program = book.program;
    // Once round first: what the painter makes once for a picture is made before the frames timed.
    for (int page = 0; page <= kelvara::book_page_count; ++page) {
        program.book.turn_to(page % kelvara::book_page_count);
        program.run_pass();
    }
    int page = 0;
    for (auto _ : state) {
        program.book.turn_to(page++ % kelvara::book_page_count);
        program.run_pass();
        benchmark::ClobberMemory();
    }
}
BENCHMARK(book_turning)->Unit(benchmark::kMillisecond)->Repetitions(3)->ReportAggregatesOnly(true);

}  // namespace

BENCHMARK_MAIN();
