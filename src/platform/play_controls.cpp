#include "platform/play_controls.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace kelvara {
namespace {

// The triggers and the right stick's tilts kept with the buttons, above the pad's own bits.
constexpr unsigned left_trigger_held = 1u << 16;
constexpr unsigned right_trigger_held = 1u << 17;
constexpr unsigned tilted_forward = 1u << 18;
constexpr unsigned tilted_back = 1u << 19;

// Pushed just past the tilt the wheel turns slowly, pushed fully as fast as a brisk hand turns it.
constexpr int slowest_tilt_repeat = 8, fastest_tilt_repeat = 3;  // ticks between notches
constexpr int key_tilt_repeat = 5;
// A step held repeats as the pads' steering of a menu does.
constexpr int step_repeat = 5;

// The steps in the order PlayControls keeps their repeats: left, right, up, down.
void add_steps(TickInput& in, std::array<NotchRepeat, 4>& repeats, const std::array<bool, 4>& down) {
    bool* const steps[] = {&in.step_left, &in.step_right, &in.step_up, &in.step_down};
    for (std::size_t i = 0; i < repeats.size(); ++i)
        if (repeats[i].notch(down[i], step_repeat) != 0) *steps[i] = true;
}

// The pointer moved by the keys and sticks stays far inside an int however long it is pushed.
constexpr long long pointer_reach = 1LL << 30;

// A control read with a dead band: on past `on`, and off again only below `off`.
bool held_past(double value, double on, double off, bool was_held) { return value >= (was_held ? off : on); }

int tilt_repeat(double tilt) {
    const double past = std::clamp((tilt - PlayControls::tilt_pushed) / (1.0 - PlayControls::tilt_pushed), 0.0, 1.0);
    return static_cast<int>(std::lround(slowest_tilt_repeat - past * (slowest_tilt_repeat - fastest_tilt_repeat)));
}

// The stick's push past its dead zone, squared: fine near the centre, a pixel a tick at the edge,
// which is as fast as the grip follows any motion.
void stick_motion(double x, double y, double& dx, double& dy) {
    const double length = std::hypot(x, y);
    if (!(length > PlayControls::stick_dead_zone)) return;  // NaN included
    const double push = std::min(1.0, (length - PlayControls::stick_dead_zone) / (1.0 - PlayControls::stick_dead_zone));
    const double speed = push * push;
    dx += x / length * speed;
    dy += y / length * speed;
}

// The memory of the pad with `id`, made for it the first time; every memory is marked unseen at
// the start of a tick and seen as its pad is read, and the unseen are forgotten after it: a pad that
// is gone is forgotten with all it held.
template <class Memory>
Memory& memory_of(std::vector<Memory>& memories, int id) {
    for (Memory& memory : memories)
        if (memory.id == id) return memory.seen = true, memory;
    Memory& made = memories.emplace_back();
    made.id = id;
    made.seen = true;
    return made;
}

template <class Memory>
void start_reading(std::vector<Memory>& memories) {
    for (Memory& memory : memories) memory.seen = false;
}

template <class Memory>
void forget_unseen(std::vector<Memory>& memories) {
    std::erase_if(memories, [](const Memory& memory) { return !memory.seen; });
}

}  // namespace

int NotchRepeat::notch(bool down, int every) {
    if (!down) {
        held_ticks_ = 0;
        return 0;
    }
    held_ticks_ = std::min(held_ticks_ + 1, std::numeric_limits<int>::max() / 2);
    if (held_ticks_ == 1) return 1;
    const int repeating = held_ticks_ - 1 - first_repeat_after;
    return repeating >= 0 && repeating % std::max(every, 1) == 0 ? 1 : 0;
}

unsigned PlayControls::held_controls(const PadState& pad, unsigned was_held) const {
    unsigned held = pad.buttons & 0xffffu;
    if (held_past(pad.left_trigger, trigger_pulled, trigger_released, was_held & left_trigger_held))
        held |= left_trigger_held;
    if (held_past(pad.right_trigger, trigger_pulled, trigger_released, was_held & right_trigger_held))
        held |= right_trigger_held;
    if (held_past(-pad.right_y, tilt_pushed, tilt_released, was_held & tilted_forward)) held |= tilted_forward;
    if (held_past(pad.right_y, tilt_pushed, tilt_released, was_held & tilted_back)) held |= tilted_back;
    return held;
}

void PlayControls::move_pointer(TickInput& in, double dx, double dy) {
    travel_x_ += dx;
    travel_y_ += dy;
    const double whole_x = std::trunc(travel_x_), whole_y = std::trunc(travel_y_);
    travel_x_ -= whole_x;
    travel_y_ -= whole_y;
    pointer_dx_ = std::clamp(pointer_dx_ + static_cast<long long>(whole_x), -pointer_reach, pointer_reach);
    pointer_dy_ = std::clamp(pointer_dy_ + static_cast<long long>(whole_y), -pointer_reach, pointer_reach);
    in.mouse_x = static_cast<int>(std::clamp(in.mouse_x + pointer_dx_, -2 * pointer_reach, 2 * pointer_reach));
    in.mouse_y = static_cast<int>(std::clamp(in.mouse_y + pointer_dy_, -2 * pointer_reach, 2 * pointer_reach));
}

