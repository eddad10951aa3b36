/*
 * Checks how a number is read off the front of a text: blanks are skipped, a sign is taken, and
 * reading stops at the first character that doesn't fit. A text without a number gives 0 and no
 * error, so callers can't tell it from a written "0". Integers too large for int stop at its
 * limits instead of wrapping round.
 */
#include "platform/leading_number.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <utility>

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
    // "inf", "nan" and hexadecimal, which strtod would accept, are not numbers here: "0x10" ends
    // at the "x" and gives 0, not 16.
    const std::pair<const char*, double> reals[] = {
        {"7.3", 7.3}, {"15.9", 15.9}, {"2", 2.0},    {"abc", 0.0}, {"-1.5x", -1.5},
        {"inf", 0.0}, {"nan", 0.0},   {"0x10", 0.0}, {".5", 0.5},
    };
    for (const auto& [text, value] : reals) EXPECT_DOUBLE_EQ(leading_double(text), value) << text;
}

}  // namespace
}  // namespace kelvara
