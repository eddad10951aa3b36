#include "game/fishing_game.h"

namespace kelvara {

int FishingGame::update_hooked_catch() { return 0; }
void FishingGame::choose_species() {}
void FishingGame::roll_catch_size() {}
void FishingGame::apply_hook_minimum() {}
void FishingGame::draw_lifted_fish() {}

}  // namespace kelvara
