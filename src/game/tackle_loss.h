#pragma once

// Tackle taken off the line when a fish comes off or a snag tears loose; the menu's marks follow.

#include "game/globals.h"
#include "platform/kit.h"

namespace kelvara {

// The bait is gone (a soft lure stays on).
void lose_bait(Kit& kit, GameGlobals& g);
// The leader broke: hook, sinker and bait are gone, soft lures too. Called right after lose_bait.
void break_leader(Kit& kit, GameGlobals& g);

}  // namespace kelvara
