/*
 * Derives every value of a numbered catch or save from its number alone, so a test can rebuild
 * what a killed writer should have left. The same small helpers feed both the game state handed to
 * the writers and the journal entry expected back, which keeps the two in step. The loop fills one
 * shared GameGlobals, calls the game's writer, and reports each write only after it returns.
 */
#include "faults/killed_writer.h"

#include <chrono>
#include <cmath>
#include <iterator>

#include "app/settings.h"
#include "app/spot_dialog.h"
#include "faults/fault_tools.h"
#include "records/journal.h"

namespace kelvara::testing {

namespace {

// Fish, the shell and the junk, neighbours never alike, so a catch shifted by one is another.
constexpr SpeciesCode kept_species[] = {50001, 50002, 60001, 50003, 50004, 50005, 50006, 60002, 50007,
                                        50008, 50009, 50011, 60003, 50014, 50016, 50017, 50021};

// Catch n's fishing spot (a name in Japanese, as a player's own spot may have) and tackle, and where
// it bit: quarter metres, which the journal's two decimals hold exactly.
std::string spot_of(int n) {
    return "磯" + std::to_string(n) + ".jpg";
}
BaitCode bait_of(int n) {
    // The periods 12 and 11 differ, so bait drifts against the number: 11 gives bait_first, 12
    // gives none, 13 gives bait_first + 2.
    return n % 12 == 0 ? none : bait_first + n % 11;
}
HookCode hook_of(int n) {
    return hook_first + n % 5;
}
SinkerCode sinker_of(int n) {
    return n % 7 == 0 ? none : sinker_first + n % 6;
}
double depth_of(int n) {
    return (n % 60) * 0.25;
}

// The fishing time in force as effective_time holds it, and the journal's code for it.
constexpr int effective_times[] = {0, time_dusk, time_night, time_night_lamp};
// Paired by index with effective_times; only the first differs, so catch 4 has 0 in its story and
// time_day in the journal.
constexpr TimeOfDayMode journal_times[] = {time_day, time_dusk, time_night, time_night_lamp};
static_assert(std::size(effective_times) == std::size(journal_times));

template <typename T, std::size_t N>
const T& cycled(const T (&items)[N], int n) {
    // Needs n from 0 up: a negative n would turn into a huge index before the modulo.
    return items[static_cast<std::size_t>(n) % N];
}

}  // namespace

SpeciesCode species_of(int n) {
    return cycled(kept_species, n);
}
int size_of(int n) {
    return 10 + n % 8;
}

void catch_of(int n, GameGlobals& g) {
    g.hooked_species = species_of(n);
    g.catch_size = size_of(n);
    g.background_name = spot_of(n);
    CatchStory& story = g.catch_story;
    story.depth_m = depth_of(n);
    // Sixty ticks make one second, so catch 7 gets 420 ticks and reads back as 7.
    story.fight_ticks = 60 * n;
    story.bait = bait_of(n);
    story.hook = hook_of(n);
    story.sinker = sinker_of(n);
    story.effective_time = cycled(effective_times, n);
}

JournalEntry journal_entry_of(int n) {
    JournalEntry e;
    e.spot = spot_of(n);
    e.time = cycled(journal_times, n);
    e.bait = bait_of(n);
    e.hook = hook_of(n);
    e.sinker = sinker_of(n);
    e.depth_m = depth_of(n);
    e.fight_s = n;
    e.catch_code = species_of(n);
    e.size_cm = size_of(n);
    return e;
}

int catch_number_of(const JournalEntry& entry) {
    // Catch n fought for n whole seconds.
    const double seconds = entry.fight_s.value_or(0.0);
    // The negated range test also turns away NaN, and the upper bound keeps the cast within int;
    // 2.5 or a missing time gives 0.
    if (!(seconds >= 1 && seconds < 1e9) || seconds != std::floor(seconds)) return 0;
    return static_cast<int>(seconds);
}

void settings_of(int n, GameGlobals& g) {
    g.atari_frequency = 1 + n % 5;
    g.hit_probability = n % 5 - 2;
    // The three flags are the low bits of n: save 6 gives 0, 1, 1.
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

WriterExit write_in_a_loop(const std::string& folder, int first, int rounds,
                           const std::function<bool(const Report&)>& report) {
    WriterKit kit(folder, static_cast<unsigned>(first));
    GameGlobals g;
    if (!report({'r', 0, 0.0})) return report_failed;
    const auto started = std::chrono::steady_clock::now();
    // A negative count short-circuits, so the loop has no end of its own.
    for (int n = first; rounds < 0 || n < first + rounds; ++n) {
        // Must run every round, since the steps below overwrite background_name.
        catch_of(n, g);
        record_catch(kit, g);
        if (kit.messages_shown() != 0) return message_shown;
        if (!report({'c', n, 0.0})) return report_failed;
        settings_of(n, g);
        save_settings(kit, g);
        if (!report({'s', n, 0.0})) return report_failed;
        // Goes by the number, not the rounds done: starting at 4, the first depth is stored at 6.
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
