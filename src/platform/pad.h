#pragma once

// A gamepad as the game reads it once a tick, in the layout every current pad shares (the names are
// the Xbox pad's), and the rumble the game asks of it. Each machine reads its pads its own way
// (SDL's game controllers, XInput); the game sees only these.

#include <vector>

namespace kelvara {

namespace pad_button {
constexpr unsigned a = 1u << 0;
constexpr unsigned b = 1u << 1;
constexpr unsigned x = 1u << 2;
constexpr unsigned y = 1u << 3;
constexpr unsigned back = 1u << 4;
constexpr unsigned start = 1u << 5;
constexpr unsigned left_shoulder = 1u << 6;
constexpr unsigned right_shoulder = 1u << 7;
constexpr unsigned dpad_up = 1u << 8;
constexpr unsigned dpad_down = 1u << 9;
constexpr unsigned dpad_left = 1u << 10;
constexpr unsigned dpad_right = 1u << 11;
}  // namespace pad_button

struct PadState {
    int id = 0;  // the same for as long as the pad stays plugged in, never reused for another
    // Sticks from −1 to 1, x to the right and y towards the player (pushed forward is negative).
    double left_x = 0.0, left_y = 0.0;
    double right_x = 0.0, right_y = 0.0;
    double left_trigger = 0.0, right_trigger = 0.0;  // 0 released .. 1 pulled fully
    unsigned buttons = 0;                            // pad_button bits held, or pressed since the last reading
};
using Pads = std::vector<PadState>;

// Both motors of every pad: `low` the heavy one, `high` the light one, each 0..1, for a while; a new
// rumble replaces the one under way, and a rumble of 0 stops it.
struct Rumble {
    double low = 0.0, high = 0.0;
    int milliseconds = 0;
    bool operator==(const Rumble&) const = default;
};

// A machine's pads as a kit holds them: read once a tick into a buffer the kit keeps (emptied first,
// its storage kept from tick to tick), and rumbled all at once.
class PadReader {
public:
    virtual ~PadReader() = default;
    virtual void read(Pads& out) = 0;
    virtual void rumble(const Rumble& rumble) = 0;
};

}  // namespace kelvara
