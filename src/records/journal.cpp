#include "records/journal.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstring>
#include <vector>

#include "game/catalogue.h"
#include "platform/game_folders.h"
#include "platform/language.h"
#include "platform/leading_number.h"
#include "platform/paths.h"
#include "records/catch_log.h"

namespace kelvara {
namespace {

constexpr std::string_view caption = "Kelvara";
constexpr std::string_view journal_name = "journal.txt";
constexpr std::string_view cannot_write_message =
    N_("釣り日誌\"journal.txt\"に記録できませんでした。クーラーには入れてあります。");
constexpr std::string_view cannot_write_junk_message = N_("釣り日誌\"journal.txt\"に記録できませんでした。");
constexpr std::string_view clear_question =
    N_("釣り日誌\"journal.txt\"の記録をすべて消しますが、\n本当によろしいですか？\n(クーラーの中身はそのままです。)");
constexpr std::string_view clear_failed_message =
    N_("釣り日誌\"journal.txt\"をオープンできなかったため、記録を消せませんでした。");

constexpr int ticks_per_second = 60;
constexpr std::size_t field_count = 11;  // the fields of version 1, before the check
constexpr std::size_t read_chunk_bytes = 256 * 1024;

// --- the check at the end of every record ---

// CRC-32 (the polynomial of zip and PNG) of a record's text: a record torn or changed anywhere does
// not pass, so a line cut short by a crash is never read as a smaller catch. Eight bytes at a time
// through eight tables, as a long journal is checked line by line whenever the book first opens.
using CrcTables = std::array<std::array<std::uint32_t, 256>, 8>;
constexpr CrcTables crc_tables = [] {
    CrcTables tables{};
    for (std::uint32_t n = 0; n < 256; ++n) {
        std::uint32_t c = n;
        for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xedb88320u ^ (c >> 1) : c >> 1;
        tables[0][n] = c;
    }
    for (std::size_t t = 1; t < tables.size(); ++t)
        for (std::size_t n = 0; n < 256; ++n)
            tables[t][n] = (tables[t - 1][n] >> 8) ^ tables[0][tables[t - 1][n] & 0xffu];
    return tables;
}();

std::uint32_t crc32_of(std::string_view text) {
    const auto byte = [&](std::size_t i) { return static_cast<std::uint32_t>(static_cast<unsigned char>(text[i])); };
    std::uint32_t c = 0xffffffffu;
    std::size_t i = 0;
    for (; i + 8 <= text.size(); i += 8) {
        const std::uint32_t low = c ^ (byte(i) | byte(i + 1) << 8 | byte(i + 2) << 16 | byte(i + 3) << 24);
        c = crc_tables[7][low & 0xffu] ^ crc_tables[6][(low >> 8) & 0xffu] ^ crc_tables[5][(low >> 16) & 0xffu] ^
            crc_tables[4][low >> 24] ^ crc_tables[3][byte(i + 4)] ^ crc_tables[2][byte(i + 5)] ^
            crc_tables[1][byte(i + 6)] ^ crc_tables[0][byte(i + 7)];
    }
    for (; i < text.size(); ++i) c = crc_tables[0][(c ^ byte(i)) & 0xffu] ^ (c >> 8);
    return c ^ 0xffffffffu;
}

std::string hex8(std::uint32_t value) {
    constexpr char digits[] = "0123456789abcdef";
    std::string text(8, '0');
    for (int i = 7; i >= 0; --i, value >>= 4) text[static_cast<std::size_t>(i)] = digits[value & 0xfu];
    return text;
}

// --- fields ---

std::string two_digits(int v) {
    return std::string(1, static_cast<char>('0' + v / 10 % 10)) + static_cast<char>('0' + v % 10);
}

std::string format_when(const LocalDateTime& t) {
    std::string year = std::to_string(std::clamp(t.year, 0, 9999));
    year.insert(0, 4 - year.size(), '0');
    return year + "-" + two_digits(t.month) + "-" + two_digits(t.day) + " " + two_digits(t.hour) + ":" +
           two_digits(t.minute) + ":" + two_digits(t.second);
}

std::string escaped(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (const char c : text) {
        switch (c) {
            case '\t': out += "\\t"; break;
            case '\n': out += "\\n"; break;
            case '\r': out += "\\r"; break;
            case '\\': out += "\\\\"; break;
            default: out += c;
        }
    }
    return out;
}

std::optional<std::string> unescaped(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '\\') {
            out += text[i];
            continue;
        }
        if (++i == text.size()) return std::nullopt;
        switch (text[i]) {
            case 't': out += '\t'; break;
            case 'n': out += '\n'; break;
            case 'r': out += '\r'; break;
            case '\\': out += '\\'; break;
            default: return std::nullopt;
        }
    }
    return out;
}

