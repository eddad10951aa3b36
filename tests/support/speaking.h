#pragma once

// The game speaking a language for the length of a test or a case, Japanese again after it: English
// from the catalogues in `catalogues` (<catalogues>/en/LC_MESSAGES/kelvara.mo).

#include <string>

#include "platform/language.h"

namespace kelvara::testing {

class Speaking {
public:
    Speaking(Language language, const std::string& catalogues) {
        if (language == Language::english) speak(language, catalogues);
    }
    ~Speaking() { speak(Language::japanese, ""); }
    Speaking(const Speaking&) = delete;
    Speaking& operator=(const Speaking&) = delete;
};

}  // namespace kelvara::testing
