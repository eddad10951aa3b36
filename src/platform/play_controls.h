#pragma once

// Playing without a mouse. The rules read a pointer, a wheel, three buttons and four keys
// (TickInput); the keyboard's play keys and the gamepads are turned into exactly those, so the game
// plays the same whichever hands hold the rod:
//
//   the arrow keys, the left stick      move the grip, as the pointer's motion does
//   Q and A, the right stick            tilt the rod as the wheel's notches do (forward sets the hook)
//   Z, the left trigger                 let line out (left button)
//   X, the right shoulder               wind slowly (middle button)
//   C, the right trigger                wind fast (right button)
//   pad A held / pressed                left Ctrl (lift) / Space (keep the catch, leave the cooler)
//   pad Y pressed                       left Shift (keep the catch and open the cooler)
//   pad Start                           opens the menu bar
//   the arrow keys, the d-pad; pad B     the full screens' steps (TickInput::step_left…); back
//
// While a menu, the spot dialog or a message box is open, the pads steer it instead: the d-pad or the
// left stick moves, A confirms and B (or Start) cancels.

#include <array>
#include <vector>

#include "platform/pad.h"
#include "platform/tick_input.h"

namespace kelvara {

// The play keys of the keyboard held this tick.
struct PlayKeys {
    bool up = false, down = false, left = false, right = false;
    bool tilt_up = false, tilt_down = false;                     // Q, A
    bool let_out = false, wind_slow = false, wind_fast = false;  // Z, X, C
};

// A key or a stick tilt that stands for wheel notches: one notch the tick it goes down, then, held,
// a notch every few ticks after a pause, as a key repeats. A notch every tick would sweep the rod
// across its whole range in a fifth of a second and make every tick a new try at the hook.
class NotchRepeat {
public:
    static constexpr int first_repeat_after = 15;  // ticks
    // Notches for this tick; `every` is the repeat's interval in ticks while held.
    int notch(bool down, int every);

private:
    int held_ticks_ = 0;
};

// What the pads ask of the desktop rather than of the game.
struct PadRequests {
    bool open_menu = false;
};

class PlayControls {
public:
    // How the sticks and triggers are read; the values a pad reports past its dead centre.
    static constexpr double stick_dead_zone = 0.2;
    static constexpr double trigger_pulled = 0.35, trigger_released = 0.2;
    static constexpr double tilt_pushed = 0.5, tilt_released = 0.35;

    // Adds the play keys and the pads to one tick's input from the mouse. While `playing` is false (a
    // menu or a dialog has the pads), nothing is added; whatever a pad holds then counts only once it
    // has been let go, so the press that chose a menu item never reaches the game as well.
    PadRequests add(TickInput& in, const PlayKeys& keys, const Pads& pads, bool playing = true);

private:
    struct PadMemory {
        int id = 0;
        bool seen = false;     // read this tick
        unsigned held = 0;     // buttons, and the triggers and stick tilts as buttons, last tick
        unsigned ignored = 0;  // held while the pads steered the desktop, and not let go since
        NotchRepeat tilt_up, tilt_down;
        std::array<NotchRepeat, 4> steps;  // the d-pad: left, right, up, down
    };
    unsigned held_controls(const PadState& pad, unsigned was_held) const;
    void move_pointer(TickInput& in, double dx, double dy);

    // One for each pad plugged in, changed in place tick by tick: a tick with pads allocates nothing.
    std::vector<PadMemory> pads_;
    NotchRepeat key_tilt_up_, key_tilt_down_;
    std::array<NotchRepeat, 4> key_steps_;  // the arrow keys: left, right, up, down
    // Where the keys and the sticks have moved the pointer, added to the mouse's own position: the
    // grip follows the pointer's motion, never where it is, so the two add up as motions do.
    long long pointer_dx_ = 0, pointer_dy_ = 0;
    double travel_x_ = 0.0, travel_y_ = 0.0;  // the part of a pixel moved so far
};

// The keys a pad presses while it steers a menu, the spot dialog or a message box.
enum class NavKey { up, down, left, right, confirm, cancel };

// The row of a list a pad's up or down moves its choice to, from `now` (−1 while none is chosen: the
// first press chooses the first row) among `rows`; it stops at either end.
int row_after(NavKey key, int now, int rows);

class PadNavigation {
public:
    static constexpr int first_repeat_after = 15, repeat_every = 5;  // ticks

    // The keys pressed this tick, read every tick so that a button already held when a menu opens
    // (the Start that opened it) presses nothing there. Only while `steering` are keys returned.
    // The list is the navigation's own, good until the next call.
    const std::vector<NavKey>& keys(const Pads& pads, bool steering);

private:
    struct PadMemory {
        int id = 0;
        bool seen = false;
        unsigned held = 0;
        int direction_ticks = 0;  // how long the d-pad or the stick has pointed the same way
        int direction = -1;
    };
    std::vector<PadMemory> pads_;  // changed in place, as PlayControls' are
    std::vector<NavKey> keys_;
};

}  // namespace kelvara
