#include "game/fishing_game.h"

namespace kelvara {

RodPicture FishingGame::bite_step() { return straight_rod(); }

}  // namespace kelvara
