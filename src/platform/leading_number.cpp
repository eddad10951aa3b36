#include "platform/leading_number.h"

#include <algorithm>
#include <array>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstring>

namespace kelvara {
namespace {

bool is_digit(char c) {
    return c >= '0' && c <= '9';
}

// A decimal number kept digit by digit, 0.d₀d₁d₂… × 10^point, multiplied and divided by powers of two
// without loss: the way from a decimal to the nearest double and from a double's exact value to its
// rounded decimals. A double's exact value has at most 767 significant digits, so max_digits holds
// every one; a longer decimal read from a file keeps its first max_digits and notes that the rest
// held something (`truncated`), which is all that rounding needs of them.
class Decimal {
  public:
    static constexpr int max_digits = 800;

    // The digits of a text, as read_decimal reads them; the length read, or 0 when there is no number.
    std::size_t read(std::string_view text, Exponent exponent);
    void assign(std::uint64_t value);

    bool is_zero() const { return count_ == 0; }
    // Multiplies by 2^bits, or divides where bits < 0.
    void shift(int bits);
    // Rounds to `digits` significant digits, halfway to the even one.
    void round(int digits);
    // The integer part, rounded to the nearest, halfway to the even one; at most 2^64 - 1.
    std::uint64_t rounded_integer() const;

    int point() const { return point_; }
    // The digit d_place of 0.d₀d₁d₂…; '0' past the last one kept and before the first.
    char digit_at(int place) const {
        return place >= 0 && place < count_ ? static_cast<char>('0' + digits_[place]) : '0';
    }

  private:
    // No shift by more bits at once: a digit times 2^bits plus a carry must fit 64 bits.
    static constexpr int max_shift = 60;
    // 2^60 < 10^19: what one left shift adds at most.
    static constexpr int shift_room = 19;

    void left_shift(int bits);
    void right_shift(int bits);
    bool rounds_up(int digits) const;
    void trim();

