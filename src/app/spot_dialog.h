#pragma once

// The fishing-spot dialog and the water depth of each spot. A spot is any picture in the game's
// folder "background" (or the player's own spot folder, on an install the player cannot write to);
// each keeps the depth drawn for it the first time it was used.

#include <string_view>

#include "game/fishing_game.h"

namespace kelvara {

// The dialog's procedure: "変更" applies the choice, "ｷｬﾝｾﾙ" and the close box hide the dialog.
void spot_dialog_proc(Kit& kit, GameGlobals& g, int control);

// Refills the list from the folder (unchanged when the folder cannot be read or is empty).
void fill_spot_list(Kit& kit);

// The selected spot becomes the spot: its picture, its depth, and the rig reset at the next chance.
void apply_spot_choice(Kit& kit, GameGlobals& g);

// Sets water_depth for background_name, giving a spot met for the first time a random depth of
// 2.0 to 15.9 m that it keeps from then on.
void assign_water_depth(Kit& kit, GameGlobals& g);

// The key of a spot's depth in the settings file: the spot's own name, or the name in double quotes
// when its line would otherwise read as a section or a comment ("[1].png", ";old.jpg") or as another
// spot's quoted key (a name that begins with a quote).
std::string depth_key(std::string_view spot);

// A fishing-spot name is a plain file name inside background/, never a path, and fits the settings
// file: no separators, not "." or "..", no control characters, no "=" (it would end the key), at
// most 127 bytes.
bool is_plain_file_name(std::string_view name);

// Loads background/<background_name> into background_image (−1 for a name that is not a plain file
// name or not a picture).
void load_spot_picture(Kit& kit, GameGlobals& g);

}  // namespace kelvara
