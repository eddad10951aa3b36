// The English catalogue through gettext, and the language the desktop asks for from the locale
// variables gettext reads.

#include <libintl.h>

#include <clocale>
#include <cstdlib>
#include <string_view>

#include "platform/language.h"
#include "platform/message_catalogue.h"

namespace kelvara {

namespace {

constexpr const char* text_domain = "kelvara";

}  // namespace

Language language_from_environment() {
    return language_for([](const char* name) { return std::getenv(name); });
}

void open_english_catalogue(const std::string& catalogue_folder) {
    // gettext translates only outside the C locale, and only into a language whose locale is
    // installed; C.UTF-8 is always there, and LANGUAGE then names the catalogue.
    if (!std::setlocale(LC_MESSAGES, "")) std::setlocale(LC_MESSAGES, "C.UTF-8");
    const char* messages = std::setlocale(LC_MESSAGES, nullptr);
    if (messages && std::string_view(messages) == "C") std::setlocale(LC_MESSAGES, "C.UTF-8");
    ::setenv("LANGUAGE", "en", 1);
    ::bindtextdomain(text_domain, catalogue_folder.c_str());
    ::bind_textdomain_codeset(text_domain, "UTF-8");
}

std::string english_text(const std::string& japanese) {
    return ::dgettext(text_domain, japanese.c_str());
}

}  // namespace kelvara
