#pragma once

// The options that survive a restart, in the settings file (beside the executable, or in the
// player's configuration folder when the game's own folder cannot be written).

#include <span>
#include <string>

#include "game/globals.h"
#include "platform/kit.h"
#include "platform/profile_file.h"

namespace kelvara {

// The settings file of the running program.
std::string settings_file(Kit& kit);
// Writes values into the settings file in one atomic replace, making its folder first when this is
// the first file kept there; false when not all were written.
bool store_settings(Kit& kit, std::span<const ProfileEntry> entries);

// Reads the options (once, at start-up); the menu marks follow them.
void load_settings(Kit& kit, GameGlobals& g);
// Writes the eight option keys (at the end of a run).
void save_settings(Kit& kit, const GameGlobals& g);

}  // namespace kelvara