template <typename T>
std::string optional_field(const std::optional<T>& value, std::string (*format)(const T&)) {
    return value ? format(*value) : std::string();
}

std::string int_text(const int& v) { return std::to_string(v); }
std::string two_decimals(const double& v) { return fixed_decimal(v, 2); }
std::string spot_text(const std::string& v) { return escaped(v); }

// A whole field that is one integer, optionally negative; nothing otherwise.
std::optional<int> int_field(std::string_view text) {
    int value = 0;
    const char* const end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, value);
    if (text.empty() || error != std::errc{} || stop != end) return std::nullopt;
    return value;
}

// A whole field that is a plain decimal of at most 15 digits ("3.25", "-0.50", "12"); nothing
// otherwise. Its digits and the power of ten are both held exactly, so their one division rounds as
// the general conversion does.
std::optional<double> decimal_field(std::string_view text) {
    constexpr double powers_of_ten[] = {1e0, 1e1, 1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                        1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
    const bool negative = text.starts_with('-');
    if (negative) text.remove_prefix(1);
    long long digits = 0;
    int count = 0, decimals = -1;  // −1 before the point
    for (const char c : text) {
        if (c == '.' && decimals < 0 && count > 0) {
            decimals = 0;
        } else if (c >= '0' && c <= '9' && count < 15) {
            digits = digits * 10 + (c - '0');
            ++count;
            if (decimals >= 0) ++decimals;
        } else {
            return std::nullopt;
        }
    }
    if (count == 0 || decimals == 0) return std::nullopt;  // nothing, or nothing after the point
    const double value = static_cast<double>(digits) / powers_of_ten[std::max(decimals, 0)];
    return negative ? -value : value;
}

bool in_range(int v, int low, int high) { return v >= low && v <= high; }

int days_in_month(int year, int month) {
    static constexpr int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    return month == 2 && leap ? 29 : days[month - 1];
}

std::optional<LocalDateTime> when_field(std::string_view text) {
    // "YYYY-MM-DD HH:MM:SS", every digit in its place.
    static constexpr std::string_view shape = "dddd-dd-dd dd:dd:dd";
    if (text.size() != shape.size()) return std::nullopt;
    for (std::size_t i = 0; i < shape.size(); ++i) {
        const bool digit = text[i] >= '0' && text[i] <= '9';
        if (shape[i] == 'd' ? !digit : text[i] != shape[i]) return std::nullopt;
    }
    const auto number = [&](std::size_t at, std::size_t length) {
        int v = 0;
        for (std::size_t i = at; i < at + length; ++i) v = v * 10 + (text[i] - '0');
        return v;
    };
    LocalDateTime t{number(0, 4), number(5, 2), number(8, 2), number(11, 2), number(14, 2), number(17, 2)};
    if (!in_range(t.month, 1, 12) || !in_range(t.day, 1, days_in_month(t.year, t.month)) ||
        !in_range(t.hour, 0, 23) || !in_range(t.minute, 0, 59) || !in_range(t.second, 0, 60))
        return std::nullopt;
    return t;
}

bool is_catch_code(SpeciesCode code) {
    return in_range(code, species_first, species_last) || in_range(code, junk_first, junk_last);
}

// A field that may be empty (not known): true when it is empty or reads; false when it is neither.
template <typename T, typename Read>
bool read_optional(std::string_view text, std::optional<T>& into, Read read) {
    if (text.empty()) return true;
    into = read(text);
    return into.has_value();
}

// --- the file ---

File open_creating(Kit& kit, const std::string& file, File::Access access) {
    if (!prepare_record_file(kit.folders(), file)) return File{};
    return File::open(file, access);
}

// Just after the journal's last line break: what lies beyond it is a record a crash tore. Nothing
// when the file cannot be read.
std::optional<FileOffset> end_of_last_line(const File& journal, FileOffset size) {
    std::vector<char> chunk(64 * 1024);
    FileOffset end = size;
    while (end > 0) {
        const FileOffset start = end > chunk.size() ? end - chunk.size() : 0;
        const std::span<char> part(chunk.data(), static_cast<std::size_t>(end - start));
        const std::optional<std::size_t> got = journal.read_at(start, part);
        if (!got || *got != part.size()) return std::nullopt;
        for (std::size_t i = part.size(); i-- > 0;)
            if (part[i] == '\n') return start + i + 1;
        end = start;
    }
    return 0;
}

}  // namespace

