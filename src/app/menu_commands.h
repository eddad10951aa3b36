#pragma once

// What the menu bar's commands do. Runs inside the message pump, between two frames.

#include "game/fishing_game.h"

namespace kelvara {

void on_menu_command(FishingGame& game, int command);

}  // namespace kelvara
