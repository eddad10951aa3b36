#pragma once

// What the menu bar's commands do. They run inside the message pump, between two frames, change
// the game variables directly and keep the menu's check marks in step with them.

#include "game/fishing_game.h"

namespace kelvara {

// The groups of the menu in which exactly one item carries the mark.
enum class MenuGroup { bait, hook, sinker, frequency, hit_probability, fishing_time };

// Puts the mark on `command` and takes it off every other item of its group.
void mark_in_group(Kit& kit, MenuGroup group, int command);

enum class MenuResult { go_on, close };

// Runs one menu command. "閉じる" saves the settings, records a catch still on the catch screen and
// answers close: the program then ends with status 0.
MenuResult on_menu_command(FishingGame& game, int command);

// Leaves the catch screen keeping the catch: records it and clears it off the screen (and the bait
// with it, unless it is a soft lure).
void keep_catch_and_close(Kit& kit, GameGlobals& g);

}  // namespace kelvara
