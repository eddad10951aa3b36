#include "records/fish_book.h"

#include <algorithm>
#include <climits>

#include "game/fishing_game.h"
#include "platform/language.h"

namespace kelvara {
namespace {

// The index of a code among the book's fish or its oddments; −1 when it is not there.
template <std::size_t N>
int index_in(const std::array<SpeciesCode, N>& codes, SpeciesCode code) {
    const auto found = std::find(codes.begin(), codes.end(), code);
    return found == codes.end() ? -1 : static_cast<int>(found - codes.begin());
}

// Both kasago pictures are one fish in the book.
SpeciesCode book_species(SpeciesCode code) { return code == kasagotokudai ? kasago : code; }

// Where a code's facts are kept: the book's fish first, then the oddments; −1 for no page.
int kind_of(SpeciesCode code) {
    if (const int fish = index_in(book_fish, book_species(code)); fish >= 0) return fish;
    if (const int oddment = index_in(book_oddments, code); oddment >= 0)
        return static_cast<int>(book_fish.size()) + oddment;
    return -1;
}

SpeciesCode code_of_kind(std::size_t kind) {
    return kind < book_fish.size() ? book_fish[kind] : book_oddments[kind - book_fish.size()];
}

}  // namespace

int book_page_of(SpeciesCode code) {
    if (const int fish = index_in(book_fish, book_species(code)); fish >= 0) return book_first_fish_page + fish;
    if (index_in(book_oddments, code) >= 0) return book_oddments_page;
    return -1;
}

SpeciesCode fish_of_page(int page) {
    const int fish = page - book_first_fish_page;
    return fish >= 0 && fish < static_cast<int>(book_fish.size()) ? book_fish[static_cast<std::size_t>(fish)] : none;
}

SizeRange size_range_of(SpeciesCode code) {
    // What comes up from the bottom has lengths of its own, from no size table.
    if (const std::optional<std::pair<int, int>> lengths = bottom_catch_lengths(code))
        return {lengths->first, lengths->second};
    code = book_species(code);
    SizeRange range{INT_MAX, INT_MIN};
    for (const SizeRow& row : all_size_rows()) {
        if (book_species(row.species) != code) continue;
        range.least = std::min(range.least, row.least);
        range.greatest = std::max(range.greatest, row.greatest);
    }
    if (range.least > range.greatest) return {};
    // A hook holds no fish shorter than its least length: the catch is lengthened to it.
    if (const std::optional<WhereAndWhen> where = where_and_when(code)) {
        for (HookCode hook = hook_first; hook <= hook_last; ++hook)
            if (hook != where->refused_hook) range.greatest = std::max(range.greatest, hook_minimum_cm(hook));
    }
    return range;
}

int day_number(int year, int month, int day) {
    // Days from civil, counting years from March so the leap day ends a year.
    const int y = year - (month <= 2 ? 1 : 0);
    const int era = (y >= 0 ? y : y - 399) / 400;
    const int year_of_era = y - era * 400;
    const int day_of_year = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
    const int day_of_era = year_of_era * 365 + year_of_era / 4 - year_of_era / 100 + day_of_year;
    return era * 146097 + day_of_era - 719468;
}

// --- the summary ---

BookSummary::BookSummary() {
    for (std::size_t kind = 0; kind < page_kinds; ++kind) {
        ranges_[kind] = size_range_of(code_of_kind(kind));
        facts_[kind].sizes.assign(static_cast<std::size_t>(ranges_[kind].greatest - ranges_[kind].least + 1), 0);
    }
}

const CatchFacts& BookSummary::facts(SpeciesCode code) const {
    static const CatchFacts nothing;
    const int kind = kind_of(code);
    return kind < 0 ? nothing : facts_[static_cast<std::size_t>(kind)];
}

void BookSummary::add(const JournalEntry& e) {
    ++entries_;
    const int kind = kind_of(e.catch_code);
    if (kind < 0) return;  // a catch of a later Kelvara's, with no page here
    if (!is_junk(e.catch_code)) {
        ++kept_;
        if (e.when) ++kept_per_day_[day_number(*e.when)];
    }
    CatchFacts& facts = facts_[static_cast<std::size_t>(kind)];
    ++facts.count;
    RememberedCatch remembered{e.when, e.spot, e.bait, e.size_cm};
    if (!facts.first) facts.first = remembered;
    if (!facts.biggest || e.size_cm > facts.biggest->size_cm) facts.biggest = remembered;
    facts.latest = std::move(remembered);
    if (e.bait) facts.baits |= bait_bit(*e.bait);
    if (e.time && *e.time >= time_day && *e.time <= time_night_lamp) facts.times |= 1u << (*e.time - time_day);
    const SizeRange& range = ranges_[static_cast<std::size_t>(kind)];
    const int length = std::clamp(e.size_cm, range.least, range.greatest);
    ++facts.sizes[static_cast<std::size_t>(length - range.least)];
}

int BookSummary::species_caught() const {
    return static_cast<int>(
        std::count_if(facts_.begin(), facts_.begin() + book_fish.size(), [](const CatchFacts& f) { return f.count > 0; }));
}

int BookSummary::kept_on(int day) const {
    const auto found = kept_per_day_.find(day);
    return found == kept_per_day_.end() ? 0 : found->second;
}

// --- reading the journal ---

namespace {

// A journal is taken to be the one read, grown, while it still begins and ends, up to where it was
// read, with the same bytes: a journal put in its place, cleared or written anew differs in one.
constexpr FileOffset head_bytes = 64, tail_bytes = 256;

std::string bytes_at(const std::string& path, FileOffset at, FileOffset count) {
    std::string bytes(static_cast<std::size_t>(count), '\0');
    const File file = File::open(path, File::Access::reading);
    if (!file.is_open() || file.read_at(at, bytes).value_or(0) != bytes.size()) return {};
    return bytes;
}

}  // namespace

void JournalBook::refresh(Kit& kit) {
    const std::string path = journal_file(kit.folders());
    JournalReader reader;
    JournalReader::Opened opened = path.empty() ? JournalReader::Opened::missing : reader.open(path, read_to_);
    const auto ends = [&] {
        const FileOffset tail = std::min(read_to_, tail_bytes);
        return std::pair{bytes_at(path, 0, std::min(read_to_, head_bytes)), bytes_at(path, read_to_ - tail, tail)};
    };
    if (opened != JournalReader::Opened::file || reader.file_size() < read_to_ || ends() != ends_) {
        summary_ = BookSummary{};
        read_to_ = 0;
        if (opened == JournalReader::Opened::file) opened = reader.open(path, 0);
    }
    JournalEntry entry;
    while (reader.next(entry)) summary_.add(entry);
    read_to_ = opened == JournalReader::Opened::file ? reader.offset() : 0;
    ends_ = ends();
    const std::string message = journal_reading_message(opened, reader.skipped());
    if (!message.empty() && !told_) {
        told_ = true;
        kit.message_box(message, "Kelvara", MessageButtons::ok);
    }
}

// --- turning the pages ---

void BookPages::turn_to(int page) { page_ = std::clamp(page, 0, book_page_count - 1); }

void BookPages::opened(const TickInput& in) {
    buttons_held_ = in.buttons;
    escape_held_ = in.escape;
}

bool BookPages::take_input(const TickInput& in) {
    const bool clicked = (in.buttons & button::left) != 0 && (buttons_held_ & button::left) == 0;
    buttons_held_ = in.buttons;
    const bool escape_pressed = in.escape && !escape_held_;
    escape_held_ = in.escape;
    if (escape_pressed || in.pad_back || (clicked && book_back_button.contains(in.pointer_x, in.pointer_y)))
        return true;

    int turn = 0;
    if (in.step_left || in.step_up) --turn;
    if (in.step_right || in.step_down) ++turn;
    // The wheel turned towards the player turns on, as a page scrolls down.
    turn -= std::clamp(in.wheel, -book_page_count, book_page_count);
    if (clicked) {
        if (book_previous_button.contains(in.pointer_x, in.pointer_y) || book_left_page.contains(in.pointer_x, in.pointer_y))
            --turn;
        else if (book_next_button.contains(in.pointer_x, in.pointer_y) ||
                 book_right_page.contains(in.pointer_x, in.pointer_y))
            ++turn;
    }
    turn_to(page_ + turn);
    return false;
}

}  // namespace kelvara
