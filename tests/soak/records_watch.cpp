#include "soak/records_watch.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "game/codes.h"

namespace kelvara::soak {
namespace {

// A file's size; 0 when it is missing.
std::uintmax_t size_of_file(const std::string& path) {
    std::error_code error;
    const std::uintmax_t size = std::filesystem::file_size(path, error);
    return error ? 0 : size;
}

std::string shown(const JournalEntry& e) {
    std::string line = format_journal_record(e);
    line.pop_back();
    return "\"" + line + "\"";
}

// The catch the catch screen has just opened on, as the journal must keep it: where it was landed,
// in which fishing time and on what, and the species and size shown; where it bit and how long the
// fight lasted as the game measured them.
JournalEntry landed(const GameGlobals& g) {
    JournalEntry e;
    e.spot = g.background_name;
    e.time = g.effective_time == 0 ? time_day : g.effective_time;
    e.bait = g.bait;
    e.hook = g.hook;
    e.sinker = g.sinker;
    e.depth_m = std::max(g.catch_story.depth_m, 0.0);
    e.fight_s = g.catch_story.fight_ticks / 60.0;
    e.catch_code = g.hooked_species;
    e.size_cm = g.catch_size;
    return e;
}

// Whether the journal's record is the catch: every field as it was landed, the two measured ones to
// the journal's two decimals, and a moment.
bool is_catch(const JournalEntry& record, const JournalEntry& caught) {
    const auto near = [](const std::optional<double>& a, const std::optional<double>& b) {
        return a && b && std::fabs(*a - *b) <= 0.005 + 1e-9;
    };
    return record.when.has_value() && record.spot == caught.spot && record.time == caught.time &&
           record.bait == caught.bait && record.hook == caught.hook && record.sinker == caught.sinker &&
           near(record.depth_m, caught.depth_m) && near(record.fight_s, caught.fight_s) &&
           record.catch_code == caught.catch_code && record.size_cm == caught.size_cm;
}

std::optional<int> number(std::string_view line) {
    int v = 0;
    const auto [end, error] = std::from_chars(line.data(), line.data() + line.size(), v);
    if (error != std::errc{} || end != line.data() + line.size()) return std::nullopt;
    return v;
}

// The species and size of each of the cooler's six-line records; nothing when the file does not end
// with a whole record, or a record's first lines are no numbers.
std::optional<std::vector<std::pair<SpeciesCode, int>>> cooler_records(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::vector<std::pair<SpeciesCode, int>> records;
    std::vector<std::string_view> lines;
    for (std::size_t at = 0; at < text.size();) {
        const std::size_t end = text.find('\n', at);
        if (end == std::string::npos) return std::nullopt;
        lines.emplace_back(std::string_view(text).substr(at, end - at));
        at = end + 1;
        if (lines.size() < 6) continue;
        const std::optional<int> species = number(lines[0]), size = number(lines[1]);
        if (!species || !size) return std::nullopt;
        records.emplace_back(*species, *size);
        lines.clear();
    }
    if (!lines.empty()) return std::nullopt;
    return records;
}

std::string listed(const std::vector<std::pair<SpeciesCode, int>>& records, std::size_t from) {
    std::string text;
    for (std::size_t i = from; i < records.size() && i < from + 5; ++i)
        text += " " + std::to_string(records[i].first) + "/" + std::to_string(records[i].second) + "cm";
    return text.empty() ? " nothing" : text;
}

}  // namespace

std::string RecordsWatch::session_started(const GameFolders& folders, const GameGlobals& g) {
    journal_file_ = journal_file(folders);
    cooler_file_ = folders.catch_log;
    shown_.reset();
    closing_ = false;
    std::string broken = check_whole_journal();
    if (broken.empty()) broken = check_cooler();
    if (broken.empty()) broken = check(g, false);
    return broken;
}

void RecordsWatch::cooler_emptied() {
    cooler_.clear();
    cooler_emptied_ = true;
    ++coolers_emptied_;
}

std::string RecordsWatch::session_ended(const GameGlobals& g, bool keeps_catch_shown) {
    std::string broken = check(g, keeps_catch_shown);
    if (broken.empty()) broken = check_whole_journal();
    // What the catch screen showed is kept or gone now; the next program starts without it.
    shown_.reset();
    closing_ = false;
    return broken;
}

std::string RecordsWatch::check(const GameGlobals& g, bool keeps_catch_shown) {
    // A catch is shown from the pass that landed it, the only pass that opens the catch screen; it
    // is kept when the screen closes, or when the program ends keeping it.
    if (g.catch_screen_open == 1 && !shown_ && !closing_) shown_ = landed(g);
    const bool kept = shown_ && !closing_ && (g.catch_screen_open == 0 || keeps_catch_shown);

    const std::uintmax_t journal_bytes = size_of_file(journal_file_);
    if (kept || journal_bytes != journal_bytes_) {
        if (journal_bytes < journal_bytes_)
            return "the journal went from " + std::to_string(journal_bytes_) + " to " +
                   std::to_string(journal_bytes) + " bytes";
        JournalReader reader;
        if (reader.open(journal_file_, static_cast<FileOffset>(journal_bytes_)) !=
            JournalReader::Opened::file)
            return "the journal cannot be read" + std::string(kept ? " after a catch was kept" : "");
        std::vector<JournalEntry> added;
        for (JournalEntry e; reader.next(e);) added.push_back(e);
        if (reader.skipped() != 0)
            return std::to_string(reader.skipped()) + " of the journal's new lines do not read";
        if (reader.offset() != reader.file_size()) return "the journal ends in a line half written";
        if (added.size() != (kept ? 1u : 0u)) {
            std::string text = std::to_string(added.size()) + " records added to the journal";
            text += kept ? " where one catch was kept: " + shown(*shown_) : " where no catch was kept";
            for (const JournalEntry& e : added) text += "; added " + shown(e);
            return text;
        }
        if (kept && !is_catch(added[0], *shown_))
            return "the journal's last record is " + shown(added[0]) + ", the catch kept " + shown(*shown_) +
                   " (the moment aside)";
        journal_bytes_ = static_cast<std::uintmax_t>(reader.offset());
        for (const JournalEntry& e : added) {
            journal_.push_back(e);
            if (!is_junk(e.catch_code)) cooler_.emplace_back(e.catch_code, e.size_cm);
        }
    }
    if (kept) shown_.reset();

    const bool emptied = std::exchange(cooler_emptied_, false);
    if (kept || emptied || size_of_file(cooler_file_) != cooler_bytes_) return check_cooler();
    return {};
}

std::string RecordsWatch::check_whole_journal() const {
    JournalReader reader;
    const JournalReader::Opened opened = reader.open(journal_file_);
    if (opened == JournalReader::Opened::missing && journal_.empty()) return {};
    if (opened != JournalReader::Opened::file) return "the journal cannot be read from its start";
    std::size_t n = 0;
    for (JournalEntry e; reader.next(e); ++n) {
        if (n >= journal_.size()) return "the journal has a record no catch kept: " + shown(e);
        if (!(e == journal_[n]))
            return "the journal's record " + std::to_string(n + 1) + " became " + shown(e);
    }
    if (reader.skipped() != 0)
        return std::to_string(reader.skipped()) + " of the journal's lines do not read";
    if (n != journal_.size())
        return "the journal holds " + std::to_string(n) + " records of the " +
               std::to_string(journal_.size()) + " catches kept";
    if (static_cast<std::uintmax_t>(reader.offset()) != journal_bytes_ ||
        reader.offset() != reader.file_size())
        return "the journal ends in a line half written";
    return {};
}

std::string RecordsWatch::check_cooler() {
    cooler_bytes_ = size_of_file(cooler_file_);
    const auto records = cooler_records(cooler_file_);
    if (!records) return "the cooler \"" + cooler_file_ + "\" does not end with a whole record";
    if (*records == cooler_) return {};
    std::size_t same = 0;
    while (same < records->size() && same < cooler_.size() && (*records)[same] == cooler_[same]) ++same;
    return "the cooler holds " + std::to_string(records->size()) +
           " catches, the journal's records but the junk "
           "since it was emptied are " +
           std::to_string(cooler_.size()) + "; from catch " + std::to_string(same + 1) + " the cooler holds" +
           listed(*records, same) + ", the journal" + listed(cooler_, same);
}

}  // namespace kelvara::soak
