#pragma once

// The system's message catalogues, which hold the game's English texts; each machine defines these
// in its own folder (linux/gettext_catalogue.cpp).

#include <string>

namespace kelvara {

// From here on english_text reads the catalogue <catalogue_folder>/en/LC_MESSAGES/kelvara.mo,
// whatever locales the system has installed.
void open_english_catalogue(const std::string& catalogue_folder);

// The catalogue's English for one of the game's Japanese texts; the text itself where it has none.
std::string english_text(const std::string& japanese);

}  // namespace kelvara
