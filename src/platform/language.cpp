#include "platform/language.h"

#include <string>

#include "platform/message_catalogue.h"

namespace kelvara {
namespace {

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

void speak(Language language, const std::string& catalogue_folder) {
    english = language == Language::english;
    if (!english) return;
    open_english_catalogue(catalogue_folder);
    system_speaks_english();
}

Language spoken_language() { return english ? Language::english : Language::japanese; }

std::string translated(std::string_view japanese) {
    if (!english || japanese.empty()) return std::string(japanese);
    return english_text(std::string(japanese));
}

}  // namespace kelvara
