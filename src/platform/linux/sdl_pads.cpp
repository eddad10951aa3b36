/*
 * Reads game controllers through SDL into the game's own pad states and sends rumble back to them.
 * Construction starts SDL's controller subsystem and opens the pads already plugged in. Each
 * reading then pumps SDL, lets the queued events open pads, close them and record brief input, and
 * finally polls the pads that are open. The map of open pads is what these steps share, and it
 * stays empty if the subsystem did not start, so readings then give no pads and rumble does
 * nothing.
 */
#include "platform/linux/sdl_pads.h"

#include <SDL.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <map>

namespace kelvara {
namespace {

// SDL's buttons in the game's bits; the rest (guide, paddles, touchpad) play no part.
constexpr std::array<std::pair<SDL_GameControllerButton, unsigned>, 12> button_bits = {{
    {SDL_CONTROLLER_BUTTON_A, pad_button::a},
    {SDL_CONTROLLER_BUTTON_B, pad_button::b},
    {SDL_CONTROLLER_BUTTON_X, pad_button::x},
    {SDL_CONTROLLER_BUTTON_Y, pad_button::y},
    {SDL_CONTROLLER_BUTTON_BACK, pad_button::back},
    {SDL_CONTROLLER_BUTTON_START, pad_button::start},
    {SDL_CONTROLLER_BUTTON_LEFTSHOULDER, pad_button::left_shoulder},
    {SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, pad_button::right_shoulder},
    {SDL_CONTROLLER_BUTTON_DPAD_UP, pad_button::dpad_up},
    {SDL_CONTROLLER_BUTTON_DPAD_DOWN, pad_button::dpad_down},
    {SDL_CONTROLLER_BUTTON_DPAD_LEFT, pad_button::dpad_left},
    {SDL_CONTROLLER_BUTTON_DPAD_RIGHT, pad_button::dpad_right},
}};

// An unmapped button gives 0, which changes nothing when it is ORed into the pressed bits.
unsigned bit_of(int sdl_button) {
    for (const auto& [button, bit] : button_bits)
        if (button == sdl_button) return bit;
    return 0;
}

// The negative side reaches one step further than the positive: -32768 / 32767 is just below -1,
// hence the clamp.
double axis_value(Sint16 value) { return std::clamp(value / 32767.0, -1.0, 1.0); }

// Infinities and NaN become 0 first, as a clamp would let NaN through to the rounding. A strength
// of 0.5 gives 32767.5, rounded to 32768.
Uint16 motor(double strength) {
    return static_cast<Uint16>(std::lround(std::clamp(std::isfinite(strength) ? strength : 0.0, 0.0, 1.0) * 0xffff));
}

}  // namespace

struct SdlPads::Impl {
    struct OpenPad {
        SDL_GameController* controller = nullptr;
        unsigned pressed = 0;       // pressed since the last reading
        double right_y_peak = 0.0;  // the right stick's furthest push since the last reading
    };
    bool started = false;
    std::map<SDL_JoystickID, OpenPad> pads;  // by SDL's instance id, never reused for another pad

