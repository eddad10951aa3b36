#include "platform/language.h"

#include <libintl.h>

#include <clocale>
#include <cstdlib>
#include <string>

namespace kelvara {
namespace {

constexpr const char* text_domain = "kelvara";
bool english = false;

bool starts_with(std::string_view text, std::string_view start) { return text.substr(0, start.size()) == start; }

// The C and POSIX locales show a program's own texts.
bool is_c_locale(std::string_view locale) {
    return locale.empty() || locale == "C" || locale == "POSIX" || starts_with(locale, "C.") ||
           starts_with(locale, "POSIX.");
}

}  // namespace

Language language_for(const std::function<const char*(const char*)>& variable) {
    const auto value = [&](const char* name) {
        const char* v = variable(name);
        return std::string_view(v ? v : "");
    };
    // The locale of messages: the first of these that is set.
    std::string_view locale;
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"})
        if (locale = value(name); !locale.empty()) break;
    if (is_c_locale(locale)) return Language::japanese;
    // LANGUAGE, a list of languages by preference, is read only outside the C locale.
    std::string_view wanted = value("LANGUAGE");
    wanted = wanted.substr(0, wanted.find(':'));
    if (wanted.empty()) wanted = locale;
    return starts_with(wanted, "ja") ? Language::japanese : Language::english;
}

Language language_from_environment() {
    return language_for([](const char* name) { return std::getenv(name); });
}

void speak(Language language, const std::string& catalogue_folder) {
    english = language == Language::english;
    if (!english) return;
    // gettext translates only outside the C locale, and only into a language whose locale is
    // installed; C.UTF-8 is always there, and LANGUAGE then names the catalogue.
    if (!std::setlocale(LC_MESSAGES, "")) std::setlocale(LC_MESSAGES, "C.UTF-8");
    const char* messages = std::setlocale(LC_MESSAGES, nullptr);
    if (messages && std::string_view(messages) == "C") std::setlocale(LC_MESSAGES, "C.UTF-8");
    setenv("LANGUAGE", "en", 1);
    bindtextdomain(text_domain, catalogue_folder.c_str());
    bind_textdomain_codeset(text_domain, "UTF-8");
}

Language spoken_language() { return english ? Language::english : Language::japanese; }

std::string translated(std::string_view japanese) {
    if (!english || japanese.empty()) return std::string(japanese);
    const std::string id(japanese);
    return dgettext(text_domain, id.c_str());
}

}  // namespace kelvara
