// The soak: the real program on the headless kit, every frame drawn by the game's painter with the
// painted pictures (with --compare-cairo by Cairo too, and each frame compared), played for a great
// many ticks by a random player, with every invariant of the game checked after every pass (and the
// journal and the cooler against the catches kept, after every pass and menu command). Ending
// the program (Escape, "閉じる", the close box) starts it again on the same game folder, so saving
// and reading back the options is soaked too.
//
//   soak [--ticks N] [--seed S] [--game-dir DIR] [--watchdog SECONDS] [--trace-from TICK] [--keep]
//        [--require STATE,...] [--frames FILE] [--compare-cairo]
//
// The game folder gives the pictures (res/) and fishing spots (background/); by default the one
// named by KELVARA_SOAK_GAME_DIR, else the main build's. The program runs in a private temporary
// folder that links to them, so no player's settings or catch log is ever touched.

#include <cairo.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "app/program.h"
#include "soak/soak_kit.h"
#include "soak/watchdog.h"

namespace kelvara::soak {
namespace {

namespace fs = std::filesystem;

struct Options {
    long ticks = 30000;
    std::uint64_t seed = 1;
    std::string game_dir;
    int watchdog_seconds = 30;
    long trace_from = -1;
    bool keep = false;
    std::string frames;                 // --frames: where each frame's digest is written
    bool compare_cairo = false;         // --compare-cairo
    std::vector<std::string> required;  // states the run must reach (--require)
};

// The states a run can be required to reach, by the names --require takes; "restart" is a program
// ended and started again on the same folder, whose saved options are then checked.
constexpr std::pair<std::string_view, Reached> requirable[] = {
    {"bite", Reached::bite},       {"hook_set", Reached::hook_set},  {"landed", Reached::landed_fish},
    {"snag", Reached::snag},       {"junk", Reached::junk_hooked},   {"came_off", Reached::fish_came_off},
};

bool reached(const SoakRun& run, std::string_view state) {
    if (state == "restart") return run.sessions >= 2;
    for (const auto& [name, what] : requirable)
        if (name == state) return run.tally[what] > 0;
    return false;
}

[[noreturn]] void usage(const char* problem) {
    std::fprintf(stderr,
                 "soak: %s\nusage: soak [--ticks N] [--seed S] [--game-dir DIR] [--watchdog SECONDS] "
                 "[--trace-from TICK] [--keep] [--require STATE,...] [--frames FILE] [--compare-cairo]\n"
                 "states: restart bite hook_set landed snag junk came_off\n",
                 problem);
    std::exit(2);
}

long long number(const char* text, const char* option) {
    char* end = nullptr;
    const long long v = std::strtoll(text, &end, 10);
    if (end == text || *end != '\0' || v < 0) usage((std::string("not a number for ") + option).c_str());
    return v;
}

Options parse(int argc, char** argv) {
    Options o;
    if (const char* dir = std::getenv("KELVARA_SOAK_GAME_DIR"); dir && *dir) o.game_dir = dir;
    else o.game_dir = KELVARA_SOAK_GAME_DIR;
    for (int i = 1; i < argc; ++i) {
        const std::string option = argv[i];
        auto value = [&] {
            if (i + 1 >= argc) usage(("a value is missing after " + option).c_str());
            return argv[++i];
        };
        if (option == "--ticks") o.ticks = static_cast<long>(number(value(), "--ticks"));
        else if (option == "--seed") o.seed = static_cast<std::uint64_t>(number(value(), "--seed"));
        else if (option == "--game-dir") o.game_dir = value();
        else if (option == "--watchdog") o.watchdog_seconds = static_cast<int>(number(value(), "--watchdog"));
        else if (option == "--trace-from") o.trace_from = static_cast<long>(number(value(), "--trace-from"));
        else if (option == "--keep") o.keep = true;
        else if (option == "--compare-cairo") o.compare_cairo = true;
        else if (option == "--frames") o.frames = value();
        else if (option == "--require") {
            std::stringstream list(value());
            for (std::string state; std::getline(list, state, ',');) {
                const bool known = state == "restart" || std::any_of(std::begin(requirable), std::end(requirable),
                                                                     [&](const auto& r) { return r.first == state; });
                if (!known) usage(("no state named " + state + " for --require").c_str());
                o.required.push_back(state);
            }
        }
        else usage(("unknown option " + option).c_str());
    }
    return o;
}

// A picture file of the given size, one colour.
void write_png(const fs::path& file, int width, int height) {
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
    cairo_t* cr = cairo_create(surface);
    cairo_set_source_rgb(cr, 0.2, 0.4, 0.6);
    cairo_paint(cr);
    cairo_destroy(cr);
    cairo_surface_write_to_png(surface, file.c_str());
    cairo_surface_destroy(surface);
}

// The private game folder: res/ links to the painted pictures; background/ holds links to the real
// fishing spots and a few files a player might drop there that are no proper spot.
std::string make_game_folder(const Options& o) {
    std::string pattern = (fs::temp_directory_path() / "kelvara-soak-XXXXXX").string();
    if (!::mkdtemp(pattern.data())) {
        std::perror("soak: mkdtemp");
        std::exit(2);
    }
    const fs::path folder = pattern;
    const fs::path pictures = fs::path(o.game_dir) / "res";
    if (fs::exists(pictures / "rod0.png")) {
        fs::create_directory_symlink(fs::absolute(pictures), folder / "res");
    } else {
        std::fprintf(stderr, "soak: no painted pictures in %s: every picture is missing (-1) in this run\n",
                     pictures.c_str());
    }
    const fs::path spots = folder / "background";
    fs::create_directory(spots);
    std::error_code ignored;
    for (const auto& entry : fs::directory_iterator(fs::path(o.game_dir) / "background", ignored))
        fs::create_symlink(fs::absolute(entry.path()), spots / entry.path().filename(), ignored);
    if (!fs::exists(spots / "sea.jpg")) write_png(spots / "sea.jpg", 800, 750);  // a PNG by another name
    std::ofstream(spots / "empty.png").flush();
    std::ofstream(spots / "notes.txt") << "not a picture\n";
    write_png(spots / "tiny.png", 1, 1);
    write_png(spots / "wide.png", 2400, 60);
    return folder.string();
}

unsigned kit_seed(const SoakRun& run) {
    return static_cast<unsigned>((run.seed * 1000003u + static_cast<std::uint64_t>(run.sessions)) & 0xffffffffu);
}

}  // namespace

int soak_main(int argc, char** argv) {
    const Options options = parse(argc, argv);
    const std::string folder = make_game_folder(options);
    std::printf("soak: seed %llu, %ld ticks, pictures from %s, game folder %s\n",
                static_cast<unsigned long long>(options.seed), options.ticks, options.game_dir.c_str(),
                folder.c_str());
    std::fflush(stdout);

    SoakRun run(options.seed);
    run.ticks_wanted = options.ticks;
    run.trace_from = options.trace_from;
    run.compare_cairo = options.compare_cairo;
    if (!options.frames.empty()) {
        run.frames = std::fopen(options.frames.c_str(), "w");
        if (run.frames == nullptr) {
            std::perror(options.frames.c_str());
            return 2;
        }
    }
    start_watchdog(options.seed, options.watchdog_seconds);

    while (run.tick < run.ticks_wanted) {
        SoakKit kit(folder, kit_seed(run), run);
        if (run.compare_cairo)
            kit.compare_with_cairo([&run](const std::string& what) { fail(run, "frame drawn as Cairo draws it", what); });
        constexpr int desktop_heights[] = {1080, 830, 768, 600, 0};
        kit.set_desktop_height(desktop_heights[run.sessions % 5]);
        Program program(kit);
        kit.attach(program);
        // The automatic fishing time follows a clock that runs a minute a second: a day in 86400 ticks.
        program.game.local_clock = [&run] {
            const long minute = (run.tick / 60) % (24 * 60);
            return FishingGame::LocalTime{static_cast<int>(minute / 60), static_cast<int>(minute % 60)};
        };
        run.player.new_session();
        watchdog_tick(run.tick);
        if (program.run() != 0) {
            std::fprintf(stderr, "soak: seed %llu tick %ld: the program did not start\n",
                         static_cast<unsigned long long>(run.seed), run.tick);
            return 1;
        }
        kit.finish();
        const testing::ComparisonTally& compared = kit.tally();
        run.comparison.frames += compared.frames;
        if (compared.worst.worst > run.comparison.worst.worst) run.comparison.worst = compared.worst;
        run.comparison.most_further = std::max(run.comparison.most_further, compared.most_further);
        ++run.sessions;
    }
    stop_watchdog();
    if (run.frames != nullptr) std::fclose(run.frames);

    const double seconds = run.seconds();
    std::printf("soak: seed %llu: %ld ticks in %d program runs, %.1f s (%.2f ms a tick); every invariant held\n",
                static_cast<unsigned long long>(run.seed), run.tick, run.sessions, seconds,
                run.tick > 0 ? 1000 * seconds / static_cast<double>(run.tick) : 0.0);
    if (run.compare_cairo)
        std::printf("frames compared with Cairo's: %ld; the furthest %s; at most %ld pixels in a frame more "
                    "than %d levels off\n",
                    run.comparison.frames, run.comparison.worst.describe().c_str(), run.comparison.most_further,
                    testing::close_levels);
    std::printf("journal: %d records checked against the catches kept, %d of them junk; the cooler emptied %d "
                "times\n",
                run.records.journal_records(), run.records.junk_records(), run.records.coolers_emptied());
    std::printf("reached:\n");
    run.tally.print(stdout);
    std::printf("ranges seen:\n");
    for (const auto& [name, e] : run.extremes) std::printf("  %-14s %12.4f .. %.4f\n", name.c_str(), e.low, e.high);
    if (!options.keep) {
        std::error_code ignored;
        fs::remove_all(folder, ignored);
    }
    // A run that never reached what it exists to check passed without checking it.
    int missing = 0;
    for (const std::string& state : options.required)
        if (!reached(run, state)) {
            std::fprintf(stderr, "soak: seed %llu: %ld ticks never reached %s\n",
                         static_cast<unsigned long long>(run.seed), run.tick, state.c_str());
            ++missing;
        }
    return missing == 0 ? 0 : 1;
}

}  // namespace kelvara::soak

int main(int argc, char** argv) { return kelvara::soak::soak_main(argc, argv); }