std::string journal_file(const GameFolders& folders) {
    if (folders.catch_log.empty()) return {};
    return beside_executable(folders.catch_log, journal_name);
}

// --- the record format ---

std::string format_journal_record(const JournalEntry& e) {
    std::string line = std::to_string(journal_version);
    for (const std::string& field : {
             optional_field(e.when, &format_when),
             optional_field(e.spot, &spot_text),
             optional_field(e.time, &int_text),
             optional_field(e.bait, &int_text),
             optional_field(e.hook, &int_text),
             optional_field(e.sinker, &int_text),
             optional_field(e.depth_m, &two_decimals),
             optional_field(e.fight_s, &two_decimals),
             std::to_string(e.catch_code),
             std::to_string(e.size_cm),
         }) {
        line += '\t';
        line += field;
    }
    const std::uint32_t check = crc32_of(line);
    line += '\t';
    line += hex8(check);
    line += '\n';
    return line;
}

std::optional<JournalEntry> parse_journal_record(std::string_view line) {
    if (line.ends_with('\r')) line.remove_suffix(1);
    // The check is the last field, over all that comes before it, whatever the version.
    const std::size_t last_tab = line.rfind('\t');
    if (last_tab == std::string_view::npos || line.size() - last_tab - 1 != 8) return std::nullopt;
    if (line.substr(last_tab + 1) != hex8(crc32_of(line.substr(0, last_tab)))) return std::nullopt;
    line = line.substr(0, last_tab);

    std::array<std::string_view, field_count> fields;
    std::size_t count = 0;
    for (std::size_t start = 0; count < field_count; ++count) {
        const std::size_t tab = line.find('\t', start);
        fields[count] = line.substr(start, tab == std::string_view::npos ? std::string_view::npos : tab - start);
        if (tab == std::string_view::npos) {
            ++count;
            break;
        }
        start = tab + 1;
    }
    if (count < field_count) return std::nullopt;
    // Fields after the ones this version knows belong to a later Kelvara: passed over.
    const std::optional<int> version = int_field(fields[0]);
    if (!version || *version < 1) return std::nullopt;

    JournalEntry e;
    const auto time_code = [](std::string_view t) -> std::optional<int> {
        const std::optional<int> v = int_field(t);
        return v && in_range(*v, time_day, time_night_lamp) ? v : std::nullopt;
    };
    const auto finite = [](std::string_view t) -> std::optional<double> {
        const std::optional<double> v = decimal_field(t);
        return v && std::abs(*v) < 1e9 ? v : std::nullopt;
    };
    const bool read = read_optional(fields[1], e.when, when_field) &&
                      read_optional(fields[2], e.spot, unescaped) &&
                      read_optional(fields[3], e.time, time_code) &&
                      read_optional(fields[4], e.bait, int_field) &&
                      read_optional(fields[5], e.hook, int_field) &&
                      read_optional(fields[6], e.sinker, int_field) &&
                      read_optional(fields[7], e.depth_m, finite) &&
                      read_optional(fields[8], e.fight_s, finite);
    const std::optional<int> code = int_field(fields[9]);
    const std::optional<int> size = int_field(fields[10]);
    if (!read || !code || !is_catch_code(*code) || !size || !in_range(*size, 0, 9999)) return std::nullopt;
    e.catch_code = *code;
    e.size_cm = *size;
    return e;
}

