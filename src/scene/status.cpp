#include "game/fishing_game.h"

namespace kelvara {

void FishingGame::draw_status() {}

}  // namespace kelvara
