#pragma once

// A journal read through from an offset as the game reads it: what the reader gave, and where it
// stopped; and the check a record line made by hand needs.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "records/journal.h"

namespace kelvara::testing {

struct Reading {
    JournalReader::Opened opened;
    std::vector<JournalEntry> entries;
    int skipped;
    FileOffset offset;
};

inline Reading read_journal(const std::string& path, FileOffset from = 0) {
    JournalReader reader;
    Reading r{reader.open(path, from), {}, 0, 0};
    JournalEntry entry;
    while (reader.next(entry)) r.entries.push_back(entry);
    r.skipped = reader.skipped();
    r.offset = reader.offset();
    return r;
}

// The check of a line's text (CRC-32 as zip and PNG have it, a bit at a time: the tests' own, not
// the game's), as the record's last field writes it: eight lowercase hex digits.
inline std::string line_check(std::string_view text) {
    std::uint32_t c = 0xffffffffu;
    for (const char ch : text) {
        c ^= static_cast<unsigned char>(ch);
        for (int k = 0; k < 8; ++k) c = (c >> 1) ^ (0xedb88320u & (0u - (c & 1u)));
    }
    c = ~c;
    static constexpr char digits[] = "0123456789abcdef";
    std::string check(8, '0');
    for (int i = 7; i >= 0; --i, c >>= 4) check[static_cast<std::size_t>(i)] = digits[c & 0xfu];
    return check;
}

}  // namespace kelvara::testing
