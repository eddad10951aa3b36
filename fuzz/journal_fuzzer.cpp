// The angler's journal "journal.txt" as a crash, a hand edit or another program may have left it. The
// first byte chooses how the rest is taken: as the whole file (even), or as lines that each get the
// check a record ends with (odd), so that inputs reach the reading of the fields behind the check.
//
// What a player relies on, each held against the file's lines as this target splits them: every
// whole line that reads as a record (and is no longer than any record) is read, in order, and nothing
// else; every other line but an empty one is counted as skipped; the last line with no line break is
// left for the next reading, which goes on exactly where the last one stopped; lines split between
// the reader's reads read as one; a record read writes back as itself; a kept catch lands whole after
// every whole line; the book counts what was read, read at once or as the journal grows; and the CSV
// holds one row a record, its spot name as written (a formula kept as text).

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz_support.h"
#include "platform/headless_kit.h"
#include "records/fish_book.h"
#include "records/journal.h"
#include "support/journal_reading.h"

namespace {

using namespace kelvara;
using kelvara::fuzz::fault;
using kelvara::fuzz::shown;

struct Fixture {
    fuzz::GameFolder folder{false};
    HeadlessKit kit{folder.path()};
    std::string journal = journal_file(kit.folders());
};

Fixture& fixture() {
    static Fixture f;
    return f;
}

using testing::line_check;

// Each line given the check of what it holds, before its CR if it has one; the last line too.
std::string with_checks(std::string_view text) {
    std::string out;
    for (std::size_t start = 0; start <= text.size();) {
        const std::size_t end = std::min(text.find('\n', start), text.size());
        std::string_view line = text.substr(start, end - start);
        const bool cr = line.ends_with('\r');
        if (cr) line.remove_suffix(1);
        out += line;
        out += '\t';
        out += line_check(line);
        if (cr) out += '\r';
        if (end == text.size()) break;
        out += '\n';
        start = end + 1;
    }
    return out;
}

// What a reading of `bytes` must give, worked out line by line.
struct Expected {
    std::vector<JournalEntry> entries;
    int skipped = 0;
    FileOffset offset = 0;  // just after the last line break
};

Expected expected_of(std::string_view bytes) {
    Expected e;
    for (std::size_t start = 0, end; (end = bytes.find('\n', start)) != std::string_view::npos;
         start = end + 1) {
        const std::string_view line = bytes.substr(start, end - start);
        e.offset = end + 1;
        if (line.size() > JournalReader::max_line_bytes) {
            ++e.skipped;  // no record is this long
        } else if (std::optional<JournalEntry> read = parse_journal_record(line)) {
            e.entries.push_back(std::move(*read));
        } else if (!line.empty() && line != "\r") {
            ++e.skipped;
        }
    }
    return e;
}

using testing::Reading;
using testing::read_journal;

std::string described(const Reading& r) {
    return std::to_string(r.entries.size()) + " records, " + std::to_string(r.skipped) +
           " skipped, stopping at " + std::to_string(r.offset);
}
std::string described(const Expected& e) {
    return std::to_string(e.entries.size()) + " records, " + std::to_string(e.skipped) +
           " skipped, stopping at " + std::to_string(e.offset);
}

void check_reading(const Reading& r, const Expected& e, std::string_view what) {
    if (r.opened != JournalReader::Opened::file) fault(std::string(what) + ": the journal did not open");
    if (r.entries != e.entries || r.skipped != e.skipped || r.offset != e.offset)
        fault(std::string(what) + " gave " + described(r) + "; its lines hold " + described(e));
}

// Past a hundred million the two decimals can round up to a value no record holds; no depth or fight
// the game writes comes near it.
bool writes_back(const JournalEntry& e) {
    const auto small = [](const std::optional<double>& v) { return !v || std::abs(*v) < 1e8; };
    return small(e.depth_m) && small(e.fight_s);
}

// A record written again from what was read reads as the same record: the decimals as the format
// keeps them (two), everything else as it was.
void check_written_back(const JournalEntry& read) {
    const auto near = [](const std::optional<double>& a, const std::optional<double>& b) {
        return a.has_value() == b.has_value() &&
               (!a || std::abs(*a - *b) <= 0.005000001 * std::max(1.0, std::abs(*a)));
    };
    if (!writes_back(read)) return;
    const std::string line = format_journal_record(read);
    const std::optional<JournalEntry> again =
        parse_journal_record(std::string_view(line).substr(0, line.size() - 1));
    if (!again) fault("a record read does not read once written again: " + shown(line));
    JournalEntry same = *again;
    same.depth_m = read.depth_m;
    same.fight_s = read.fight_s;
    if (same != read || !near(again->depth_m, read.depth_m) || !near(again->fight_s, read.fight_s))
        fault("a record read reads otherwise once written again: " + shown(line));
    const std::string twice = format_journal_record(*again);
    if (twice != line)
        fault("a record written, read and written again changed: " + shown(line) + " then " + shown(twice));
}

// The book's facts of the entries, checked against the entries themselves.
void check_summary(const BookSummary& book, const std::vector<JournalEntry>& entries) {
    if (book.entries() != static_cast<int>(entries.size()))
        fault("the book counts another number of entries");
    if (book.kept() < 0 || book.kept() > book.entries() || book.species_caught() < 0 ||
        book.species_caught() > static_cast<int>(book_fish.size()))
        fault("the book counts " + std::to_string(book.kept()) + " kept of " +
              std::to_string(book.entries()) + ", " + std::to_string(book.species_caught()) + " species");
    std::vector<SpeciesCode> pages(book_fish.begin(), book_fish.end());
    pages.insert(pages.end(), book_oddments.begin(), book_oddments.end());
    int counted = 0;
    for (const SpeciesCode code : pages) {
        const CatchFacts& facts = book.facts(code);
        counted += facts.count;
        int on_page = 0, biggest = -1;
        for (const JournalEntry& e : entries)
            if (e.catch_code == code || (code == kasago && e.catch_code == kasagotokudai)) {
                ++on_page;
                biggest = std::max(biggest, e.size_cm);
            }
        int charted = 0;
        for (const int n : facts.sizes) charted += n;
        const SizeRange range = size_range_of(code);
        if (facts.count != on_page || charted != on_page ||
            facts.sizes.size() != static_cast<std::size_t>(range.greatest - range.least + 1) ||
            (on_page > 0) != facts.biggest.has_value() ||
            (facts.biggest && facts.biggest->size_cm != biggest))
            fault("the page of " + std::to_string(code) + " tells " + std::to_string(facts.count) +
                  " caught, " + std::to_string(charted) + " charted; the journal holds " +
                  std::to_string(on_page));
    }
    if (counted > book.entries()) fault("the pages count more catches than the journal holds");
}

// The CSV read back as a spreadsheet reads it: a row a record, each of eleven fields, the spot name
// as written, a formula behind a quote.
void check_csv(const std::vector<JournalEntry>& entries) {
    JournalCsv csv;
    for (const JournalEntry& e : entries) csv.add(e);
    const std::string& text = csv.text();
    if (!text.starts_with("\xEF\xBB\xBF")) fault("the CSV has no byte-order mark");
    std::vector<std::vector<std::string>> rows(1);
    std::string field;
    bool quoted = false, was_quoted = false;
    for (std::size_t i = 3; i < text.size(); ++i) {
        const char c = text[i];
        if (quoted) {
            if (c != '"') {
                field += c;
            } else if (i + 1 < text.size() && text[i + 1] == '"') {
                field += '"';
                ++i;
            } else {
                quoted = false;
            }
        } else if (c == '"') {
            if (!field.empty() || was_quoted) fault("a quote inside an unquoted CSV field: " + shown(text));
            quoted = was_quoted = true;
        } else if (c == ',') {
            rows.back().push_back(std::move(field));
            field.clear();
            was_quoted = false;
        } else if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') {
            rows.back().push_back(std::move(field));
            field.clear();
            was_quoted = false;
            rows.emplace_back();
            ++i;
        } else if (c == '\r' || c == '\n') {
            fault("a line break outside quotes in a CSV field: " + shown(text));
        } else {
            field += c;
        }
    }
    if (quoted || !field.empty() || !rows.back().empty()) fault("the CSV does not end with a whole row");
    rows.pop_back();
    if (rows.size() != entries.size() + 1 || csv.rows() != static_cast<int>(entries.size()))
        fault("the CSV holds " + std::to_string(rows.size()) + " rows for " + std::to_string(entries.size()) +
              " records");
    for (std::size_t i = 0; i < rows.size(); ++i) {
        if (rows[i].size() != 11) fault("a CSV row of " + std::to_string(rows[i].size()) + " fields");
        if (i == 0) continue;
        const JournalEntry& e = entries[i - 1];
        std::string spot = "不明";
        if (e.spot) {
            spot = *e.spot;
            if (!spot.empty() && std::string_view("=+-@\t\r").find(spot.front()) != std::string_view::npos)
                spot.insert(0, 1, '\'');
        }
        if (rows[i][1] != spot)
            fault("the spot " + shown(e.spot.value_or("?")) + " reads back as " + shown(rows[i][1]));
        if (rows[i][5] != std::to_string(e.size_cm)) fault("a size reads back as " + shown(rows[i][5]));
    }
}

