#include "game/fishing_game.h"

namespace kelvara {

int FishingGame::update_hooked_catch() { return 0; }

}  // namespace kelvara
