#pragma once

// The fishing-spot dialog and the water depth of each spot.

#include <string_view>

#include "game/fishing_game.h"

namespace kelvara {

// The dialog's procedure: its buttons report here.
void spot_dialog_proc(FishingGame& game, int control);

// Sets water_depth for background_name, giving a spot met for the first time a random depth.
void assign_water_depth(Kit& kit, GameGlobals& g);

// A fishing-spot name is a plain file name inside background/, never a path.
bool is_plain_file_name(std::string_view name);

// Loads background/<background_name> into background_image (−1 for a name that is not a plain file
// name or not a picture).
void load_spot_picture(Kit& kit, GameGlobals& g);

}  // namespace kelvara
