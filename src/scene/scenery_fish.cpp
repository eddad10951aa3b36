#include "game/fishing_game.h"

namespace kelvara {

void FishingGame::spawn_scenery_fish() {}
void FishingGame::draw_leaping_fish(SpeciesCode, int, int, int) {}
void FishingGame::draw_school(SpeciesCode, int, int, int, int, double) {}

}  // namespace kelvara
