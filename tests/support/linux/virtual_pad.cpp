/*
 * Attaches a software game controller to SDL, feeds it button and axis states, and collects the
 * rumble requests that SDL passes back. The constructor opens the joystick that the setters work
 * on; while none is open they do nothing. Pulling the pad out closes and detaches it, and the
 * destructor goes the same way before it gives up the SDL subsystem.
 */
#include "support/linux/virtual_pad.h"

#include <algorithm>
#include <cmath>

namespace kelvara::testing {

VirtualPad::VirtualPad() {
    // Only virtual pads: none of the machine's own, whatever is plugged into it.
    SDL_SetHint(SDL_HINT_JOYSTICK_HIDAPI, "0");
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) return;
    SDL_VirtualJoystickDesc desc{};
    desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
    desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
    desc.naxes = SDL_CONTROLLER_AXIS_MAX;
    desc.nbuttons = SDL_CONTROLLER_BUTTON_DPAD_RIGHT + 1;
    desc.button_mask = (1u << desc.nbuttons) - 1;
    desc.axis_mask = (1u << desc.naxes) - 1;
    desc.name = "Kelvara test pad";
    // SDL hands this pointer back to rumble(), which is static and has no other way to the pad.
    // The class cannot be copied, so the address holds.
    desc.userdata = this;
    desc.Rumble = &VirtualPad::rumble;
    const int index = SDL_JoystickAttachVirtualEx(&desc);
    if (index < 0) return;
    joystick_ = SDL_JoystickOpen(index);
    id_ = joystick_ ? SDL_JoystickInstanceID(joystick_) : -1;
    // A pad at rest: its triggers' axes would start at their middle, half pulled.
    release_all();
}

VirtualPad::~VirtualPad() {
    pull_out();
    SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

int VirtualPad::rumble(void* self, Uint16 low, Uint16 high) {
    static_cast<VirtualPad*>(self)->rumbles_.push_back({low / 65535.0, high / 65535.0});
    return 0;
}

void VirtualPad::button(SDL_GameControllerButton button, bool down) {
    if (joystick_) SDL_JoystickSetVirtualButton(joystick_, button, down ? SDL_PRESSED : SDL_RELEASED);
}

void VirtualPad::axis(SDL_GameControllerAxis axis, double value) {
    if (!joystick_) return;
    const bool trigger = axis == SDL_CONTROLLER_AXIS_TRIGGERLEFT || axis == SDL_CONTROLLER_AXIS_TRIGGERRIGHT;
    // A trigger's travel is the axis's whole range, released at its lowest.
    const double raw = trigger ? -32768 + std::clamp(value, 0.0, 1.0) * 65535 : std::clamp(value, -1.0, 1.0) * 32767;
    // A trigger at 0 gives −32768, at 1 gives 32767, and at 0.5 gives −0.5, rounded to −1; a stick
    // at 0.5 gives 16384.
    SDL_JoystickSetVirtualAxis(joystick_, axis, static_cast<Sint16>(std::lround(raw)));
}

void VirtualPad::release_all() {
    for (int b = 0; b <= SDL_CONTROLLER_BUTTON_DPAD_RIGHT; ++b) button(static_cast<SDL_GameControllerButton>(b), false);
    for (int a = 0; a < SDL_CONTROLLER_AXIS_MAX; ++a) axis(static_cast<SDL_GameControllerAxis>(a), 0.0);
}

void VirtualPad::pull_out() {
    if (!joystick_) return;
    SDL_JoystickClose(joystick_);
    // Cleared so that attached() turns false and a second call, such as the destructor's, returns
    // at once.
    joystick_ = nullptr;
    // Detaching takes a device index, not an instance id, and indexes shift as devices come and
    // go, so the current one is looked up.
    for (int i = 0; i < SDL_NumJoysticks(); ++i)
        if (SDL_JoystickGetDeviceInstanceID(i) == id_) {
            SDL_JoystickDetachVirtual(i);
            break;
        }
}

}  // namespace kelvara::testing