TimeOfDayMode fishing_time_of(int effective_time) {
    switch (effective_time) {
        case time_dusk:
        case time_night:
        case time_night_lamp: return effective_time;
        default: return time_day;
    }
}

// --- keeping a catch ---

JournalEntry journal_entry_of_catch(const GameGlobals& g, const LocalDateTime& now) {
    const CatchStory& story = g.catch_story;
    JournalEntry e;
    e.when = now;
    // A catch put on the screen other than by a landing has no story: it is kept where the game is.
    e.spot = story.spot.empty() ? g.background_name : story.spot;
    e.time = fishing_time_of(story.effective_time);
    e.bait = story.bait;
    e.hook = story.hook;
    e.sinker = story.sinker;
    e.depth_m = std::max(story.depth_m, 0.0);
    e.fight_s = static_cast<double>(story.fight_ticks) / ticks_per_second;
    e.catch_code = g.hooked_species;
    e.size_cm = g.catch_size;
    return e;
}

bool append_journal_entry(Kit& kit, const JournalEntry& entry) {
    const std::string file = journal_file(kit.folders());
    File journal = file.empty() ? File{} : open_creating(kit, file, File::Access::appending);
    const std::optional<FileOffset> size =
        journal.is_open() && journal.is_regular_file() ? journal.size() : std::nullopt;
    // What stays: every whole line, and a last one that passes its check and lacks only its line
    // break (given it now); anything else after the last line break is a record a crash tore.
    std::optional<FileOffset> kept = size ? end_of_last_line(journal, *size) : std::nullopt;
    std::string record = format_journal_record(entry);
    if (kept && *size > *kept && *size - *kept <= JournalReader::max_line_bytes) {
        std::string last(static_cast<std::size_t>(*size - *kept), '\0');
        if (journal.read_at(*kept, last).value_or(0) == last.size() && parse_journal_record(last)) {
            kept = size;
            record.insert(0, 1, '\n');
        }
    }
    bool ok = kept.has_value();
    ok = ok && (*kept == *size || journal.truncate(*kept));
    // One write, synced before the file is closed: a crash or a full disk leaves the record whole or
    // not there at all, and a write that comes up short is cut back.
    ok = ok && journal.write_at_once(record) && journal.sync();
    if (!ok && kept && journal.truncate(*kept)) journal.sync();
    return journal.close() && ok;
}

void record_catch(Kit& kit, const GameGlobals& g) {
    // The journal first: a crash between the two leaves a catch remembered that the cooler lacks,
    // never a cooler holding a catch the journal does not know.
    const bool remembered = append_journal_entry(kit, journal_entry_of_catch(g, kit.local_date_time()));
    // Where neither can be written (a folder the player cannot write), the cooler's message says it
    // for both.
    if (write_catch_record(kit, g) && !remembered)
        kit.message_box(is_junk(g.hooked_species) ? cannot_write_junk_message : cannot_write_message, caption,
                        MessageButtons::ok);
}

void start_journal(Kit& kit) {
    const GameFolders folders = kit.folders();
    const std::string file = journal_file(folders);
    if (file.empty()) return;
    File journal = File::open(file, File::Access::reading);
    if (journal.is_open() || !journal.was_missing()) return;
    // Only a cooler that is there is read: reading would otherwise create it, or tell the player of
    // a folder in its place.
    if (const File cooler = File::open(folders.catch_log, File::Access::reading);
        !cooler.is_open() || !cooler.is_regular_file())
        return;
    CatchLogReader cooler;
    if (!cooler.open(kit)) return;
    std::string text;
    CatchRecord record;
    while (cooler.next(record)) {
        JournalEntry e;
        e.catch_code = record.species;
        e.size_cm = record.size_cm;
        if (is_catch_code(e.catch_code) && in_range(e.size_cm, 0, 9999)) text += format_journal_record(e);
    }
    // Written whole, or not at all and tried again next time: a half journal would stop the rest
    // from ever being entered.
    if (!text.empty() && prepare_record_file(folders, file)) replace_file_atomically(file, text);
}

