/*
 * Turns the start of a text into a number without ever reporting failure: text with no number
 * gives 0, and a value too large is clamped by leading_int but read as 0 by leading_double.
 */
#include "platform/leading_number.h"

#include <algorithm>
#include <charconv>
#include <climits>

namespace kelvara {
namespace {

bool is_digit(char c) {
    return c >= '0' && c <= '9';
}

}  // namespace

int leading_int(std::string_view text, std::string_view blanks) {
    // All blanks gives npos, which min turns into the text's length.
    std::size_t i = std::min(text.find_first_not_of(blanks), text.size());
    bool negative = false;
    if (i < text.size() && (text[i] == '-' || text[i] == '+')) negative = text[i++] == '-';
    // Capping here keeps value * 10 from overflowing, yet lets "-2147483648" reach INT_MIN
    // exactly.
    constexpr long long beyond_int = static_cast<long long>(INT_MAX) + 1;
    long long value = 0;
    for (; i < text.size() && is_digit(text[i]); ++i)
        value = std::min(value * 10 + (text[i] - '0'), beyond_int);
    if (negative) value = -value;
    return static_cast<int>(std::clamp<long long>(value, INT_MIN, INT_MAX));
}

double leading_double(std::string_view text) {
    // from_chars reads plain decimals whatever the locale, and unlike strtod never takes "inf",
    // "nan" or hexadecimal.
    std::size_t i = std::min(text.find_first_not_of(settings_blanks), text.size());
    if (i < text.size() && text[i] == '+') ++i;
    const auto digit_at = [&](std::size_t k) { return k < text.size() && is_digit(text[k]); };
    std::size_t j = i < text.size() && text[i] == '-' ? i + 1 : i;
    if (j < text.size() && text[j] == '.') ++j;
    // Turns away "inf" and "nan" before from_chars sees them; ".5" and "-.5" pass.
    if (!digit_at(j)) return 0.0;
    double value = 0.0;
    const char* first = text.data() + i;
    const auto [end, error] =
        std::from_chars(first, text.data() + text.size(), value, std::chars_format::fixed);
    if (error != std::errc()) return 0.0;
    return value;
}

}  // namespace kelvara
