#pragma once

// The random player of the soak. Most of the time an angler who plays to catch fish, with a slip of
// the hand now and then, so the game reaches its deep states (bites, fights, tiring, lifting, the
// catch screen, snags); for spans of its own a hand on every input at random: mouse far outside the
// window, wheel turns of any size, any buttons and keys held for any time, any menu item. Now and
// then the player ends the program (Escape, "閉じる" or the close box); the soak starts it again.

#include <cstdint>
#include <map>
#include <random>
#include <string>

#include "game/fishing_game.h"
#include "platform/headless_kit.h"

namespace kelvara::soak {

class Player {
public:
    explicit Player(std::uint64_t seed) : random_(seed) {}

    // A fresh program in a fresh window: nothing is held.
    void new_session();
    // Sets the input of this tick on the kit: what is held and where the mouse is, wheel turns, and
    // a menu item, a dialog button or the close box, which the next message pump delivers.
    void play(long tick, HeadlessKit& kit, const FishingGame& game, const GameGlobals& g);
    // The player's answer to a message box.
    MessageAnswer answer(MessageButtons buttons);

    bool closed_window() const { return closed_window_; }
    // The input as it stands, for a trace.
    std::string describe() const;

private:
    enum class Mode { angler, chaos };

    bool chance(double p) { return std::uniform_real_distribution<double>(0, 1)(random_) < p; }
    long between(long low, long high) { return std::uniform_int_distribution<long>(low, high)(random_); }
    template <typename T, std::size_t N>
    const T& pick(const T (&items)[N]) {
        return items[static_cast<std::size_t>(between(0, static_cast<long>(N) - 1))];
    }

    void hold_key(int code, long ticks) { key_until_[code] = std::max(key_until_[code], tick_ + ticks - 1); }
    void hold_buttons(int bits, long ticks) {
        for (int bit = 0; bit < 8; ++bit)
            if (bits & (1 << bit)) button_until_[bit] = std::max(button_until_[bit], tick_ + ticks - 1);
    }
    void turn(int notches) { wheel_ += notches; }

    // Slips of the hand in the angler's play (rate 1 in 20 of the chaos's), or the chaos itself.
    void stray(HeadlessKit& kit, double rate);
    void end_now_and_then(HeadlessKit& kit);
    void angle(HeadlessKit& kit, const FishingGame& game, const GameGlobals& g);
    void fish(const FishingGame& game, const GameGlobals& g);
    void new_plan(const GameGlobals& g);
    // Waits a human's reaction time on a new screen before answering it; true once it is over.
    bool reacted(int screen);

    std::mt19937_64 random_;
    long tick_ = 0;
    Mode mode_ = Mode::angler;
    long mode_until_ = 0;

    std::map<int, long> key_until_;     // keys held through that tick
    std::map<int, long> button_until_;  // button bits held through that tick
    int mouse_x_ = 400, mouse_y_ = 375;
    int wheel_ = 0;                     // notches turned this tick
    bool closed_window_ = false;
    int last_wheel_ = 0, last_buttons_ = 0;

    // The angler's plan for the current cast, and its reaction to a screen.
    double target_depth_ = 2.0;
    bool on_the_bottom_ = false;
    bool bare_hook_ = false;
    bool struck_ = false;               // a forward notch went in for a strike and is taken back
    long next_menu_at_ = 0;
    long next_snag_try_at_ = 0;
    int screen_ = 0;
    long react_at_ = 0;
    long plan_until_ = 0;
    int last_held_ = 0;                 // a fish, junk or a snag was on the line last tick
};

}  // namespace kelvara::soak
