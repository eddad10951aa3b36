/*
 * Builds the text in one pass over the format, so inserted values are never rescanned.
 */
#include "records/screen_text.h"

namespace kelvara {

std::string filled(std::string_view format, std::initializer_list<std::string_view> values) {
    std::string text;
    auto value = values.begin();
    for (std::size_t i = 0; i < format.size(); ++i) {
        // Markers beyond the last value stay as written; "%%" is no escape: "%%d" with "5" gives
        // "%5".
        if (value != values.end() && format[i] == '%' && i + 1 < format.size() &&
            (format[i + 1] == 'd' || format[i + 1] == 's')) {
            text += *value++;
            ++i;
        } else {
            text += format[i];
        }
    }
    return text;
}

}  // namespace kelvara
