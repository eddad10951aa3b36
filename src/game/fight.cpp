#include "game/fishing_game.h"

namespace kelvara {

RodPicture FishingGame::fight_step() { return straight_rod(); }
RodPicture FishingGame::lift_out() { return 0; }

}  // namespace kelvara
