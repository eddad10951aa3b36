#pragma once

// Tackle taken off the line when a fish comes off or a snag tears loose.

#include "game/globals.h"

namespace kelvara {

// The bait is gone (a soft lure stays on).
void lose_bait(GameGlobals& g);
// The leader broke: hook, sinker and bait are gone, soft lures too. Called right after lose_bait.
// "オモリなし" keeps its mark: no sinker is on either way.
void break_leader(GameGlobals& g);

}  // namespace kelvara
