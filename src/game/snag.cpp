#include "game/fishing_game.h"

namespace kelvara {

void FishingGame::try_snag_or_junk() {}
void FishingGame::pick_junk() {}
RodPicture FishingGame::junk_step() { return straight_rod(); }
RodPicture FishingGame::snag_step() { return straight_rod(); }

}  // namespace kelvara
