#pragma once

// The numbers the game's own text files hold, read the forgiving way those files have always been
// read: a line's leading number counts, whatever follows it, and a line without one reads as 0.

#include <string_view>

namespace kelvara {

// What a reader skips before a number. The settings skip spaces and tabs only (so "\v5" reads 0
// there); the catch log skips any blank a line can hold, a carriage return left by an editor included.
constexpr std::string_view settings_blanks = " \t";
constexpr std::string_view line_blanks = " \t\r\v\f";

// The leading decimal integer of a text: blanks skipped, an optional sign, then digits; 0 when the
// text does not start with a number. Saturates instead of overflowing.
int leading_int(std::string_view text, std::string_view blanks = settings_blanks);

// The leading decimal number of a text as the settings hold it (digits, a point, more digits, no
// exponent); 0 when there is none.
double leading_double(std::string_view text);

}  // namespace kelvara