void clear_journal(Kit& kit) {
    if (kit.message_box(clear_question, caption, MessageButtons::yes_no) != MessageAnswer::yes) return;
    const std::string file = journal_file(kit.folders());
    File journal = file.empty() ? File{} : open_creating(kit, file, File::Access::emptying);
    if (!journal.is_open() || !journal.sync() || !journal.close())
        kit.message_box(clear_failed_message, caption, MessageButtons::ok);
}

// --- reading back ---

JournalReader::Opened JournalReader::open(const std::string& path, FileOffset offset) {
    file_ = File::open(path, File::Access::reading);
    buffer_.clear();
    begin_ = 0;
    buffer_start_ = offset;
    long_line_start_.reset();
    at_end_ = false;
    skipped_ = 0;
    file_size_ = 0;
    if (!file_.is_open()) return file_.was_missing() ? Opened::missing : Opened::unreadable;
    const std::optional<FileOffset> size = file_.is_regular_file() ? file_.size() : std::nullopt;
    if (!size) {
        file_.close();
        return Opened::unreadable;
    }
    file_size_ = *size;
    if (*size > max_bytes) {
        file_.close();
        return Opened::too_large;
    }
    return Opened::file;
}

bool JournalReader::next_line(std::string_view& line) {
    std::size_t scanned = begin_;  // no line break before here
    for (;;) {
        const std::size_t line_break = buffer_.find('\n', scanned);
        if (line_break != std::string::npos) {
            line = std::string_view(buffer_).substr(begin_, line_break - begin_);
            begin_ = scanned = line_break + 1;
            if (!long_line_start_ && line.size() <= max_line_bytes) return true;
            long_line_start_.reset();
            ++skipped_;
            continue;
        }
        if (at_end_) return false;
        buffer_start_ += begin_;
        buffer_.erase(0, begin_);
        begin_ = 0;
        // No record is this long: the line is passed over without being kept.
        if (buffer_.size() > max_line_bytes) {
            if (!long_line_start_) long_line_start_ = buffer_start_;
            buffer_start_ += buffer_.size();
            buffer_.clear();
        }
        scanned = buffer_.size();
        const std::size_t had = buffer_.size();
        buffer_.resize(had + read_chunk_bytes);
        const std::optional<std::size_t> got =
            file_.read_at(buffer_start_ + had, std::span<char>(buffer_.data() + had, read_chunk_bytes));
        buffer_.resize(had + got.value_or(0));
        if (got.value_or(0) == 0) {
            at_end_ = true;
            file_.close();
        }
    }
}

bool JournalReader::next(JournalEntry& entry) {
    std::string_view line;
    while (next_line(line)) {
        if (std::optional<JournalEntry> read = parse_journal_record(line)) {
            entry = std::move(*read);
            return true;
        }
        // An empty line is nothing lost.
        if (!line.empty() && line != "\r") ++skipped_;
    }
    return false;
}

std::string journal_reading_message(JournalReader::Opened opened, int skipped) {
    switch (opened) {
        case JournalReader::Opened::too_large:
            return translated(N_("釣り日誌\"journal.txt\"が大きすぎるため、読み込めませんでした。"));
        case JournalReader::Opened::unreadable:
            return translated(N_("釣り日誌\"journal.txt\"を読み込めませんでした。"));
        case JournalReader::Opened::missing:
        case JournalReader::Opened::file: break;
    }
    if (skipped == 0) return {};
    return translated(N_("釣り日誌\"journal.txt\"に読めない記録がありました。")) + "\n" +
           translated(N_("読めなかった記録の数：")) + std::to_string(skipped);
}

// --- export ---

