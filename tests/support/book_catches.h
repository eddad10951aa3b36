#pragma once

// Catches as the journal remembers them, for the tests of the fish book: a catch and its length, and
// whatever else of it a test knows; and the book's summary of a few of them.

#include <optional>
#include <string>
#include <vector>

#include "records/fish_book.h"
#include "records/journal.h"

namespace kelvara::testing {

inline JournalEntry catch_of(SpeciesCode code, int size_cm, std::optional<LocalDateTime> when = std::nullopt,
                             std::optional<std::string> spot = std::nullopt,
                             std::optional<BaitCode> bait = std::nullopt,
                             std::optional<TimeOfDayMode> time = std::nullopt) {
    JournalEntry e;
    e.when = when;
    e.spot = std::move(spot);
    e.bait = bait;
    e.time = time;
    e.catch_code = code;
    e.size_cm = size_cm;
    return e;
}

inline BookSummary summary_of(const std::vector<JournalEntry>& entries) {
    BookSummary summary;
    for (const JournalEntry& e : entries) summary.add(e);
    return summary;
}

}  // namespace kelvara::testing
