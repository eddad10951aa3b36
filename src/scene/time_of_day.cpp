/*
 * Defines the time-of-day step with an empty body, so calling it leaves the game's state
 * unchanged.
 */
#include "game/fishing_game.h"

namespace kelvara {

void FishingGame::apply_time_of_day() {}

}  // namespace kelvara
