/*
 * Keeps two masks each for buttons and keys, one for what is down and one for what was pressed
 * since the last reading, and reports their union. Reading clears only the pressed mask, so a held
 * key goes on reading as down.
 */
#include "platform/latched_input.h"

#include <algorithm>
#include <array>
#include <limits>

#include "platform/tick_input.h"

namespace kelvara {
namespace {

// The game's keys, each a bit of the latch.
constexpr std::array game_keys = {key::escape, key::left_ctrl, key::left_shift, key::space, key::up,
                                  key::down,   key::left,      key::right,      key::q,     key::a,
                                  key::z,      key::x,         key::c};

}  // namespace

// An unlisted code gives 0, which sets nothing and always reads as up. Space, at index 3, gives 8.
int LatchedInput::key_bit(int code) {
    const auto at = std::find(game_keys.begin(), game_keys.end(), code);
    return at == game_keys.end() ? 0 : 1 << (at - game_keys.begin());
}

void LatchedInput::press_key(int code) {
    held_keys_ |= key_bit(code);
    pressed_keys_ |= key_bit(code);
}

void LatchedInput::release_key(int code) { held_keys_ &= ~key_bit(code); }

void LatchedInput::turn_wheel(int parts) {
    // Whole notches count as they add up, held at the ends of an int rather than wrapping round.
    const long long remainder = static_cast<long long>(wheel_remainder_) + parts;
    // Division truncates toward zero, so the remainder keeps the turn's sign: three turns of 50
    // give one notch and 30 over, three of -50 give -1 and -30.
    const long long whole = remainder / wheel_step;
    wheel_remainder_ = static_cast<int>(remainder - whole * wheel_step);
    wheel_ = static_cast<int>(std::clamp<long long>(wheel_ + whole, std::numeric_limits<int>::min(),
                                                    std::numeric_limits<int>::max()));
}

void LatchedInput::release_all() {
    held_buttons_ = pressed_buttons_ = 0;
    held_keys_ = pressed_keys_ = 0;
}

int LatchedInput::read_buttons() {
    const int buttons = held_buttons_ | pressed_buttons_;
    pressed_buttons_ = 0;
    return buttons;
}

bool LatchedInput::read_key(int code) {
    const int bit = key_bit(code);
    const bool down = ((held_keys_ | pressed_keys_) & bit) != 0;
    // Clears this key alone; the others stay latched until they are read themselves.
    pressed_keys_ &= ~bit;
    return down;
}

int LatchedInput::read_wheel(bool reset) {
    const int notches = wheel_;
    if (reset) wheel_ = 0;
    return notches;
}

}  // namespace kelvara
