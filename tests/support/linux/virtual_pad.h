#pragma once

// A gamepad that is not there: SDL's virtual joystick, laid out as a game controller, its buttons
// and sticks set by the test and its rumbles kept. The game reads it through SDL like any pad.

#include <SDL.h>

#include <utility>
#include <vector>

namespace kelvara::testing {

class VirtualPad {
public:
    VirtualPad();
    ~VirtualPad();
    VirtualPad(const VirtualPad&) = delete;
    VirtualPad& operator=(const VirtualPad&) = delete;

    bool attached() const { return joystick_ != nullptr; }
    void button(SDL_GameControllerButton button, bool down);
    // −1..1 for the sticks (y towards the player), 0..1 for the triggers.
    void axis(SDL_GameControllerAxis axis, double value);
    void release_all();
    // Pulled out of its socket: the game is not told, it finds out.
    void pull_out();

    struct Motors {
        double low, high;
    };
    const std::vector<Motors>& rumbles() const { return rumbles_; }

private:
    static int rumble(void* self, Uint16 low, Uint16 high);
    SDL_Joystick* joystick_ = nullptr;
    SDL_JoystickID id_ = -1;
    std::vector<Motors> rumbles_;
};

}  // namespace kelvara::testing
