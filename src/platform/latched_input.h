#pragma once

// The input a window's events leave for the next tick. A press is latched until that tick reads it,
// so a click or a tap quicker than a tick is never lost; a release takes effect at once. Every window
// kit keeps its mouse buttons, the game's keys and the wheel here.

namespace kelvara {

class LatchedInput {
  public:
    // A wheel's turns are counted in these parts of a notch (Windows' WHEEL_DELTA): a touchpad's
    // small turns add up to notches, the rest carried to the next turn.
    static constexpr int wheel_step = 120;

    void press_button(int bit) { held_buttons_ |= bit, pressed_buttons_ |= bit; }
    void release_button(int bit) { held_buttons_ &= ~bit; }
    void press_key(int code);
    void release_key(int code);
    // A wheel turn in parts of a notch, forward positive.
    void turn_wheel(int parts);
    // Everything let go: the window lost the keyboard, or a menu or a box took the input.
    void release_all();

    // What a tick reads: held now, or pressed since the last reading.
    int read_buttons();
    bool read_key(int code);
    int read_wheel(bool reset);

  private:
    static int key_bit(int code);
    int held_buttons_ = 0, pressed_buttons_ = 0;
    int held_keys_ = 0, pressed_keys_ = 0;
    int wheel_ = 0;            // whole notches not yet read
    int wheel_remainder_ = 0;  // part of a notch
};

}  // namespace kelvara
