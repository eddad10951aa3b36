#pragma once

// What the menu bar's commands do. They run inside the message pump, between two frames, and change
// the game variables directly; the menu's check marks follow the variables (app/menu_marks.h).

#include "game/fishing_game.h"

namespace kelvara {

enum class MenuResult { go_on, close };

// Runs one menu command. "閉じる" saves the settings, records a catch still on the catch screen and
// answers close: the program then ends with status 0.
MenuResult on_menu_command(Kit& kit, GameGlobals& g, int command);

// Leaves the catch screen keeping the catch: records it and clears it off the screen (and the bait
// with it, unless it is a soft lure).
void keep_catch_and_close(Kit& kit, GameGlobals& g);

}  // namespace kelvara
