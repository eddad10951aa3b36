#pragma once

// The part of the game's state whose changes a player hears or feels, looked at before a fishing
// frame's steps and again after them: the sounds and the pad's rumble are told from the difference,
// never played by a rule, so a silent, still game plays exactly as a sounding one.

#include "game/fishing_game.h"

namespace kelvara {

struct WatchedState {
    int hooked = 0, junk_hooked = 0, snagged = 0;
    int bite_running = 0;
    RodPicture rod_picture = 0;
    int reel_cell = 0;
    double line_out = 0.0;
    double sinker_depth = 0.0;
    int splash_tick = -1;
    int unhooked_anim = 0;
    int catch_screen_open = 0;
    int spot_changed = 0;
    BaitCode bait = none;
    HookCode hook = none;

    static WatchedState of(const FishingGame& game) {
        WatchedState w;
        w.hooked = game.hooked;
        w.junk_hooked = game.junk_hooked;
        w.snagged = game.snagged;
        w.bite_running = game.bite_running;
        w.rod_picture = game.rod_picture;
        w.reel_cell = game.reel_cell;
        w.line_out = game.line_out;
        w.sinker_depth = game.sinker_depth;
        w.splash_tick = game.splash_tick;
        w.unhooked_anim = game.unhooked_anim;
        w.catch_screen_open = game.g->catch_screen_open;
        w.spot_changed = game.g->spot_changed;
        w.bait = game.g->bait;
        w.hook = game.g->hook;
        return w;
    }

    // A fish working the bait, the rod tip drawn as it nibbles.
    bool nibbling() const { return bite_running == 1 && hooked == 0 && junk_hooked == 0 && snagged == 0; }
    // Something pulls on the line: a fish, junk or the bottom.
    bool line_loaded() const { return hooked == 1 || snagged == 1 || junk_hooked == 1; }
};

// The line broke (the hook went with it), told apart from a landing or a new spot, which take the
// tackle off the line too.
inline bool line_broke(const WatchedState& was, const WatchedState& now) {
    if (was.spot_changed == 1 && now.spot_changed == 0) return false;
    if (now.catch_screen_open == 1) return false;
    return was.hook != none && now.hook == none;
}

}  // namespace kelvara
