/*
 * Polls XInput's slots, turns each connected pad's state into a PadState and drives the motors.
 * Both go through the two function objects in calls_, filled from the system DLL or handed in by
 * the caller. A reading first ends a rumble whose time is up, then walks the slots, whose
 * connection, id and wait carry over from one reading to the next. Nothing but a reading acts on
 * the rumble deadline, so readings must keep coming for the motors to stop on time.
 */
#include "platform/windows/xinput_pads.h"

#include <windows.h>
// After windows.h, which it needs.
#include <xinput.h>

#include <algorithm>
#include <array>
#include <cmath>

namespace kelvara {
namespace {

// A button without a row here, such as a stick click, is dropped by pad_from_xinput.
constexpr std::array<std::pair<WORD, unsigned>, 12> button_bits = {{
    {XINPUT_GAMEPAD_A, pad_button::a},
    {XINPUT_GAMEPAD_B, pad_button::b},
    {XINPUT_GAMEPAD_X, pad_button::x},
    {XINPUT_GAMEPAD_Y, pad_button::y},
    {XINPUT_GAMEPAD_BACK, pad_button::back},
    {XINPUT_GAMEPAD_START, pad_button::start},
    {XINPUT_GAMEPAD_LEFT_SHOULDER, pad_button::left_shoulder},
    {XINPUT_GAMEPAD_RIGHT_SHOULDER, pad_button::right_shoulder},
    {XINPUT_GAMEPAD_DPAD_UP, pad_button::dpad_up},
    {XINPUT_GAMEPAD_DPAD_DOWN, pad_button::dpad_down},
    {XINPUT_GAMEPAD_DPAD_LEFT, pad_button::dpad_left},
    {XINPUT_GAMEPAD_DPAD_RIGHT, pad_button::dpad_right},
}};

// A SHORT reaches -32768, which divides to just under -1, so the clamp is needed at that end.
double thumb(SHORT value) { return std::clamp(value / 32767.0, -1.0, 1.0); }

// NaN would pass through clamp unchanged, so anything not finite counts as 0, infinity included. A
// strength of 0.5 gives 32767.5, rounded to 32768.
std::uint16_t motor(double strength) {
    return static_cast<std::uint16_t>(std::lround(std::clamp(std::isfinite(strength) ? strength : 0.0, 0.0, 1.0) * 0xffff));
}

using GetState = DWORD(WINAPI*)(DWORD, XINPUT_STATE*);
using SetState = DWORD(WINAPI*)(DWORD, XINPUT_VIBRATION*);

}  // namespace

PadState pad_from_xinput(const XInputGamepad& x, int id) {
    PadState pad;
    pad.id = id;
    pad.left_x = thumb(x.thumb_lx);
    pad.left_y = -thumb(x.thumb_ly);
    pad.right_x = thumb(x.thumb_rx);
    pad.right_y = -thumb(x.thumb_ry);
    pad.left_trigger = x.left_trigger / 255.0;
    pad.right_trigger = x.right_trigger / 255.0;
    for (const auto& [bit, ours] : button_bits)
        if (x.buttons & bit) pad.buttons |= ours;
    return pad;
}

XInputPads::XInputPads() {
    // The system's own, by full path: never a DLL of that name lying beside the game.
    HMODULE module = ::LoadLibraryExW(L"xinput1_4.dll", nullptr, LOAD_LIBRARY_SEARCH_SYSTEM32);
    if (!module) module = ::LoadLibraryExW(L"xinput9_1_0.dll", nullptr, LOAD_LIBRARY_SEARCH_SYSTEM32);
    if (!module) return;
    // Kept before the lookups, so the destructor frees the DLL even when a function is missing and
    // calls_ stays empty.
    module_ = module;
    const auto get = reinterpret_cast<GetState>(reinterpret_cast<void*>(::GetProcAddress(module, "XInputGetState")));
    const auto set = reinterpret_cast<SetState>(reinterpret_cast<void*>(::GetProcAddress(module, "XInputSetState")));
    if (!get || !set) return;
    calls_.get_state = [get](unsigned slot, XInputGamepad& pad) {
        XINPUT_STATE state{};
        const DWORD result = get(slot, &state);
        pad.buttons = state.Gamepad.wButtons;
        pad.left_trigger = state.Gamepad.bLeftTrigger;
        pad.right_trigger = state.Gamepad.bRightTrigger;
        pad.thumb_lx = state.Gamepad.sThumbLX;
        pad.thumb_ly = state.Gamepad.sThumbLY;
        pad.thumb_rx = state.Gamepad.sThumbRX;
        pad.thumb_ry = state.Gamepad.sThumbRY;
        return static_cast<unsigned long>(result);
    };
    calls_.set_vibration = [set](unsigned slot, std::uint16_t low, std::uint16_t high) {
        XINPUT_VIBRATION vibration{low, high};
        return static_cast<unsigned long>(set(slot, &vibration));
    };
}

XInputPads::XInputPads(XInputCalls calls) : calls_(std::move(calls)) {}

XInputPads::~XInputPads() {
    // A pad left rumbling would go on after the game has gone.
    for (unsigned i = 0; i < slots; ++i)
        if (slots_[i].connected && slots_[i].rumbling) set_motors(slots_[i], i, 0, 0);
    // The function objects hold pointers into the DLL, so they go before it is unloaded, and after
    // the motors are stopped through them.
    calls_ = {};
    if (module_) ::FreeLibrary(static_cast<HMODULE>(module_));
}

void XInputPads::set_motors(Slot& slot, unsigned index, std::uint16_t low, std::uint16_t high) {
    if (calls_.set_vibration) calls_.set_vibration(index, low, high);
    slot.rumbling = low != 0 || high != 0;
}

void XInputPads::read(Pads& out, Clock::time_point now) {
    out.clear();
    if (!calls_.get_state) return;
    // Done before polling, so the stop goes to the pads connected at the last reading.
    if (rumble_on_ && now >= rumble_until_) rumble({}, now);
    for (unsigned i = 0; i < slots; ++i) {
        Slot& slot = slots_[i];
        if (!slot.connected && slot.wait > 0) {
            --slot.wait;
            continue;
        }
        XInputGamepad state;
        if (calls_.get_state(i, state) != ERROR_SUCCESS) {
            slot.connected = false;
            slot.rumbling = false;
            // With 60, a failed reading sets 59: the next 59 readings skip the slot and the 60th
            // asks again.
            slot.wait = empty_slot_every - 1;
            continue;
        }
        if (!slot.connected) {
            slot.connected = true;
            slot.id = next_id_++;
        }
        out.push_back(pad_from_xinput(state, slot.id));
    }
}

void XInputPads::look_again() {
    // Connected slots are asked at each reading anyway, so this changes only the empty ones.
    for (Slot& slot : slots_) slot.wait = 0;
}

void XInputPads::rumble(const Rumble& rumble, Clock::time_point now) {
    const std::uint16_t low = rumble.milliseconds > 0 ? motor(rumble.low) : 0;
    const std::uint16_t high = rumble.milliseconds > 0 ? motor(rumble.high) : 0;
    rumble_on_ = low != 0 || high != 0;
    // A new rumble replaces the running one and its deadline; 15000 ms is cut to 10 seconds. A pad
    // connected later does not join in.
    rumble_until_ = now + std::chrono::milliseconds(std::clamp(rumble.milliseconds, 0, 10'000));
    for (unsigned i = 0; i < slots; ++i)
        if (slots_[i].connected) set_motors(slots_[i], i, low, high);
}

}  // namespace kelvara
