#pragma once

// The busiest fishing frame a player sees, for the frame and logic benchmarks: night under the
// harbour lamp with a bait on, a school crossing the water, a fish fighting on a bent rod while the
// reel winds with the hand turning it, a splash at the line, and the status display. A second of
// play (60 ticks) runs from that state, then the game is put back to it, so every tick measured draws
// every part and no fish is landed or lost along the way.
//
// Portable, so the Windows benchmark ticks the same state: it needs no benchmark framework.

#include <string>

#include "app/program.h"
#include "platform/headless_kit.h"

namespace kelvara::bench {

class BusyGame {
public:
    static constexpr int ticks_per_round = 60;

    explicit BusyGame(Program& program) : program_(program) {}

    // Starts the game and arranges the busy state; false when the game did not start.
    bool start(HeadlessKit& kit) {
        if (program_.start() != 0) return false;
        GameGlobals& g = program_.globals;
        g.time_mode = time_night_lamp;
        g.bait = 10001;
        g.hooked_species = 50004;
        g.catch_size = 40;
        g.school_active = 1;
        g.school_species = 50007;
        g.school_size = 20;
        g.school_count = 20;
        g.school_x = 0;
        g.school_y = 520;
        g.school_heading = 1.5707963705062866 + 0.2;

        FishingGame& game = program_.game;
        game.scenery_fish_tick = 40;
        game.hooked = 1;
        game.fish_class = 1;
        game.fight_state = 1;
        game.fight_move = 3;
        game.move_start_tick = -1;
        game.fight_ticks = 200;
        game.sinker_depth = 1.5;
        game.line_out = 12;
        game.splash_active = 1;
        game.splash_tick = 0;
        game.rod_angle = -2.0;

        // The middle button winds the reel slowly; the mouse rests.
        kit.set_buttons(button::middle);
        kit.set_mouse(400, 400);
        game.last_mouse_x = 400;
        game.last_mouse_y = 400;

        rig_ = game;
        globals_ = g;
        return true;
    }

    // One tick of the main loop; every ticks_per_round ticks the busy state is put back first.
    void tick() {
        if (tick_ == ticks_per_round) {
            static_cast<RigState&>(program_.game) = rig_;
            program_.globals = globals_;
            tick_ = 0;
        }
        program_.run_pass();
        const FishingGame& game = program_.game;
        fighting_ += game.hooked == 1 && game.fight_state == 1 && game.rod_picture > 0;
        school_ += program_.globals.school_active == 1;
        reeling_ += game.reel_turning == 1;
        splashing_ += game.splash_active == 1;
        ++tick_;
        ++ticks_;
    }

    // The share of the ticks measured in which each part was on screen (1 = in every tick).
    struct Shares {
        double fighting, school, reeling, splash;
    };
    Shares shares() const {
        const double n = ticks_ > 0 ? static_cast<double>(ticks_) : 1.0;
        return {static_cast<double>(fighting_) / n, static_cast<double>(school_) / n,
                static_cast<double>(reeling_) / n, static_cast<double>(splashing_) / n};
    }

    // The shares as Google Benchmark counters. A template, so that only the programs that report to
    // Google Benchmark (which pass its benchmark::State) need its header.
    template <class BenchmarkState>
    void report(BenchmarkState& state) const {
        const Shares s = shares();
        state.counters["fighting"] = s.fighting;
        state.counters["school"] = s.school;
        state.counters["reeling"] = s.reeling;
        state.counters["splash"] = s.splash;
    }

private:
    Program& program_;
    RigState rig_;
    GameGlobals globals_;
    int tick_ = 0;
    long ticks_ = 0, fighting_ = 0, school_ = 0, reeling_ = 0, splashing_ = 0;
};

}  // namespace kelvara::bench
