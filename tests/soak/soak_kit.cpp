#include "soak/soak_kit.h"

#include <cairo.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "app/resources.h"
#include "soak/invariants.h"
#include "soak/watchdog.h"

namespace kelvara::soak {

// Used both when a run ends and when the next one starts, so the two sides compare the same
// fields. A new option must also go into the comparison and the message of check_restored_options.
SavedOptions SavedOptions::of(const GameGlobals& g) {
    SavedOptions s;
    s.atari_frequency = g.atari_frequency;
    s.hit_probability = g.hit_probability;
    s.batelost_flag = g.batelost_flag;
    s.indicator_flag = g.indicator_flag;
    s.sound_flag = g.sound_flag;
    s.vibration_flag = g.vibration_flag;
    s.time_mode = g.time_mode;
    s.auto_cycle_tick = g.auto_cycle_tick;
    s.background_name = g.background_name;
    return s;
}

// A rerun with --ticks set to the tick of a broken pass still checks that pass, because
// pump_messages checks before it compares the tick with the limit. The trace starts 200 ticks
// earlier: tick 5000 gives 4800, tick 150 gives 0. Standard output is flushed first so that its
// lines come before the report.
void fail(const SoakRun& run, std::string_view invariant, const std::string& values) {
    std::fflush(stdout);
    std::fprintf(stderr, "soak: seed %llu tick %ld: invariant \"%.*s\" broken: %s\n",
                 static_cast<unsigned long long>(run.seed), run.tick, static_cast<int>(invariant.size()),
                 invariant.data(), values.c_str());
    std::fprintf(stderr, "soak: input of that tick: %s\n", run.player.describe().c_str());
    std::fprintf(stderr, "soak: reproduce with: soak --seed %llu --ticks %ld --trace-from %ld\n",
                 static_cast<unsigned long long>(run.seed), run.tick, std::max(0L, run.tick - 200));
    std::fflush(stderr);
    stop_watchdog();
    std::abort();
}

void SoakKit::attach_menu(const MenuResource& menu, MenuHandler handler) {
    HeadlessKit::attach_menu(menu, [this, handler = std::move(handler)](int command) {
        run_.tally.add(Reached::menu_command);
        const bool close = (command & 0xffff) == command::close;
        if (close) close_command_ = true;
        emptying_ = (command & 0xffff) == command::empty_cooler;
        handler(command);
        emptying_ = false;
        // The records after every command: each one may keep the catch shown (the cooler, "閉じる")
        // or empty the cooler, and "閉じる" ends the program, which runs no other after it.
        check_records(run_.records.check(program_->globals, close));
        if (close) run_.records.program_closing();
    });
}

void SoakKit::create_spot_dialog(const SpotDialogResource& resource, DialogProc proc) {
    HeadlessKit::create_spot_dialog(resource, [this, proc = std::move(proc)](int control) {
        run_.tally.add(Reached::dialog_button);
        proc(control);
    });
}

MessageAnswer SoakKit::message_box(std::string_view, std::string_view, MessageButtons buttons) {
    run_.tally.add(Reached::message_box);
    const MessageAnswer answer = run_.player.answer(buttons);
    // Emptying the cooler asks first: a yes empties it.
    if (emptying_ && buttons == MessageButtons::yes_no && answer == MessageAnswer::yes)
        run_.records.cooler_emptied();
    return answer;
}

void SoakKit::check_records(const std::string& broken) {
    if (!broken.empty()) fail(run_, "the journal and the cooler hold the catches kept", broken);
}

// On the first start nothing has been saved yet, so the defaults in SavedOptions must match the
// program's own. After an end by the close box, run_.saved still holds the older options, so this
// also shows that such an end wrote nothing.
void SoakKit::check_restored_options() {
    const GameGlobals& g = program_->globals;
    const SavedOptions now = SavedOptions::of(g);
    const SavedOptions& saved = run_.saved;
    // The cycle's position is kept only while the cycle is the fishing time.
    const bool same = now.atari_frequency == saved.atari_frequency && now.hit_probability == saved.hit_probability &&
                      now.batelost_flag == saved.batelost_flag && now.indicator_flag == saved.indicator_flag &&
                      now.sound_flag == saved.sound_flag && now.vibration_flag == saved.vibration_flag &&
                      now.time_mode == saved.time_mode && now.background_name == saved.background_name &&
                      (now.time_mode != time_auto_cycle || now.auto_cycle_tick == saved.auto_cycle_tick);
    if (!same)
        fail(run_, "a new start reads the options the last saving end wrote",
             "read " + std::to_string(now.atari_frequency) + " " + std::to_string(now.hit_probability) + " " +
                 std::to_string(now.batelost_flag) + " " + std::to_string(now.indicator_flag) + " " +
                 std::to_string(now.sound_flag) + " " + std::to_string(now.vibration_flag) + " " +
                 std::to_string(now.time_mode) + " " + std::to_string(now.auto_cycle_tick) + " '" +
                 now.background_name + "', saved " + std::to_string(saved.atari_frequency) + " " +
                 std::to_string(saved.hit_probability) + " " + std::to_string(saved.batelost_flag) + " " +
                 std::to_string(saved.indicator_flag) + " " + std::to_string(saved.sound_flag) + " " + std::to_string(saved.vibration_flag) + " " +
                 std::to_string(saved.time_mode) + " " +
                 std::to_string(saved.auto_cycle_tick) + " '" + saved.background_name + "'");
}

// Runs after a pass and before the next input is set, so the kit still holds the keys that pass
// saw. fishing_frame tells which screen the pass drew, which the flags may no longer show.
void SoakKit::check(bool fishing_frame) {
    const FishingGame& game = program_->game;
    const GameGlobals& g = program_->globals;
    const Observed observed{game, g, *this, fishing_frame, angle_low_, angle_high_};
    for (const Invariant& invariant : invariants()) {
        const std::string broken = invariant.broken(observed);
        if (!broken.empty()) fail(run_, invariant.name, broken);
    }

    // Each fishing spot keeps the water depth it was given the first time, through every restart.
    const auto [spot, first_time] = run_.spot_depths.emplace(g.background_name, g.water_depth);
    // emplace leaves an existing entry alone, so spot->second is still the depth first seen, and
    // the comparison is exact.
    if (!first_time && spot->second != g.water_depth)
        fail(run_, "each fishing spot keeps its water depth",
             "'" + g.background_name + "' is " + std::to_string(g.water_depth) + " m, was " +
                 std::to_string(spot->second) + " m");

    const Snapshot now = Snapshot::of(game, g, key_down(key::left_ctrl) == 1);
    // The first check of a program run has no earlier snapshot and only sets the baseline, so
    // nothing is counted across a restart.
    if (last_) run_.tally.count_entered(*last_, now);
    last_ = now;

    run_.extremes["rod_angle"].see(game.rod_angle);
    run_.extremes["sinker_depth"].see(game.sinker_depth);
    run_.extremes["line_out"].see(game.line_out);
    run_.extremes["fight_ticks"].see(game.fight_ticks);
    run_.extremes["catch_size"].see(g.catch_size);

    // A pass that breaks an invariant prints no trace line, since fail has already aborted; its
    // input is in the failure report.
    if (run_.trace_from >= 0 && run_.tick >= run_.trace_from)
        std::printf("tick %ld: %s | screens %d%d%s angle %.3f depth %.3f/%.1f line_out %.3f rod %d hooked %d "
                    "class %d state %d move %d strike %d bite %d/%d snag %d junk %d tackle %d %d %d\n",
                    run_.tick, run_.player.describe().c_str(), g.catch_screen_open, g.cooler_view_open,
                    fishing_frame ? " fishing" : "", game.rod_angle, game.sinker_depth, g.water_depth, game.line_out,
                    game.rod_picture, game.hooked, game.fish_class, game.fight_state, game.fight_move,
                    game.strike_window, game.bite_pattern, game.bite_tick, game.snagged, game.junk_hooked, g.hook,
                    g.sinker, g.bait);
}

int SoakKit::pump_messages() {
    if (!started_) {
        // The program has just started: the options the last saving end wrote are back.
        started_ = true;
        check_restored_options();
        check(false);
        check_records(run_.records.session_started(folders(), program_->globals));
    } else if (pass_pending_) {
        check(fishing_frame_);
        check_records(run_.records.check(program_->globals, false));
    }
    pass_pending_ = false;

    if (run_.tick >= run_.ticks_wanted) {
        end_ = End::soak_over;
        close_window();
        return HeadlessKit::pump_messages();
    }
    ++run_.tick;
    watchdog_tick(run_.tick);
    if (run_.tick % progress_every == 0) {
        std::printf("soak: tick %ld, %d program runs, %.0f s\n", run_.tick, run_.sessions + 1, run_.seconds());
        std::fflush(stdout);
    }
    const GameGlobals& g = program_->globals;
    run_.player.play(run_.tick, *this, program_->game, g);
    if (run_.player.closed_window()) end_ = End::close_box;

    const int spot_changed_before = g.spot_changed;
    const int result = HeadlessKit::pump_messages();
    if (result != 0) return result;
    if (close_command_) {
        end_ = End::close_command;
        return result;  // the program ends without another pass
    }
    if (g.spot_changed == 1 && spot_changed_before == 0) run_.tally.add(Reached::spot_changed);

    // What the coming pass will draw, and how far its rod input may turn the rod.
    pass_pending_ = true;
    fishing_frame_ = g.catch_screen_open == 0 && g.cooler_view_open == 0;
    if (fishing_frame_) {
        const int w = mouse_wheel(0);
        angle_low_ = rod_angle_lowest + std::min(w, 0) - frame_turn_slack;
        angle_high_ = rod_angle_highest + std::max(w, 0) + frame_turn_slack;
    }
    return result;
}

// A digest of what the player sees and may click: every pixel of the frame and every menu mark. Two
// builds that play a seed alike write the same lines, so a change meant to leave the game as it was
// can be checked frame by frame.
void SoakKit::present() {
    // The base class goes first, so its drawing checks have run before the frame is digested.
    CheckedDrawing::present();
    if (run_.frames == nullptr) return;
    std::uint64_t digest = 14695981039346656037ull;  // FNV-1a
    auto add = [&digest](std::uint32_t word) {
        // Takes the four bytes of a word from the lowest up by shifting, so the digest does not
        // depend on the machine's byte order. The product wraps at 64 bits, as FNV-1a expects.
        for (int k = 0; k < 4; ++k, word >>= 8) digest = (digest ^ (word & 0xff)) * 1099511628211ull;
    };
    const PixelPicture& frame = canvas().back_buffer();
    for (const std::uint32_t pixel : frame.pixels) add(pixel);
    for (const MenuEntry& entry : menu())
        for (const MenuItem& item : entry.items) add(menu_checked(item.command) ? 1u : 0u);
    std::fprintf(run_.frames, "%ld %016llx\n", run_.tick, static_cast<unsigned long long>(digest));
}

SoakKit::End SoakKit::finish() {
    if (pass_pending_) check(fishing_frame_);
    pass_pending_ = false;
    if (end_ == End::none) end_ = End::escape;  // the only other way out of the loop
    // Escape keeps the catch shown as the program ends; "閉じる" kept it as it ran; the close box
    // and the end of the soak drop it.
    check_records(run_.records.session_ended(program_->globals, end_ == End::escape));
    switch (end_) {
        case End::escape: run_.tally.add(Reached::end_by_escape); break;
        case End::close_command: run_.tally.add(Reached::end_by_close_command); break;
        case End::close_box: run_.tally.add(Reached::end_by_close_box); break;
        default: break;
    }
    // Escape and "閉じる" save the options; the close box leaves the settings file as it was.
    if (end_ == End::escape || end_ == End::close_command) run_.saved = SavedOptions::of(program_->globals);
    return end_;
}

}  // namespace kelvara::soak
