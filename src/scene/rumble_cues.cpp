#include "scene/rumble_cues.h"

#include <algorithm>
#include <cmath>

#include "platform/screen.h"
#include "scene/sound_cues.h"

namespace kelvara {
namespace {

int ticks_of(int milliseconds) { return (milliseconds * ticks_per_second + 999) / 1000; }

// A strain that changes less than this is not sent again before its refresh.
constexpr double strain_step = 0.05;

}  // namespace

// The strengths follow the sounds' volumes, so what is heard and what is felt rise together.
Rumble nibble_rumble(RodPicture picture) {
    const double strength = nibble_volume(picture);
    return {0.3 * strength, strength, 70};
}

Rumble strain_rumble(RodPicture picture) {
    const double strength = 0.6 * strain_volume(picture);
    return {strength, 0.3 * strength, 500};
}

void RumbleCues::send(const Rumble& rumble) {
    kit_.rumble(rumble);
    rumbling_ = rumble.milliseconds > 0 && (rumble.low > 0 || rumble.high > 0);
}

void RumbleCues::stop() {
    if (rumbling_) send({});
    strain_ = {};
    event_until_ = 0;
}

void RumbleCues::before_fishing_frame(const FishingGame& game) { before_ = WatchedState::of(game); }

void RumbleCues::after_fishing_frame(const FishingGame& game) {
    ++tick_;
    const WatchedState was = before_;
    const WatchedState now = WatchedState::of(game);
    if (game.g->vibration_flag == 0) {
        stop();
        return;
    }

    // The events, strongest first: one frame has at most one.
    Rumble event{};
    if (line_broke(was, now))
        event = line_break_rumble;
    else if (was.hooked == 0 && now.hooked == 1)
        event = hook_set_rumble;
    else if (now.nibbling() && now.rod_picture > was.rod_picture)
        event = nibble_rumble(now.rod_picture);
    if (event.milliseconds > 0) {
        send(event);
        event_until_ = tick_ + ticks_of(event.milliseconds);
        strain_ = {};  // sent afresh once the event has been felt
        return;
    }

    // A straight rod strains nothing, whatever holds the line.
    const Rumble strain = now.line_loaded() && now.catch_screen_open == 0 ? strain_rumble(now.rod_picture) : Rumble{};
    if (strain.low <= 0.0) {
        if (strain_.milliseconds > 0 && tick_ >= event_until_) send({});
        strain_ = {};
        return;
    }
    if (tick_ < event_until_) return;
    if (strain_.milliseconds == 0 || std::abs(strain.low - strain_.low) >= strain_step ||
        tick_ - strain_sent_ >= strain_refresh_ticks) {
        send(strain);
        strain_ = strain;
        strain_sent_ = tick_;
    }
}

void RumbleCues::full_screen(const GameGlobals&) { stop(); }

}  // namespace kelvara
