#pragma once

// What the player feels in a gamepad's grips: each nibble as a tick as strong as it draws the rod
// tip, a thump as the hook sets, the line's strain by the rod's bend while something pulls, and a
// jolt when the line breaks. Told, like the sounds, from what a fishing frame's steps changed; the
// "ゲームパッドの振動" option stills it all.

#include "game/fishing_game.h"
#include "platform/pad.h"
#include "scene/watched_state.h"

namespace kelvara {

// The rumble of each event, for the rod picture it shows.
Rumble nibble_rumble(RodPicture picture);
Rumble strain_rumble(RodPicture picture);
constexpr Rumble hook_set_rumble{0.8, 1.0, 180};
constexpr Rumble line_break_rumble{1.0, 0.6, 350};

class RumbleCues {
public:
    explicit RumbleCues(Kit& kit) : kit_(kit) {}

    void before_fishing_frame(const FishingGame& game);
    void after_fishing_frame(const FishingGame& game);
    // A full screen is shown: the rod is put down, and nothing pulls.
    void full_screen(const GameGlobals& g);

    // A strain is sent again this often while it lasts, each time for a little longer, so that it
    // never runs out between two sendings and stops by itself if the game stops sending.
    static constexpr int strain_refresh_ticks = 20;

private:
    void send(const Rumble& rumble);
    void stop();

    Kit& kit_;
    WatchedState before_;
    long tick_ = 0;                // fishing frames so far
    long event_until_ = 0;         // a nibble, hook set or break is felt until this frame
    Rumble strain_{};              // the strain last sent; none while nothing pulls
    long strain_sent_ = 0;
    bool rumbling_ = false;        // something sent may still be felt
};

}  // namespace kelvara
