#pragma once

// The options that survive a restart, in the settings file beside the executable.

#include <string>

#include "game/globals.h"
#include "platform/kit.h"

namespace kelvara {

// The settings file of the running program.
std::string settings_file(Kit& kit);

// Reads the options and sets the matching menu check marks (once, at start-up).
void load_settings(Kit& kit, GameGlobals& g);
// Writes the eight option keys (at the end of a run).
void save_settings(Kit& kit, const GameGlobals& g);

}  // namespace kelvara