PadRequests PlayControls::add(TickInput& in, const PlayKeys& keys, const Pads& pads, bool playing) {
    PadRequests requests;
    double dx = 0.0, dy = 0.0;
    int notches = 0;

    // A pad that is gone is forgotten with all it held: its buttons count no longer.
    start_reading(pads_);
    for (const PadState& pad : pads) {
        PadMemory& memory = memory_of(pads_, pad.id);
        const unsigned held = held_controls(pad, memory.held);
        memory.ignored = playing ? memory.ignored & held : memory.ignored | held;
        const unsigned live = held & ~memory.ignored;
        const unsigned pressed = live & ~memory.held;
        memory.held = held;

        if (live & left_trigger_held) in.buttons |= button::left;
        if (live & pad_button::right_shoulder) in.buttons |= button::middle;
        if (live & right_trigger_held) in.buttons |= button::right;
        if (live & pad_button::a) in.left_ctrl = true;
        if (pressed & pad_button::a) in.space = true;
        if (pressed & pad_button::y) in.left_shift = true;
        if (pressed & pad_button::start) requests.open_menu = true;
        if (pressed & pad_button::b) in.pad_back = true;
        add_steps(in, memory.steps,
                  {(live & pad_button::dpad_left) != 0, (live & pad_button::dpad_right) != 0,
                   (live & pad_button::dpad_up) != 0, (live & pad_button::dpad_down) != 0});
        if (playing) stick_motion(pad.left_x, pad.left_y, dx, dy);
        notches += memory.tilt_up.notch((live & tilted_forward) != 0, tilt_repeat(-pad.right_y));
        notches -= memory.tilt_down.notch((live & tilted_back) != 0, tilt_repeat(pad.right_y));
    }
    forget_unseen(pads_);

    // The keyboard reaches the game only while the desktop leaves it to the game, so its keys are
    // taken as they come.
    dx += (keys.right ? 1 : 0) - (keys.left ? 1 : 0);
    dy += (keys.down ? 1 : 0) - (keys.up ? 1 : 0);
    notches += key_tilt_up_.notch(keys.tilt_up, key_tilt_repeat);
    notches -= key_tilt_down_.notch(keys.tilt_down, key_tilt_repeat);
    if (keys.let_out) in.buttons |= button::left;
    if (keys.wind_slow) in.buttons |= button::middle;
    if (keys.wind_fast) in.buttons |= button::right;
    add_steps(in, key_steps_, {keys.left, keys.right, keys.up, keys.down});

    move_pointer(in, dx, dy);
    const long long wheel = static_cast<long long>(in.wheel) + notches;
    in.wheel = static_cast<int>(
        std::clamp<long long>(wheel, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
    return requests;
}

int row_after(NavKey key, int now, int rows) {
    if (rows <= 0) return -1;
    if (now < 0) return 0;
    const int step = key == NavKey::down ? 1 : key == NavKey::up ? -1 : 0;
    return std::clamp(now + step, 0, rows - 1);
}

const std::vector<NavKey>& PadNavigation::keys(const Pads& pads, bool steering) {
    std::vector<NavKey>& out = keys_;
    out.clear();
    start_reading(pads_);
    for (const PadState& pad : pads) {
        PadMemory& memory = memory_of(pads_, pad.id);
        const unsigned pressed = pad.buttons & ~memory.held;
        memory.held = pad.buttons;

        // The d-pad first; else the left stick, pushed well over to one side.
        int direction = -1;
        if (pad.buttons & pad_button::dpad_up)
            direction = static_cast<int>(NavKey::up);
        else if (pad.buttons & pad_button::dpad_down)
            direction = static_cast<int>(NavKey::down);
        else if (pad.buttons & pad_button::dpad_left)
            direction = static_cast<int>(NavKey::left);
        else if (pad.buttons & pad_button::dpad_right)
            direction = static_cast<int>(NavKey::right);
        else if (std::max(std::abs(pad.left_x), std::abs(pad.left_y)) >= 0.5)
            direction = std::abs(pad.left_x) > std::abs(pad.left_y)
                            ? static_cast<int>(pad.left_x < 0 ? NavKey::left : NavKey::right)
                            : static_cast<int>(pad.left_y < 0 ? NavKey::up : NavKey::down);
        if (direction != memory.direction) {
            memory.direction = direction;
            memory.direction_ticks = 0;
        }
        if (direction >= 0) {
            memory.direction_ticks = std::min(memory.direction_ticks + 1, 1 << 20);
            const int repeating = memory.direction_ticks - 1 - first_repeat_after;
            if (memory.direction_ticks == 1 || (repeating >= 0 && repeating % repeat_every == 0))
                out.push_back(static_cast<NavKey>(direction));
        }
        if (pressed & pad_button::a) out.push_back(NavKey::confirm);
        if (pressed & (pad_button::b | pad_button::start)) out.push_back(NavKey::cancel);
    }
    forget_unseen(pads_);
    if (!steering) out.clear();
    return out;
}

}  // namespace kelvara
