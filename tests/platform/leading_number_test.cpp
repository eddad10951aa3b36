#include "platform/leading_number.h"

#include <gtest/gtest.h>

#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <optional>
#include <string>
#include <utility>
#include <version>

namespace kelvara {
namespace {

TEST(LeadingNumber, Integers) {
    const std::pair<const char*, int> ints[] = {
        {"3", 3},
        {"-2", -2},
        {"+4", 4},
        {"  12abc", 12},
        {"abc", 0},
        {"", 0},
        {"yes", 0},
        {"200006", 200006},
        {"99999999999999", INT32_MAX},
        {"-99999999999999", INT32_MIN},
        {"7.9", 7},
        {"-2147483648", INT32_MIN},
        {"2147483648", INT32_MAX},
        {"   ", 0},
        {"-", 0},
    };
    for (const auto& [text, value] : ints) EXPECT_EQ(leading_int(text), value) << text;
}

// The settings and the catch log have always skipped different blanks before a number; one reader
// serves both only if each keeps its own.
TEST(LeadingNumber, EachFileSkipsItsOwnBlanks) {
    struct Case {
        const char* text;
        int in_settings, in_the_log;
    };
    // Without a second argument the settings' blanks apply. A line feed stops both readers.
    const Case cases[] = {
        {" \t5", 5, 5}, {"\r5", 0, 5}, {"\v5", 0, 5}, {"\f-5", 0, -5}, {"\n5", 0, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(leading_int(c.text), c.in_settings) << c.text;
        EXPECT_EQ(leading_int(c.text, line_blanks), c.in_the_log) << c.text;
    }
}

TEST(LeadingNumber, SettingsReals) {
    const std::pair<const char*, double> reals[] = {
        {"7.3", 7.3}, {"15.9", 15.9}, {"2", 2.0},    {"abc", 0.0}, {"-1.5x", -1.5},
        {"inf", 0.0}, {"nan", 0.0},   {"0x10", 0.0}, {".5", 0.5},
    };
    for (const auto& [text, value] : reals) EXPECT_DOUBLE_EQ(leading_double(text), value) << text;
}

// The catch log and the settings are read by older versions and the other machines, which read and
// wrote them with std::from_chars and std::to_chars: the values below are what those give on Linux,
// and where the standard library has them for doubles they are asked as well.
#if defined(__cpp_lib_to_chars)
constexpr bool library_reference = true;
#else
constexpr bool library_reference = false;
#endif

// The same double, bit for bit (so -0.0 is not 0.0), or both nothing.
bool same(std::optional<double> a, std::optional<double> b) {
    return a.has_value() == b.has_value() && (!a || std::memcmp(&*a, &*b, sizeof(double)) == 0);
}

std::optional<double> library_read(std::string_view text, Exponent exponent) {
#if defined(__cpp_lib_to_chars)
    double value = 0.0;
    const auto format = exponent == Exponent::allowed ? std::chars_format::general : std::chars_format::fixed;
    if (std::from_chars(text.data(), text.data() + text.size(), value, format).ec != std::errc()) return {};
    return value;
#else
    (void)text, (void)exponent;
    return {};
#endif
}

std::string library_fixed(double value, int decimals) {
#if defined(__cpp_lib_to_chars)
    char text[400];
    const auto end = std::to_chars(text, text + sizeof text, value, std::chars_format::fixed, decimals).ptr;
    return std::string(text, end);
#else
    (void)value, (void)decimals;
    return {};
#endif
}

constexpr std::optional<double> none;
constexpr double largest = std::numeric_limits<double>::max();
constexpr double smallest = std::numeric_limits<double>::denorm_min();

TEST(DecimalReading, NearestDoubleOfPlainDecimals) {
    struct Case {
        const char* text;
        std::optional<double> without_exponent, with_exponent;
    };
    const Case cases[] = {
        {"0.125", 0.125, 0.125},
        {"1.005", 1.005, 1.005},
        {"2.675", 2.675, 2.675},
        {"1.5707963705062866", 1.5707963705062866, 1.5707963705062866},
        {"4.71238911151886", 4.71238911151886, 4.71238911151886},
        {"0.0000001", 1e-7, 1e-7},
        {"-0", -0.0, -0.0},
        {"-0.000", -0.0, -0.0},
        {"0", 0.0, 0.0},
        {".5", 0.5, 0.5},
        {"-.5", -0.5, -0.5},
        {"5.", 5.0, 5.0},
        {"00012.5000", 12.5, 12.5},
        {"7.3x", 7.3, 7.3},
        {"1.2.3", 1.2, 1.2},
        // Halfway between two doubles: the even one; the least digit past the halfway point: up.
        {"9007199254740993", 9007199254740992.0, 9007199254740992.0},
        {"9007199254740993.000000000000000000000000000001", 9007199254740994.0, 9007199254740994.0},
        {"9007199254740995", 9007199254740996.0, 9007199254740996.0},
        {"123456789012345678901234567890", 1.2345678901234568e29, 1.2345678901234568e29},
        // The ends of the range.
        {"179769313486231570814527423731704356798070567525844996598917476803157260780028538760589558632766878171540458953514382464234321326889464182768467546703537516986049910576551282076245490090389328944075868508455133942304583236903222948165808559332123348274797826204144723168738177180919299881250404026184124858368",
         largest, largest},
        {"1.7976931348623158e308", 1.7976931348623158, largest},
        {"1.7976931348623159e308", 1.7976931348623159, none},
        {"1e400", 1.0, none},
        {"4.9406564584124654e-324", 4.9406564584124654, smallest},
        {"2.4703282292062328e-324", 2.4703282292062328, smallest},
        {"2.4703282292062327e-324", 2.4703282292062327, none},
        {"-1e-400", -1.0, none},
        {"0e999999999", 0.0, 0.0},
        {"2.2250738585072011e-308", 2.2250738585072011, 2.2250738585072011e-308},
        // Exponents, where they are read at all.
        {"1e5", 1.0, 1e5},
        {"2.5E-1", 2.5, 0.25},
        {"1e+2", 1.0, 100.0},
        {"1e", 1.0, 1.0},
        {"1e+", 1.0, 1.0},
        {"1ex", 1.0, 1.0},
        // Not numbers: no sign but '-', no words, no hexadecimal.
        {"", none, none},
        {"-", none, none},
        {".", none, none},
        {"-.", none, none},
        {"+5", none, none},
        {" 5", none, none},
        {"e5", none, none},
        {"inf", none, none},
        {"nan", none, none},
        {"0x10", 0.0, 0.0},
    };
    for (const Case& c : cases) {
        EXPECT_TRUE(same(read_decimal(c.text, Exponent::refused), c.without_exponent)) << c.text;
        EXPECT_TRUE(same(read_decimal(c.text, Exponent::allowed), c.with_exponent)) << c.text;
        // from_chars takes "inf" and "nan" too, which the files' readers never let it see: they look
        // for a digit first.
        const bool word = std::isalpha(static_cast<unsigned char>(c.text[0]));
        if (!library_reference || word) continue;
        EXPECT_TRUE(same(library_read(c.text, Exponent::refused), c.without_exponent)) << c.text;
        EXPECT_TRUE(same(library_read(c.text, Exponent::allowed), c.with_exponent)) << c.text;
    }
}

// A decimal longer than the digits the reader keeps still rounds by all of them.
TEST(DecimalReading, DigitsBeyondTheKeptOnesStillRound) {
    const std::string halfway = "9007199254740993." + std::string(2000, '0');
    EXPECT_TRUE(same(read_decimal(halfway, Exponent::refused), 9007199254740992.0));
    EXPECT_TRUE(same(read_decimal(halfway + "1", Exponent::refused), 9007199254740994.0));
    const std::string tiny = "0." + std::string(400, '0') + "1";
    EXPECT_TRUE(same(read_decimal(tiny, Exponent::refused), none));
    EXPECT_TRUE(same(read_decimal(std::string(400, '9'), Exponent::refused), none));
}

TEST(DecimalWriting, CorrectlyRoundedFixedDecimals) {
    struct Case {
        double value;
        int decimals;
        const char* text;
    };
    constexpr double nan = std::numeric_limits<double>::quiet_NaN();
    constexpr double inf = std::numeric_limits<double>::infinity();
    const Case cases[] = {
        // Exactly halfway: to the even digit.
        {0.125, 2, "0.12"},
        {0.375, 2, "0.38"},
        {2.5, 0, "2"},
        {3.5, 0, "4"},
        {0.5, 0, "0"},
        {-2.5, 0, "-2"},
        {0.25, 1, "0.2"},
        // Decimals that look halfway are a little above or below it as doubles.
        {0.005, 2, "0.01"},
        {1.005, 2, "1.00"},
        {2.675, 2, "2.67"},
        {0.015, 2, "0.01"},
        {0.045, 2, "0.04"},
        {9.995, 2, "9.99"},
        {99.995, 2, "100.00"},
        {999.995, 2, "1000.00"},
        {0.05, 1, "0.1"},
        // Signs and zeros.
        {0.0, 2, "0.00"},
        {-0.0, 2, "-0.00"},
        {-0.001, 2, "-0.00"},
        {-0.005, 2, "-0.01"},
        {1e-7, 2, "0.00"},
        {smallest, 2, "0.00"},
        // The angles a catch is kept at.
        {1.5707963705062866, 2, "1.57"},
        {4.71238911151886, 2, "4.71"},
        {6.28, 2, "6.28"},
        // Large values, every digit exact.
        {1e22, 2, "10000000000000000000000.00"},
        {1e23, 2, "99999999999999991611392.00"},
        {largest, 2,
         "179769313486231570814527423731704356798070567525844996598917476803157260780028538760589558632766878171540458953514382464234321326889464182768467546703537516986049910576551282076245490090389328944075868508455133942304583236903222948165808559332123348274797826204144723168738177180919299881250404026184124858368.00"},
        {inf, 2, "inf"},
        {-inf, 2, "-inf"},
        {nan, 2, "nan"},
        {std::copysign(nan, -1.0), 2, "-nan"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(fixed_decimal(c.value, c.decimals), c.text) << c.value;
        if (library_reference) {
            EXPECT_EQ(library_fixed(c.value, c.decimals), c.text) << c.value;
        }
    }
}

// Every angle a catch can be kept at (hundredths from 0 to 6.28) is written as its hundredths and
// read back as the same double.
TEST(DecimalWriting, EveryKeptAngleReadsBackTheSame) {
    for (int hundredths = 0; hundredths <= 628; ++hundredths) {
        const double angle = hundredths / 100.0;
        const std::string text = fixed_decimal(angle, 2);
        EXPECT_EQ(text, std::to_string(hundredths / 100) + "." + std::to_string(hundredths / 10 % 10) +
                            std::to_string(hundredths % 10));
        EXPECT_TRUE(same(read_decimal(text, Exponent::refused), angle)) << text;
    }
}

}  // namespace
}  // namespace kelvara