namespace {

// A field as a spreadsheet reads it back: quoted when it holds a comma, a quote or a line break, and
// a text that a spreadsheet would run as a formula (=, +, -, @ first) kept as text by a quote.
std::string csv_field(std::string_view text, bool outside_text = false) {
    std::string field(text);
    if (outside_text && !field.empty() && std::string_view("=+-@\t\r").find(field.front()) != std::string_view::npos)
        field.insert(0, 1, '\'');
    if (field.find_first_of(",\"\r\n") == std::string::npos) return field;
    std::string quoted = "\"";
    for (const char c : field) {
        if (c == '"') quoted += '"';
        quoted += c;
    }
    return quoted + "\"";
}

// A name of the player's language, or "不明" when the journal does not know it.
template <typename T>
std::string known_or_unknown(const std::optional<T>& value, std::string (*text)(const T&)) {
    return value ? text(*value) : translated(N_("不明"));
}

std::string time_name(const TimeOfDayMode& code) {
    for (const TimeRow& row : time_table)
        if (row.code == code) return translated(row.menu_text);
    return {};
}
std::string bait_name(const BaitCode& code) { return translated(bait_text(code)); }
std::string hook_name(const HookCode& code) { return code == none ? translated(N_("なし")) : translated(hook_text(code)); }
std::string sinker_name(const SinkerCode& code) { return translated(sinker_text(code)); }
std::string when_text(const LocalDateTime& t) { return format_when(t); }
std::string spot_name(const std::string& spot) { return spot; }

std::string kind_of(SpeciesCode code) {
    if (is_junk(code)) return translated(N_("ゴミ"));
    if (code == sazae) return translated(N_("貝"));
    return translated(N_("魚"));
}

// The journal's name for the file handed to the player, dated.
std::string export_name(const LocalDateTime& now) {
    return "Kelvara-journal-" + format_when(now).substr(0, 10) + ".csv";
}

}  // namespace

JournalCsv::JournalCsv() {
    text_ = "\xEF\xBB\xBF";
    const std::string_view headers[] = {
        N_("日時"), N_("釣り場"), N_("時間帯"), N_("種類"), N_("釣果"), N_("長さ(cm)"),
        N_("エサ"), N_("ハリ"), N_("オモリ"), N_("水深(m)"), N_("やりとり(秒)"),
    };
    for (std::size_t i = 0; i < std::size(headers); ++i) {
        if (i > 0) text_ += ',';
        text_ += csv_field(translated(headers[i]));
    }
    text_ += "\r\n";
}

void JournalCsv::add(const JournalEntry& e) {
    // The catch screen spaces out a name of two kana ("キ ス"); a spreadsheet filters by the name itself.
    std::string name = translated(species_name(e.catch_code));
    if (spoken_language() == Language::japanese) std::erase(name, ' ');
    const std::string fields[] = {
        known_or_unknown(e.when, &when_text),
        known_or_unknown(e.spot, &spot_name),
        known_or_unknown(e.time, &time_name),
        kind_of(e.catch_code),
        name,
        std::to_string(e.size_cm),
        known_or_unknown(e.bait, &bait_name),
        known_or_unknown(e.hook, &hook_name),
        known_or_unknown(e.sinker, &sinker_name),
        known_or_unknown(e.depth_m, &two_decimals),
        known_or_unknown(e.fight_s, &two_decimals),
    };
    for (std::size_t i = 0; i < std::size(fields); ++i) {
        if (i > 0) text_ += ',';
        text_ += csv_field(fields[i], i == 1);
    }
    text_ += "\r\n";
    ++rows_;
}

void export_journal(Kit& kit) {
    JournalReader reader;
    const JournalReader::Opened opened = reader.open(journal_file(kit.folders()));
    if (opened == JournalReader::Opened::too_large || opened == JournalReader::Opened::unreadable) {
        kit.message_box(journal_reading_message(opened, 0), caption, MessageButtons::ok);
        return;
    }
    JournalCsv csv;
    JournalEntry entry;
    while (reader.next(entry)) csv.add(entry);
    if (csv.rows() == 0) {
        kit.message_box(translated(N_("釣り日誌にはまだ記録がありません。")), caption, MessageButtons::ok);
        return;
    }
    const std::optional<std::string> where = kit.give_player_file(export_name(kit.local_date_time()), csv.text());
    if (!where) {
        kit.message_box(translated(N_("釣り日誌を書き出せませんでした。")), caption, MessageButtons::ok);
        return;
    }
    std::string told = translated(N_("釣り日誌を書き出しました。")) + "\n" + *where;
    if (reader.skipped() > 0) told += "\n\n" + journal_reading_message(opened, reader.skipped());
    kit.message_box(told, caption, MessageButtons::ok);
}

}  // namespace kelvara
