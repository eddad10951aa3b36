// The game's own reader of compiled message catalogues: the texts of a well-formed catalogue in
// either byte order, the first form of a plural, nothing from the header or an empty translation;
// and a damaged file of every kind read as an empty catalogue, never past its end.

#include "platform/mo_catalogue.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "platform/file.h"
#include "platform/language.h"
#include "support/made_catalogue.h"

namespace kelvara {
namespace {

// Three of the five entries can be found. The header under the empty key and the entry with an
// empty translation give no text. The length 11 (4 + 1 + 6) keeps the NUL and the second form in
// the plural's translation, so the test can see the lookup stop at "fish".
const std::vector<std::pair<std::string, std::string>> texts = {
    {"", "Content-Type: text/plain; charset=UTF-8\n"}, {"閉じる", "Quit"},
    {"匹\0匹たち", std::string("fish\0fishes", 11)},   {"未訳", ""},
    {"釣り場の変更", "Change the fishing spot"},
};

TEST(MoCatalogue, ReadsTheTextsInEitherByteOrder) {
    for (const bool big_endian : {false, true}) {
        // Starts non-empty, so the check below proves that a successful parse clears the message
        // rather than leaving it alone.
        std::string problem = "not told";
        const MoCatalogue catalogue = MoCatalogue::parse(testing::made_catalogue(texts, big_endian), &problem);
        EXPECT_EQ(problem, "") << big_endian;
        // find gives a pointer, null for an unknown text, so the test must stop here before the
        // next line dereferences it.
        ASSERT_NE(catalogue.find("閉じる"), nullptr) << big_endian;
        EXPECT_EQ(*catalogue.find("閉じる"), "Quit");
        EXPECT_EQ(*catalogue.find("釣り場の変更"), "Change the fishing spot");
        ASSERT_NE(catalogue.find("匹"), nullptr) << "a plural is found by its first form";
        EXPECT_EQ(*catalogue.find("匹"), "fish");
        EXPECT_EQ(catalogue.find(""), nullptr) << "the header is not a text";
        EXPECT_EQ(catalogue.find("未訳"), nullptr) << "an empty translation leaves the text as it is";
        EXPECT_EQ(catalogue.find("ない"), nullptr);
        EXPECT_EQ(catalogue.size(), 3u);
    }
}

TEST(MoCatalogue, ADamagedFileIsAnEmptyCatalogue) {
    const std::string good = testing::made_catalogue(texts);
    // Takes the bytes by value, so each case damages its own copy of the good file. The word goes
    // in low byte first: 0x12345678 is stored as 78 56 34 12.
    const auto put_word = [](std::string bytes, std::size_t at, std::uint32_t v) {
        for (int i = 0; i < 4; ++i) bytes[at + i] = static_cast<char>(v >> (8 * i));
        return bytes;
    };
    std::string unclosed = good;
    unclosed.back() = 'x';  // the last string's NUL
    // The header is 28 bytes, so 27 is one short. The cases at 28 + 8 take the first table to
    // follow the header directly, with 8 bytes an entry: they hit the second string's length, then
    // its offset 4 bytes on. The huge values also catch sums that wrap in 32 bits: 0xfffffff0 plus
    // a 40-byte table gives 24, which looks inside the file.
    const std::pair<const char*, std::string> damaged[] = {
        {"empty", ""},
        {"short of a header", good.substr(0, 27)},
        {"wrong magic", put_word(good, 0, 0x12345678u)},
        {"unknown revision", put_word(good, 4, 2u << 16)},
        {"more strings than the file holds", put_word(good, 8, 0x10000000u)},
        {"table outside the file", put_word(good, 12, 0xfffffff0u)},
        {"string outside the file", put_word(good, 28 + 8 + 4, 0xfffffff0u)},
        {"length running past the end", put_word(good, 28 + 8, 0xffffffffu)},
        {"last string not closed", unclosed},
    };
    for (const auto& [what, bytes] : damaged) {
        std::string problem;
        const MoCatalogue catalogue = MoCatalogue::parse(bytes, &problem);
        EXPECT_EQ(catalogue.size(), 0u) << what;
        EXPECT_NE(problem, "") << what;
    }
    // Cut anywhere, it is refused, and never read past its end (the sanitizers watch).
    for (std::size_t length = 0; length < good.size(); ++length) {
        // A string of its own, so that a read past the cut does not simply find the rest of the
        // good file.
        const std::string cut = good.substr(0, length);
        EXPECT_EQ(MoCatalogue::parse(cut).size(), 0u) << length;
    }
}

TEST(MoCatalogue, NoCatalogueOrADamagedOneLeavesTheTextsInJapanese) {
    const std::string folder = ::testing::TempDir() + "kelvara_mo_catalogue";
    const std::string file = folder + "/en/LC_MESSAGES/kelvara.mo";
    speak(Language::english, folder + "/none");
    EXPECT_EQ(translated("閉じる"), "閉じる");
    std::filesystem::create_directories(folder + "/en/LC_MESSAGES");
    std::string bytes = testing::made_catalogue(texts);
    ASSERT_TRUE(replace_file_atomically(file, bytes));
    speak(Language::english, folder);
    EXPECT_EQ(translated("閉じる"), "Quit");
    // Drops one byte, the NUL that closes the last string. That is enough to lose the whole
    // catalogue, including texts stored intact before it.
    bytes.resize(bytes.size() - 1);
    ASSERT_TRUE(replace_file_atomically(file, bytes));
    speak(Language::english, folder);
    EXPECT_EQ(translated("閉じる"), "閉じる");
    // The chosen language outlives this test, so it is put back for whatever runs next in the same
    // process.
    speak(Language::japanese, "");
}

}  // namespace
}  // namespace kelvara
