#pragma once

// The numbers the game's own text files hold, read the forgiving way those files have always been
// read: a line's leading number counts, whatever follows it, and a line without one reads as 0.

#include <optional>
#include <string>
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

// Decimal numbers read and written the same on every machine and in every locale, and correctly
// rounded, as std::from_chars and std::to_chars do for a double: the catch log and the settings are
// read by older versions and by the other machines, so the bytes must not change. (Of our own because
// the browser's standard library has neither for floating point.)
enum class Exponent { refused, allowed };
// The number at the very start of `text`: an optional '-', digits with an optional point (at least
// one digit, on either side of it), and where allowed an exponent ('e' or 'E', an optional sign,
// digits; an 'e' without digits is not read). Never "inf", "nan", a '+' or hexadecimal. The nearest
// double, halfway cases to the even one; nothing when the text does not start with a number or its
// value is out of a double's range (too large, or too small to be anything but zero).
std::optional<double> read_decimal(std::string_view text, Exponent exponent);
// `value` with `decimals` digits after the point, correctly rounded from its exact binary value
// (halfway cases to the even digit), as to_chars(..., chars_format::fixed, decimals): "1.57",
// "-0.00", "inf", "-nan".
std::string fixed_decimal(double value, int decimals);

}  // namespace kelvara
