/*
 * Defines three splash-drawing members with empty bodies, so calling them draws nothing and
 * changes no state.
 */
#include "game/fishing_game.h"

namespace kelvara {

void FishingGame::draw_lift_splash() {}
void FishingGame::draw_surface_splash() {}
void FishingGame::draw_junk_splash() {}

}  // namespace kelvara
