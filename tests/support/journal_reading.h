#pragma once

// A journal read through from an offset as the game reads it: what the reader gave, and where it
// stopped.

#include <string>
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

}  // namespace kelvara::testing
