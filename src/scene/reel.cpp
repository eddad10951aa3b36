#include "game/fishing_game.h"

namespace kelvara {

void FishingGame::draw_reel_and_hand() {}

}  // namespace kelvara