std::vector<JournalEntry> joined(std::vector<JournalEntry> a, const std::vector<JournalEntry>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

BookSummary summary_of(const std::vector<JournalEntry>& entries) {
    BookSummary book;
    for (const JournalEntry& e : entries) book.add(e);
    return book;
}

bool same_book(const BookSummary& a, const BookSummary& b) {
    if (a.entries() != b.entries() || a.kept() != b.kept() || a.species_caught() != b.species_caught())
        return false;
    const auto same_facts = [&](SpeciesCode code) {
        const CatchFacts &x = a.facts(code), &y = b.facts(code);
        return x.count == y.count && x.biggest == y.biggest && x.first == y.first && x.latest == y.latest &&
               x.baits == y.baits && x.times == y.times && x.sizes == y.sizes;
    };
    return std::all_of(book_fish.begin(), book_fish.end(), same_facts) &&
           std::all_of(book_oddments.begin(), book_oddments.end(), same_facts);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
    Fixture& f = fixture();
    if (size == 0) return 0;
    const std::string_view rest(reinterpret_cast<const char*>(bytes) + 1, size - 1);
    const std::string data = (bytes[0] & 1) ? with_checks(rest) : std::string(rest);
    const std::size_t messages = f.kit.messages().size();

    // The records by themselves.
    const Expected expected = expected_of(data);
    for (const JournalEntry& e : expected.entries) check_written_back(e);
    check_summary(summary_of(expected.entries), expected.entries);
    check_csv(expected.entries);

    // The file read whole.
    fuzz::write_file(f.journal, data);
    const Reading whole = read_journal(f.journal);
    check_reading(whole, expected, "the journal");

    // The book: all at once, and then as the same lines are appended once more.
    JournalBook book;
    book.refresh(f.kit);
    if (!same_book(book.summary(), summary_of(expected.entries)))
        fault("the book does not count what was read");
    if ((f.kit.messages().size() != messages) != (expected.skipped > 0))
        fault("the book told the player " + std::to_string(f.kit.messages().size() - messages) +
              " times of " + std::to_string(expected.skipped) + " skipped lines");

    const std::string twice = data + data;
    const Expected expected_twice = expected_of(twice);
    fuzz::write_file(f.journal, twice);
    const Reading then = read_journal(f.journal, whole.offset);
    if (joined(whole.entries, then.entries) != expected_twice.entries ||
        whole.skipped + then.skipped != expected_twice.skipped || then.offset != expected_twice.offset)
        fault("reading on from " + std::to_string(whole.offset) + " gave " + described(then) + " after " +
              described(whole) + "; the lines hold " + described(expected_twice));
    book.refresh(f.kit);
    if (!same_book(book.summary(), summary_of(expected_twice.entries)))
        fault("the book does not count what was appended");

    // Past what the reader takes in at once (256 KiB): the lines behind one long line that ends the
    // first reading's bytes somewhere inside them, a line split between two reads read as one.
    if (!data.empty()) {
        std::size_t split = 0;
        for (const char c : data) split = split * 31 + static_cast<unsigned char>(c);
        split %= data.size() + 1;
        const std::string shifted = std::string(256 * 1024 - split - 1, 'x') + "\n" + data;
        fuzz::write_file(f.journal, shifted);
        check_reading(read_journal(f.journal), expected_of(shifted),
                      "the journal read across " + std::to_string(split) + " bytes into it");
    }

    // A catch kept: whatever follows the last line break goes, unless it is a whole record lacking
    // only its line break, which is given it; the record lands whole after it.
    fuzz::write_file(f.journal, data);
    JournalEntry landed;
    landed.when = LocalDateTime{2027, 1, 5, 13, 4, 22};
    landed.spot = "sea.jpg";
    landed.catch_code = kurodai;
    landed.size_cm = 45;
    if (!expected.entries.empty() && writes_back(expected.entries.front())) landed = expected.entries.front();
    if (!append_journal_entry(f.kit, landed)) fault("a catch could not be kept");
    const std::string kept = fuzz::read_file(f.journal);
    const std::string landed_line = format_journal_record(landed);
    const std::string last = data.substr(expected.offset);
    const std::optional<JournalEntry> unended =
        last.size() <= JournalReader::max_line_bytes ? parse_journal_record(last) : std::nullopt;
    std::vector<JournalEntry> before = expected.entries;
    if (unended) before.push_back(*unended);
    if (kept != (unended ? data + "\n" : data.substr(0, expected.offset)) + landed_line)
        fault("keeping a catch left " + shown(kept.substr(0, 200)) + " of " + std::to_string(kept.size()) +
              " bytes");
    const Reading after = read_journal(f.journal);
    if (after.entries.size() != before.size() + 1 || !std::equal(before.begin(), before.end(), after.entries.begin()))
        fault("keeping a catch changed the records before it");
    // landed may have been read with more than two decimals; what came back is as it is written.
    if (format_journal_record(after.entries.back()) != landed_line)
        fault("the kept catch reads back otherwise");

    // Emptied, the book starts over.
    fuzz::write_file(f.journal, "");
    book.refresh(f.kit);
    if (!same_book(book.summary(), BookSummary{})) fault("the book still counts a journal emptied");
    return 0;
}
