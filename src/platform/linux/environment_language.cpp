// The language the desktop asks for, from the locale variables as gettext reads them; and the
// desktop's own texts (GTK's buttons) in English when the game speaks English.

#include <clocale>
#include <cstdlib>
#include <string_view>

#include "platform/language.h"

namespace kelvara {

Language language_from_environment() {
    return language_for([](const char* name) { return std::getenv(name); });
}

void system_speaks_english() {
    // GTK translates its own texts through gettext, which translates only outside the C locale;
    // C.UTF-8 is always there, and LANGUAGE then names the language.
    if (!std::setlocale(LC_MESSAGES, "")) std::setlocale(LC_MESSAGES, "C.UTF-8");
    const char* messages = std::setlocale(LC_MESSAGES, nullptr);
    if (messages && std::string_view(messages) == "C") std::setlocale(LC_MESSAGES, "C.UTF-8");
    ::setenv("LANGUAGE", "en", 1);
}

}  // namespace kelvara
