/*
 * Writes none over lost tackle in the shared game state; breaking the leader also clears
 * lure_taken_off.
 */
#include "game/tackle_loss.h"

#include "game/codes.h"

namespace kelvara {

void lose_bait(GameGlobals& g) {
    if (is_soft_lure(g.bait)) return;
    g.bait = none;
}

void break_leader(GameGlobals& g) {
    g.hook = none;
    g.sinker = none;
    g.bait = none;
    g.lure_taken_off = none;
}

}  // namespace kelvara
