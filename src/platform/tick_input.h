#pragma once

// The player's input as the game sees it in one tick: read from the kit once, at the top of the
// tick, and handed to the updates. Every rule of a tick reads the same pointer, wheel, buttons and
// keys, however often it looks.

namespace kelvara {

// Key codes of the keys the game reads (the classic keyboard scan codes).
namespace key {
constexpr int escape = 1;
constexpr int left_ctrl = 29;
constexpr int left_shift = 42;
constexpr int space = 57;
// The keys that play without a mouse: the arrows move the grip, Q and A tilt the rod, Z lets line
// out and X and C wind it in. They reach the game as the pointer, the wheel and the buttons.
constexpr int q = 16;
constexpr int a = 30;
constexpr int z = 44;
constexpr int x = 45;
constexpr int c = 46;
constexpr int up = 72;
constexpr int left = 75;
constexpr int right = 77;
constexpr int down = 80;
}  // namespace key

// Mouse button bits.
namespace button {
constexpr int left = 1;
constexpr int right = 2;
constexpr int middle = 4;
}  // namespace button

struct TickInput {
    int mouse_x = 0, mouse_y = 0;  // the pointer in logical screen coordinates
    int wheel = 0;                 // notches turned since the last reading, forward positive
    int buttons = 0;               // button bits
    bool escape = false;
    bool left_ctrl = false;
    bool left_shift = false;
    bool space = false;
    // Where the mouse itself points, for what is clicked on a full screen: mouse_x and mouse_y carry
    // the motion of the arrow keys and the sticks too, which play reads as the mouse's.
    int pointer_x = 0, pointer_y = 0;
    // The full screens' own steps, pressed this tick and repeating while held as keys repeat: an arrow
    // key or a pad's d-pad. Play never reads them (the arrows reach it as the pointer's motion).
    bool step_left = false, step_right = false, step_up = false, step_down = false;
    bool pad_back = false;  // a pad's B pressed: back, as Escape

    // Whether a key of the key codes is held; any other code is never down.
    bool key_down(int code) const {
        switch (code) {
            case key::escape: return escape;
            case key::left_ctrl: return left_ctrl;
            case key::left_shift: return left_shift;
            case key::space: return space;
            default: return false;
        }
    }
};

}  // namespace kelvara
