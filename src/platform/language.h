#pragma once

// The player's language. Japanese is the game's own: its texts are written in Japanese and shown as
// they are when the desktop speaks Japanese, and in the C or POSIX locale. Every other language
// gets English, from the game's gettext catalogue. On Linux the choice follows LANGUAGE, LC_ALL,
// LC_MESSAGES and LANG as gettext reads them, and works where the locale itself is not installed; on
// Windows it follows the display language.

#include <functional>
#include <string>
#include <string_view>

namespace kelvara {

enum class Language { japanese, english };

// The language asked for by the environment that `variable` reads (null or "" for an unset one).
Language language_for(const std::function<const char*(const char*)>& variable);
// The language the desktop asks for (each machine finds it its own way: linux/environment_language.cpp).
Language language_from_environment();

// Asks the desktop's own texts (a message box's buttons) to be English too; each machine its own
// way. Called by speak.
void system_speaks_english();

// From here on the game's texts are shown in `language`; English comes from the catalogue
// <catalogue_folder>/en/LC_MESSAGES/kelvara.mo. Called once, before any text is shown.
void speak(Language language, const std::string& catalogue_folder);

// The language the game speaks (Japanese until speak is called).
Language spoken_language();

// A text of the game as the player reads it: itself in Japanese, its English otherwise (itself
// again where the catalogue has none).
std::string translated(std::string_view japanese);

// Marks a text for the catalogue where it is defined; it is translated where it is shown.
constexpr std::string_view N_(std::string_view text) { return text; }

}  // namespace kelvara