    void open(int device_index) {
        if (!SDL_IsGameController(device_index)) return;
        const SDL_JoystickID id = SDL_JoystickGetDeviceInstanceID(device_index);
        // A pad opened by the constructor can also have an arrival event waiting in the queue.
        // Opening it twice would raise SDL's reference count, and the one close made later would
        // not release it.
        if (id < 0 || pads.count(id)) return;
        // The map entry is made only after a successful open, so no entry holds a null controller.
        if (SDL_GameController* controller = SDL_GameControllerOpen(device_index)) pads[id].controller = controller;
    }
    // An id that is not in the map is ignored, since a removal event and the attachment check in
    // read can both report the same pad.
    void close(SDL_JoystickID id) {
        const auto pad = pads.find(id);
        if (pad == pads.end()) return;
        SDL_GameControllerClose(pad->second.controller);
        pads.erase(pad);
    }
    void take(const SDL_Event& event) {
        switch (event.type) {
            // SDL puts a device index in this event's which field, but an instance id in the
            // removal event's; open and close each expect their own kind.
            case SDL_CONTROLLERDEVICEADDED: open(event.cdevice.which); break;
            case SDL_CONTROLLERDEVICEREMOVED: close(event.cdevice.which); break;
            // Button releases need no case: held buttons are polled in read, and this only keeps a
            // press that may be over by then.
            case SDL_CONTROLLERBUTTONDOWN:
                if (const auto pad = pads.find(event.cbutton.which); pad != pads.end())
                    pad->second.pressed |= bit_of(event.cbutton.button);
                break;
            case SDL_CONTROLLERAXISMOTION:
                if (const auto pad = pads.find(event.caxis.which);
                    pad != pads.end() && event.caxis.axis == SDL_CONTROLLER_AXIS_RIGHTY) {
                    const double y = axis_value(event.caxis.value);
                    // Distance from the centre decides and the sign is kept: after -0.9, a value
                    // of 0.3 leaves the peak at -0.9.
                    if (std::abs(y) > std::abs(pad->second.right_y_peak)) pad->second.right_y_peak = y;
                }
                break;
            default: break;
        }
    }
};

SdlPads::SdlPads() : impl_(std::make_unique<Impl>()) {
    // The game's window is GTK's, not SDL's: SDL sees no focus of its own, and the kit lets the pads
    // play only while the game's window has it.
    SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    impl_->started = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;
    if (!impl_->started) return;
    // Pads plugged in before the start are reported as arriving; open them now rather than a tick late.
    for (int i = 0; i < SDL_NumJoysticks(); ++i) impl_->open(i);
}

SdlPads::~SdlPads() {
    if (!impl_->started) return;
    while (!impl_->pads.empty()) impl_->close(impl_->pads.begin()->first);
    // The controllers must be closed before their subsystem shuts down, so this comes last.
    SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

bool SdlPads::started() const { return impl_->started; }

void SdlPads::read(Pads& out) {
    out.clear();
    if (!impl_->started) return;
    SDL_PumpEvents();
    SDL_Event events[64];
    int count = 0;
    // Takes up to 64 events at a time until none are left; an error returns a negative count and
    // also ends the loop.
    while ((count = SDL_PeepEvents(events, 64, SDL_GETEVENT, SDL_CONTROLLERAXISMOTION, SDL_CONTROLLERDEVICEREMAPPED)) > 0)
        for (int i = 0; i < count; ++i) impl_->take(events[i]);
    // Nothing else is read from SDL's queue here: it must not fill up.
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);

    for (auto it = impl_->pads.begin(); it != impl_->pads.end();) {
        Impl::OpenPad& open = it->second;
        SDL_GameController* c = open.controller;
        if (!SDL_GameControllerGetAttached(c)) {
            // The id is copied and the iterator moved on first, because close erases this entry
            // and would leave an iterator to it invalid.
            const SDL_JoystickID gone = it->first;
            ++it;
            impl_->close(gone);
            continue;
        }
        PadState pad;
        pad.id = it->first;
        pad.left_x = axis_value(SDL_GameControllerGetAxis(c, SDL_CONTROLLER_AXIS_LEFTX));
        pad.left_y = axis_value(SDL_GameControllerGetAxis(c, SDL_CONTROLLER_AXIS_LEFTY));
        pad.right_x = axis_value(SDL_GameControllerGetAxis(c, SDL_CONTROLLER_AXIS_RIGHTX));
        pad.right_y = axis_value(SDL_GameControllerGetAxis(c, SDL_CONTROLLER_AXIS_RIGHTY));
        // A quick flick still counts: a stick pushed to 1.0 and back at 0 by now is reported as
        // 1.0 in this reading.
        if (std::abs(open.right_y_peak) > std::abs(pad.right_y)) pad.right_y = open.right_y_peak;
        pad.left_trigger = std::max(0.0, axis_value(SDL_GameControllerGetAxis(c, SDL_CONTROLLER_AXIS_TRIGGERLEFT)));
        pad.right_trigger = std::max(0.0, axis_value(SDL_GameControllerGetAxis(c, SDL_CONTROLLER_AXIS_TRIGGERRIGHT)));
        // Starts from the presses seen in events, then adds what is held now, so a tap shorter
        // than the gap between readings is not lost.
        pad.buttons = open.pressed;
        for (const auto& [button, bit] : button_bits)
            if (SDL_GameControllerGetButton(c, button)) pad.buttons |= bit;
        // Cleared once reported, so a tap shows up in one reading only.
        open.pressed = 0;
        open.right_y_peak = 0.0;
        out.push_back(pad);
        ++it;
    }
}

void SdlPads::rumble(const Rumble& rumble) {
    // Clamped before the cast, as a negative time would turn into a huge unsigned one; 10 seconds
    // is the longest rumble a call can ask for.
    const Uint32 ms = static_cast<Uint32>(std::clamp(rumble.milliseconds, 0, 10'000));
    for (auto& [id, open] : impl_->pads)
        SDL_GameControllerRumble(open.controller, motor(rumble.low), motor(rumble.high), ms);
}

}  // namespace kelvara
