#pragma once

// The gamepads of a Windows desktop through XInput, which every current pad speaks (the Xbox pads
// and the many made like them). Read once a tick: a pad in one of XInput's four slots is taken up
// as it appears and let go when it goes, a pad that comes back being a new pad. XInput is looked up
// at run time (xinput1_4.dll, else xinput9_1_0.dll), so the game starts on a machine without it,
// and has no pads there. Windows types stay inside.

#include <chrono>
#include <cstdint>
#include <functional>

#include "platform/pad.h"

namespace kelvara {

// XInput's two calls as the reader uses them, so that a test can stand in for the system's. The
// state is XInput's XINPUT_GAMEPAD; each answers ERROR_SUCCESS or an error (no pad in the slot).
struct XInputGamepad {
    std::uint16_t buttons = 0;
    std::uint8_t left_trigger = 0, right_trigger = 0;
    std::int16_t thumb_lx = 0, thumb_ly = 0, thumb_rx = 0, thumb_ry = 0;
};
struct XInputCalls {
    std::function<unsigned long(unsigned slot, XInputGamepad& pad)> get_state;
    std::function<unsigned long(unsigned slot, std::uint16_t low, std::uint16_t high)> set_vibration;
};

class XInputPads final : public PadReader {
public:
    using Clock = std::chrono::steady_clock;
    static constexpr int slots = 4;
    // An empty slot is slow to ask about: it is looked at again only this often.
    static constexpr int empty_slot_every = 60;  // readings

    XInputPads();                             // the system's XInput
    explicit XInputPads(XInputCalls calls);   // a stand-in
    ~XInputPads() override;
    XInputPads(const XInputPads&) = delete;
    XInputPads& operator=(const XInputPads&) = delete;

    // The pads in the slots at `now`, into `out`.
    void read(Pads& out, Clock::time_point now);
    void read(Pads& out) override { read(out, Clock::now()); }
    Pads read(Clock::time_point now = Clock::now()) {
        Pads out;
        read(out, now);
        return out;
    }
    // XInput's motors run until told otherwise: the reader stops them when the rumble's time is up.
    void rumble(const Rumble& rumble, Clock::time_point now);
    void rumble(const Rumble& rumble) override { this->rumble(rumble, Clock::now()); }
    bool available() const { return static_cast<bool>(calls_.get_state); }
    // A device came or went (WM_DEVICECHANGE): the empty slots are asked at the next reading.
    void look_again();

private:
    struct Slot {
        bool connected = false;
        int id = 0;
        int wait = 0;  // readings before an empty slot is asked again
        bool rumbling = false;
    };
    void set_motors(Slot& slot, unsigned index, std::uint16_t low, std::uint16_t high);

    void* module_ = nullptr;
    XInputCalls calls_;
    Slot slots_[slots];
    int next_id_ = 1;
    Clock::time_point rumble_until_{};
    bool rumble_on_ = false;
};

// One pad's XInput state in the game's layout (XInput's sticks point up for forward; the game's y
// points towards the player).
PadState pad_from_xinput(const XInputGamepad& pad, int id);

}  // namespace kelvara
