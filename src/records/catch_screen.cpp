#include "game/fishing_game.h"

namespace kelvara {

void FishingGame::draw_catch_screen() {}
void FishingGame::draw_cooler_view() {}

}  // namespace kelvara