    std::array<std::uint8_t, max_digits + shift_room> digits_{};
    int count_ = 0;
    int point_ = 0;
    bool truncated_ = false;
};

std::size_t Decimal::read(std::string_view text, Exponent exponent) {
    std::size_t i = 0;
    bool point_seen = false, digit_seen = false;
    int significant = 0;  // every digit after the leading zeros, kept or not
    for (; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '.') {
            if (point_seen) break;
            point_seen = true;
            point_ = significant;
        } else if (is_digit(c)) {
            digit_seen = true;
            if (c == '0' && count_ == 0) {
                --point_;  // a leading zero after the point; before it, point_ is set again below
                continue;
            }
            ++significant;
            if (count_ < max_digits)
                digits_[count_++] = static_cast<std::uint8_t>(c - '0');
            else if (c != '0')
                truncated_ = true;
        } else {
            break;
        }
    }
    if (!digit_seen) return 0;
    if (!point_seen) point_ = significant;
    if (exponent == Exponent::allowed && i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        std::size_t j = i + 1;
        bool negative = false;
        if (j < text.size() && (text[j] == '+' || text[j] == '-')) negative = text[j++] == '-';
        if (j < text.size() && is_digit(text[j])) {
            // Past 10⁵ every exponent says the same: out of range, or zero.
            int power = 0;
            for (; j < text.size() && is_digit(text[j]); ++j)
                if (power < 100000) power = power * 10 + (text[j] - '0');
            point_ += negative ? -power : power;
            i = j;
        }
    }
    trim();
    return i;
}

void Decimal::assign(std::uint64_t value) {
    std::array<std::uint8_t, 20> backwards{};
    int n = 0;
    for (; value > 0; value /= 10) backwards[n++] = static_cast<std::uint8_t>(value % 10);
    count_ = 0;
    for (int k = n - 1; k >= 0; --k) digits_[count_++] = backwards[k];
    point_ = count_;
    truncated_ = false;
    trim();
}

void Decimal::trim() {
    while (count_ > 0 && digits_[count_ - 1] == 0) --count_;
    if (count_ == 0) point_ = 0;
}

void Decimal::shift(int bits) {
    if (count_ == 0) return;
    for (; bits > 0; bits -= std::min(bits, max_shift)) left_shift(std::min(bits, max_shift));
    for (; bits < 0; bits += std::min(-bits, max_shift)) right_shift(std::min(-bits, max_shift));
}

void Decimal::left_shift(int bits) {
    // Written from the last digit back, shift_room places further on, then moved to the front.
    int write = count_ + shift_room;
    std::uint64_t n = 0;
    const auto put = [&](std::uint64_t value) {
        const std::uint64_t quotient = value / 10;
        digits_[--write] = static_cast<std::uint8_t>(value - 10 * quotient);
        n = quotient;
    };
    for (int read = count_ - 1; read >= 0; --read) put((std::uint64_t{digits_[read]} << bits) + n);
    while (n > 0) put(n);
    const int grown = count_ + shift_room - write;
    point_ += grown - count_;
    std::memmove(digits_.data(), digits_.data() + write, static_cast<std::size_t>(grown));
    count_ = std::min(grown, max_digits);
    for (int k = count_; k < grown; ++k)
        if (digits_[k] != 0) truncated_ = true;
    trim();
}

void Decimal::right_shift(int bits) {
    int read = 0, write = 0;
    std::uint64_t n = 0;
    // Enough leading digits to give a first digit.
    for (; n >> bits == 0; ++read) {
        if (read >= count_) {
            if (n == 0) {
                count_ = 0;
                return;
            }
            while (n >> bits == 0) n *= 10, ++read;
            break;
        }
        n = n * 10 + digits_[read];
    }
    point_ -= read - 1;
    const std::uint64_t mask = (std::uint64_t{1} << bits) - 1;
    for (; read < count_; ++read) {
        const std::uint64_t next = digits_[read];
        digits_[write++] = static_cast<std::uint8_t>(n >> bits);
        n = (n & mask) * 10 + next;
    }
    for (; n > 0; n = (n & mask) * 10) {
        const auto digit = static_cast<std::uint8_t>(n >> bits);
        if (write < max_digits)
            digits_[write++] = digit;
        else if (digit != 0)
            truncated_ = true;
    }
    count_ = write;
    trim();
}

bool Decimal::rounds_up(int digits) const {
    if (digits < 0 || digits >= count_) return false;
    if (digits_[digits] == 5 && digits + 1 == count_)  // exactly halfway, but for what was cut off
        return truncated_ || (digits > 0 && digits_[digits - 1] % 2 == 1);
    return digits_[digits] >= 5;
}

void Decimal::round(int digits) {
    if (digits < 0 || digits >= count_) return;
    if (!rounds_up(digits)) {
        count_ = digits;
        trim();
        return;
    }
    for (int k = digits - 1; k >= 0; --k) {
        if (digits_[k] < 9) {
            ++digits_[k];
            count_ = k + 1;
            return;
        }
    }
    // All nines: 1 in the place before them.
    digits_[0] = 1;
    count_ = 1;
    ++point_;
}

std::uint64_t Decimal::rounded_integer() const {
    if (point_ > 20) return UINT64_MAX;
    std::uint64_t n = 0;
    int k = 0;
    for (; k < point_ && k < count_; ++k) n = n * 10 + digits_[k];
    for (; k < point_; ++k) n *= 10;
    if (rounds_up(point_)) ++n;
    return n;
}

constexpr int mantissa_bits = 52;
constexpr int exponent_bias = -1023;
constexpr int exponent_all_ones = 0x7ff;

std::uint64_t bits_of(double value) {
    std::uint64_t bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    return bits;
}

double double_of(std::uint64_t bits) {
    double value = 0;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

// The nearest double to a decimal that is not zero, its sign aside; nothing when it is beyond the
// largest double or nearer zero than to the smallest.
std::optional<double> nearest_double(Decimal d) {
    if (d.point() > 310) return std::nullopt;
    if (d.point() < -330) return std::nullopt;
    // Scaled by powers of two into [0.5, 1): how many bits a scaling by 10^point() takes.
    constexpr int bits_for_digits[] = {1, 3, 6, 9, 13, 16, 19, 23, 26};
    constexpr int most = static_cast<int>(std::size(bits_for_digits));
    int exponent = 0;
    while (d.point() > 0) {
        const int n = d.point() >= most ? 27 : bits_for_digits[d.point()];
        d.shift(-n);
        exponent += n;
    }
    while (d.point() < 0 || (d.point() == 0 && d.digit_at(0) < '5')) {
        const int n = -d.point() >= most ? 27 : bits_for_digits[-d.point()];
        d.shift(n);
        exponent -= n;
    }
    --exponent;  // [0.5, 1) is [1, 2) × 2^-1
    // Below the smallest normal exponent the number is subnormal: fewer bits of mantissa.
    if (exponent < exponent_bias + 1) {
        const int n = exponent_bias + 1 - exponent;
        d.shift(-n);
        exponent += n;
    }
    if (exponent - exponent_bias >= exponent_all_ones) return std::nullopt;
    d.shift(1 + mantissa_bits);
    std::uint64_t mantissa = d.rounded_integer();
    if (mantissa == std::uint64_t{2} << mantissa_bits) {  // rounding carried into a new bit
        mantissa >>= 1;
        ++exponent;
        if (exponent - exponent_bias >= exponent_all_ones) return std::nullopt;
    }
    if ((mantissa & (std::uint64_t{1} << mantissa_bits)) == 0) exponent = exponent_bias;  // subnormal
    if (mantissa == 0) return std::nullopt;
    const std::uint64_t bits = (mantissa & ((std::uint64_t{1} << mantissa_bits) - 1)) |
                               (static_cast<std::uint64_t>(exponent - exponent_bias) << mantissa_bits);
    return double_of(bits);
}

}  // namespace

std::optional<double> read_decimal(std::string_view text, Exponent exponent) {
    const bool negative = !text.empty() && text[0] == '-';
    Decimal d;
    if (d.read(text.substr(negative ? 1 : 0), exponent) == 0) return std::nullopt;
    std::optional<double> value = d.is_zero() ? 0.0 : nearest_double(d);
    if (value && negative) *value = -*value;
    return value;
}

std::string fixed_decimal(double value, int decimals) {
    const bool negative = std::signbit(value);
    std::string text = negative ? "-" : "";
    if (std::isnan(value)) return text + "nan";
    if (std::isinf(value)) return text + "inf";
    const std::uint64_t bits = bits_of(value);
    std::uint64_t mantissa = bits & ((std::uint64_t{1} << mantissa_bits) - 1);
    int exponent = static_cast<int>((bits >> mantissa_bits) & exponent_all_ones);
    if (exponent == 0)
        exponent = 1;  // subnormal
    else
        mantissa |= std::uint64_t{1} << mantissa_bits;
    Decimal d;
    d.assign(mantissa);
    d.shift(exponent + exponent_bias - mantissa_bits);
    d.round(d.point() + decimals);
    if (d.point() <= 0) text += '0';
    for (int k = 0; k < d.point(); ++k) text += d.digit_at(k);
    if (decimals > 0) text += '.';
    for (int k = 0; k < decimals; ++k) text += d.digit_at(d.point() + k);
    return text;
}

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
    // read_decimal reads plain decimals whatever the locale, and unlike strtod never takes "inf",
    // "nan" or hexadecimal.
    std::size_t i = std::min(text.find_first_not_of(settings_blanks), text.size());
    if (i < text.size() && text[i] == '+') ++i;
    const auto digit_at = [&](std::size_t k) { return k < text.size() && is_digit(text[k]); };
    std::size_t j = i < text.size() && text[i] == '-' ? i + 1 : i;
    if (j < text.size() && text[j] == '.') ++j;
    if (!digit_at(j)) return 0.0;
    return read_decimal(text.substr(i), Exponent::refused).value_or(0.0);
}

}  // namespace kelvara
