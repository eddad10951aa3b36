// The language of the player's Windows: the language its own menus and dialogs are shown in.

#include <windows.h>

#include "platform/language.h"

namespace kelvara {

Language language_from_environment() {
    return PRIMARYLANGID(::GetUserDefaultUILanguage()) == LANG_JAPANESE ? Language::japanese
                                                                        : Language::english;
}

void system_speaks_english() {
    // The buttons of a message box follow the thread's interface language.
    ::SetThreadUILanguage(MAKELANGID(LANG_ENGLISH, SUBLANG_ENGLISH_US));
}

}  // namespace kelvara
