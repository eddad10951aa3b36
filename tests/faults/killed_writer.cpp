/*
 * Derives each catch, settings save and new spot from a round number alone, so whoever checks the
 * files can work out what round n must have written. The loop runs the game's own writers on a
 * folder and reports each write only after it has returned.
 */
#include "faults/killed_writer.h"

#include <chrono>
#include <iterator>

#include "app/settings.h"
#include "app/spot_dialog.h"
#include "faults/fault_tools.h"
#include "records/catch_log.h"

namespace kelvara::testing {

namespace {

constexpr SpeciesCode kept_species[] = {50001, 50002, 50003, 50004, 50005, 50006, 50007,
                                        50008, 50009, 50011, 50014, 50016, 50017, 50021};

}  // namespace

// Species repeat every 14 rounds and sizes every 8, so the same pair comes back only after 56.
SpeciesCode species_of(int n) {
    return kept_species[static_cast<std::size_t>(n) % std::size(kept_species)];
}
int size_of(int n) {
    return 10 + n % 8;
}

// The tick holds n itself, from which a reader can rebuild the other values: 7 gives 3, 0, 1, 1,
// 1, 200002 and "spot7.png".
void settings_of(int n, GameGlobals& g) {
    g.atari_frequency = 1 + n % 5;
    g.hit_probability = n % 5 - 2;
    g.batelost_flag = n % 2;
    g.indicator_flag = n / 2 % 2;
    g.sound_flag = n / 4 % 2;
    g.time_mode = 200001 + n % 6;
    g.auto_cycle_tick = n;
    g.background_name = "spot" + std::to_string(n) + ".png";
}

std::string spot_name(int n) {
    return "new" + std::to_string(n) + ".png";
}

// A negative `rounds` loops until the process is killed or a write or report fails.
WriterExit write_in_a_loop(const std::string& folder, int first, int rounds,
                           const std::function<bool(const Report&)>& report) {
    WriterKit kit(folder, static_cast<unsigned>(first));
    GameGlobals g;
    // Sent before the clock starts, so the time reported at the end leaves out the start-up.
    if (!report({'r', 0, 0.0})) return report_failed;
    const auto started = std::chrono::steady_clock::now();
    for (int n = first; rounds < 0 || n < first + rounds; ++n) {
        g.hooked_species = species_of(n);
        g.catch_size = size_of(n);
        write_catch_record(kit, g);
        if (kit.messages_shown() != 0) return message_shown;
        if (!report({'c', n, 0.0})) return report_failed;
        settings_of(n, g);
        save_settings(kit, g);
        if (!report({'s', n, 0.0})) return report_failed;
        if (n % 3 == 0) {
            g.background_name = spot_name(n);
            assign_water_depth(kit, g);
            if (!report({'d', n, g.water_depth})) return report_failed;
        }
    }
    const auto took = std::chrono::steady_clock::now() - started;
    const int took_us = static_cast<int>(std::chrono::duration_cast<std::chrono::microseconds>(took).count());
    return report({'t', took_us, 0.0}) ? writer_done : report_failed;
}

}  // namespace kelvara::testing
