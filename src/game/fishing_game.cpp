#include "game/fishing_game.h"

namespace kelvara {

void FishingGame::load() {
    load_pictures(kit, *this);
    static_cast<RigState&>(*this) = RigState{};
    rod_image = img_rod[0];
}

}  // namespace kelvara
