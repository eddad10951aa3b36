#pragma once

// The headless kit as the soak drives it. Every message pump of the real main loop is one tick: the
// kit first checks every invariant on what the previous pass left, then lets the random player set
// this tick's input, then pumps the menu commands and dialog buttons the player chose.

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <map>
#include <optional>
#include <string>

#include "app/program.h"
#include "game/fishing_game.h"
#include "platform/headless_kit.h"
#include "soak/player.h"
#include "soak/reached.h"
#include "soak/records_watch.h"
#include "support/checked_drawing.h"

namespace kelvara::soak {

// The options a saving end wrote, which the next start must read back.
struct SavedOptions {
    int atari_frequency = 3, hit_probability = 0, batelost_flag = 1, indicator_flag = 1, sound_flag = 1,
        vibration_flag = 1;
    TimeOfDayMode time_mode = 0;
    int auto_cycle_tick = 0;
    std::string background_name = "sea.jpg";

    static SavedOptions of(const GameGlobals& g);
};

// The lowest and highest value a quantity took over the run, for the summary.
struct Extremes {
    double low = 0, high = 0;
    bool seen = false;
    void see(double v) {
        if (!seen || v < low) low = v;
        if (!seen || v > high) high = v;
        seen = true;
    }
};

// What lasts over the whole run, through every restart of the program.
struct SoakRun {
    explicit SoakRun(std::uint64_t seed_) : seed(seed_), player(seed_) {}

    std::uint64_t seed;
    long ticks_wanted = 0;
    long trace_from = -1;
    std::FILE* frames = nullptr;  // --frames: one line per frame shown, its digest
    bool compare_cairo = false;   // --compare-cairo: every frame drawn by Cairo too and compared
    testing::ComparisonTally comparison;  // over every program run
    long tick = 0;      // passes of the main loop so far, over every program run
    int sessions = 0;   // programs started
    Player player;
    Tally tally;
    SavedOptions saved;                        // the options the settings file holds
    std::map<std::string, double> spot_depths; // each fishing spot's water depth, as first seen
    RecordsWatch records;                      // the journal and the cooler as the catches kept make them
    std::map<std::string, Extremes> extremes;
    std::chrono::steady_clock::time_point began = std::chrono::steady_clock::now();

    double seconds() const { return std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count(); }
};

// Ticks between two lines of progress.
constexpr long progress_every = 100000;

// Prints what broke, with the seed and the tick that reproduce it, and aborts.
[[noreturn]] void fail(const SoakRun& run, std::string_view invariant, const std::string& values);

class SoakKit : public testing::CheckedDrawing<HeadlessKit> {
public:
    enum class End { none, escape, close_command, close_box, soak_over };

    SoakKit(std::string game_folder, unsigned kit_seed, SoakRun& run)
        : CheckedDrawing(std::move(game_folder), kit_seed), run_(run) {}

    // The program this kit runs (set before the program starts).
    void attach(Program& program) { program_ = &program; }
    // After the program returned: checks what its last pass left and notes how it ended.
    End finish();

    int pump_messages() override;
    void attach_menu(const MenuResource& menu, MenuHandler handler) override;
    void create_spot_dialog(const SpotDialogResource& resource, DialogProc proc) override;
    MessageAnswer message_box(std::string_view text, std::string_view caption, MessageButtons buttons) override;
    void present() override;

private:
    void check(bool fishing_frame);
    void check_restored_options();
    void check_records(const std::string& broken);

    SoakRun& run_;
    Program* program_ = nullptr;
    bool started_ = false;
    bool pass_pending_ = false;     // a pass ran since the last check
    bool fishing_frame_ = false;    // ... and it drew the fishing frame
    bool close_command_ = false;    // "閉じる" ran in this pump
    bool emptying_ = false;         // "クーラーを空にする" is running
    End end_ = End::none;
    double angle_low_ = rod_angle_lowest, angle_high_ = rod_angle_highest;
    std::optional<Snapshot> last_;
};

}  // namespace kelvara::soak
