#pragma once

// Text on Windows is laid out and rasterised by GDI+ (make_text_rasteriser). The game's faces are not
// installed there: the game brings their font files in its own folder and loads them for itself
// alone, so nothing is installed on the player's system.

#include <string>
#include <vector>

namespace kelvara {

// Loads the font files (.ttf, .otf, .ttc) of a folder, as UTF-8 with '/' or '\' between names, for
// the text to be drawn in; the window kit calls it once at start-up with the game folder's "fonts"
// folder, before any text is rasterised. Returns the names of the families the folder brought
// ("IPAGothic", ...); empty when none could be loaded, and text then shows in the installed faces.
// Faces loaded earlier stay.
std::vector<std::string> use_font_folder(const std::string& utf8_folder);

// Lets GDI+ go, with the faces loaded from the font folder, once the last rasteriser has been
// destroyed; the window kit calls it as the game ends. Without it GDI+ stops as the program exits.
// A rasteriser made after it starts GDI+ again, without the faces.
void end_text_rasterising();

}  // namespace kelvara
