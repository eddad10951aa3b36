#pragma once

// The fish book (釣り図鑑): what the journal tells of each fish the game has, page by page. The
// cover counts the species caught and charts the last 30 days; a page a fish tells how many were
// caught, the biggest, the first and the latest, the baits that took it and the fishing times it bit
// in, with its lengths charted against all the lengths it can have; the last page holds the shell
// and the junk. The book reads the journal once and then only what was appended to it.

#include <array>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "game/codes.h"
#include "game/species_tables.h"
#include "platform/file.h"
#include "platform/kit.h"
#include "platform/local_time.h"
#include "platform/tick_input.h"
#include "records/journal.h"

namespace kelvara {

// --- the pages ---

// The fish of the book in page order: every species the game lets a player catch, the two kasago
// pictures on one page.
inline constexpr std::array<SpeciesCode, 12> book_fish = {
    mebaru, kasago, kurodai, kichinu, madai, maaji, mejina, magochi, nenbutsudai, kisu, fugu, bera,
};
// The last page: the shell, and the junk the bottom gives up.
inline constexpr std::array<SpeciesCode, 4> book_oddments = {sazae, banana, nagagutsu, tawashi};

constexpr int book_cover_page = 0;
constexpr int book_first_fish_page = 1;
constexpr int book_oddments_page = book_first_fish_page + static_cast<int>(book_fish.size());
constexpr int book_page_count = book_oddments_page + 1;

// The page of a catch code; −1 for a code the book has no page for.
int book_page_of(SpeciesCode code);
// The fish of a fish page; none for the cover and the last page.
SpeciesCode fish_of_page(int page);

// The lengths the game's tables can give a catch of a book's fish (kasago with its big one) or of
// an oddment, cm.
struct SizeRange {
    int least = 0, greatest = 0;
    bool operator==(const SizeRange&) const = default;
};
SizeRange size_range_of(SpeciesCode code);

// Days counted from 1970-01-01 on the proleptic Gregorian calendar, for the day chart.
int day_number(int year, int month, int day);
inline int day_number(const LocalDateTime& t) { return day_number(t.year, t.month, t.day); }

// --- what the journal tells ---

// One catch remembered on a page: the biggest, the first, the latest.
struct RememberedCatch {
    std::optional<LocalDateTime> when;
    std::optional<std::string> spot;
    std::optional<BaitCode> bait;
    int size_cm = 0;

    bool operator==(const RememberedCatch&) const = default;
};

// All the journal tells of one fish (or one oddment).
struct CatchFacts {
    int count = 0;
    std::optional<RememberedCatch> biggest;  // the first of the biggest caught
    std::optional<RememberedCatch> first, latest;
    BaitSet baits = 0;       // the baits that took it, where the journal knows the bait
    unsigned times = 0;      // the fishing times it bit in: bit (time − time_day) for each
    // How many were caught at each length of its range, the least first; a length outside the range
    // counts at its nearer end.
    std::vector<int> sizes;

    bool bit_in(TimeOfDayMode time) const { return (times >> (time - time_day)) & 1u; }
    bool operator==(const CatchFacts&) const = default;
};

class BookSummary {
public:
    BookSummary();

    void add(const JournalEntry& entry);

    const CatchFacts& facts(SpeciesCode code) const;  // of a book's fish or oddment
    // Of the book's fish, how many have been caught at least once.
    int species_caught() const;
    // Every fish and shell kept (junk not counted).
    int kept() const { return kept_; }
    // Fish and shells kept on one day (by day_number); catches of an unknown date count on none.
    int kept_on(int day) const;
    int entries() const { return entries_; }

    bool operator==(const BookSummary&) const = default;

private:
    // The facts of each fish of the book, then of each oddment, with the lengths it can have.
    static constexpr std::size_t page_kinds = book_fish.size() + book_oddments.size();
    std::array<CatchFacts, page_kinds> facts_;
    std::array<SizeRange, page_kinds> ranges_;
    std::map<int, int> kept_per_day_;
    int kept_ = 0;
    int entries_ = 0;
};

// The book's reading of the journal: all of it the first time, then only the records appended since
// (from where the last reading stopped); all of it again when the journal was cleared or replaced.
class JournalBook {
public:
    // Brings the summary up to the journal as it stands now. A journal that could not be read whole
    // is said to the player once in a run; the book then shows what was read.
    void refresh(Kit& kit);
    const BookSummary& summary() const { return summary_; }

private:
    BookSummary summary_;
    FileOffset read_to_ = 0;
    // The journal's first bytes, and its last up to where it was read, to tell it from another.
    std::pair<std::string, std::string> ends_;
    bool told_ = false;
};

// --- the screen ---

// A rectangle of the 800 × 750 screen, for what the mouse clicks.
struct ScreenRect {
    int x, y, width, height;
    constexpr bool contains(int px, int py) const {
        return px >= x && px < x + width && py >= y && py < y + height;
    }
};
// The book's buttons along the bottom, and the pages themselves (a click on a page turns to the
// page before, or after).
constexpr ScreenRect book_previous_button{40, 690, 64, 48};
constexpr ScreenRect book_next_button{696, 690, 64, 48};
constexpr ScreenRect book_back_button{316, 686, 168, 58};
constexpr ScreenRect book_left_page{40, 30, 360, 640};
constexpr ScreenRect book_right_page{400, 30, 360, 640};
// The card on the cooler view that opens the book.
constexpr ScreenRect cooler_book_button{625, 580, 168, 58};

// The book as the player turns it: by the mouse (a click on a button or a page, the wheel), the
// keyboard (the arrows; Escape goes back) and a pad (the d-pad; B goes back). The book stops at its
// first and last pages.
class BookPages {
public:
    int page() const { return page_; }
    void turn_to(int page);
    // One tick's input; true when the player asked to go back. A click counts as the button goes
    // down, so one held across the book's opening clicks nothing.
    bool take_input(const TickInput& in);
    // The book is opened now: whatever is held counts only once it has been let go.
    void opened(const TickInput& in);

private:
    int page_ = book_cover_page;
    int buttons_held_ = 0;
    bool escape_held_ = false;
};

}  // namespace kelvara
