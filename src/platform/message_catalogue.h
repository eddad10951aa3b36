#pragma once

// The game's English texts, from its message catalogue: the .mo file msgfmt makes of po/en.po, read
// by the game itself (mo_catalogue.h) on every machine.

#include <string>

namespace kelvara {

// From here on english_text reads the catalogue <catalogue_folder>/en/LC_MESSAGES/kelvara.mo,
// whatever locales the system has installed. A missing or damaged catalogue leaves every text in
// Japanese.
void open_english_catalogue(const std::string& catalogue_folder);

// The catalogue's English for one of the game's Japanese texts; the text itself where it has none.
std::string english_text(const std::string& japanese);

}  // namespace kelvara
