#pragma once

// A message catalogue as msgfmt lays it out (no hash table), made of the texts a test chooses:
// pairs of original and translation, the header's ("" and its fields) among them if wanted.

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace kelvara::testing {

inline std::string made_catalogue(const std::vector<std::pair<std::string, std::string>>& texts,
                                  bool big_endian = false) {
    std::string out;
    const auto word = [&](std::uint32_t v) {
        for (int i = 0; i < 4; ++i) out += static_cast<char>(big_endian ? v >> (24 - 8 * i) : v >> (8 * i));
    };
    const auto n = static_cast<std::uint32_t>(texts.size());
    const std::uint32_t originals = 28, translations = originals + 8 * n;
    std::uint32_t at = translations + 8 * n;
    word(0x950412deu), word(0), word(n), word(originals), word(translations), word(0), word(at);
    std::string strings;
    for (int table = 0; table < 2; ++table)
        for (const auto& [original, translation] : texts) {
            const std::string& s = table == 0 ? original : translation;
            word(static_cast<std::uint32_t>(s.size())), word(at);
            strings += s + '\0';
            at += static_cast<std::uint32_t>(s.size() + 1);
        }
    return out + strings;
}

}  // namespace kelvara::testing
