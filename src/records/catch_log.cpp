#include "records/catch_log.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstring>
#include <optional>

#include "game/catalogue.h"
#include "platform/file.h"
#include "platform/game_folders.h"
#include "platform/language.h"
#include "platform/leading_number.h"
#include "platform/paths.h"

namespace kelvara {
namespace {

constexpr std::string_view caption = "Kelvara";
constexpr std::string_view cannot_open_message =
    N_("釣果データファイル\"data.kvr\"を作成またはオープンできませんでした。");
constexpr std::string_view clear_question =
    N_("釣果データファイル\"data.kvr\"の内容をクリアしますが、\n本当によろしいですか？");
constexpr std::string_view clear_failed_message =
    N_("釣果データファイル\"data.kvr\"をオープンできなかったため、データのクリアに失敗しました。");
constexpr std::string_view cannot_create_message = N_("釣果データファイル\"data.kvr\"を作成できませんでした。");

constexpr int lines_per_record = 6;

// A placement that has not fitted after this many draws never will (a catch wider than the box);
// it then lies along the bottom like the longest catches do.
constexpr int max_placement_draws = 100000;

// Only a line's first bytes can hold its number; the rest of a longer line is skipped unread.
constexpr std::size_t kept_line_bytes = 255;
constexpr std::size_t read_chunk_bytes = 64 * 1024;

int clamp_to_int(long long v) {
    return static_cast<int>(std::clamp<long long>(v, INT_MIN, INT_MAX));
}

// --- the file itself ---

// Where the log's whole records end. A record cut short at the end (a crash of an older version in
// the middle of a record) has to go before anything is appended: a new record written after it
// would be read with the torn lines in front, and every record after it would be shifted.
struct WholeRecordsEnd {
    FileOffset offset = 0;  // just after the last whole record
    FileOffset file_size = 0;
    bool needs_line_break = false;  // the last record's last line has no line break yet
};

// Nothing when the log cannot be read through: a log not fully seen is never cut.
std::optional<WholeRecordsEnd> find_whole_records_end(const File& log) {
    std::vector<char> chunk(read_chunk_bytes);
    FileOffset position = 0;
    FileOffset record_end = 0;      // after the line break that ended the last whole record
    FileOffset last_break_end = 0;  // after the last line break of all
    int lines_in_record = 0;
    for (;;) {
        const std::optional<std::size_t> got = log.read_at(position, chunk);
        if (!got) return std::nullopt;
        if (*got == 0) break;
        const char* p = chunk.data();
        const char* const end = p + *got;
        while (const void* found = std::memchr(p, '\n', static_cast<std::size_t>(end - p))) {
            const char* line_break = static_cast<const char*>(found);
            last_break_end = position + static_cast<FileOffset>(line_break - chunk.data()) + 1;
            if (++lines_in_record == lines_per_record) {
                lines_in_record = 0;
                record_end = last_break_end;
            }
            p = line_break + 1;
        }
        position += *got;
    }
    // Bytes after the last line break are one more line, as the reader sees it.
    if (position > last_break_end && ++lines_in_record == lines_per_record)
        return WholeRecordsEnd{position, position, true};
    return WholeRecordsEnd{record_end, position, false};
}

// --- numbers in the file ---

bool is_digit(char c) {
    return c >= '0' && c <= '9';
}

// A plain decimal of up to 15 digits with no exponent ("1.57", "4.71") read as one division of two
// exactly held numbers, which rounds exactly as the general conversion does, only much faster.
bool exact_short_decimal(std::string_view text, double& value) {
    constexpr double powers_of_ten[] = {1e0, 1e1, 1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                        1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
    long long digits = 0;
    int count = 0, decimals = 0;
    bool point = false;
    std::size_t i = 0;
    for (; i < text.size(); ++i) {
        if (is_digit(text[i])) {
            if (++count > 15) return false;
            digits = digits * 10 + (text[i] - '0');
            if (point) ++decimals;
        } else if (text[i] == '.' && !point) {
            point = true;
        } else {
            break;
        }
    }
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) return false;
    value = static_cast<double>(digits) / powers_of_ten[decimals];
    return true;
}

// A line's leading real number, exponent and all; 0 when it does not start with one, or when it does
// not fit a double.
double leading_real(std::string_view line) {
    std::size_t i = std::min(line.find_first_not_of(line_blanks), line.size());
    bool negative = false;
    if (i < line.size() && (line[i] == '+' || line[i] == '-')) negative = line[i++] == '-';
    const std::string_view rest = line.substr(i);
    const bool starts_number =
        !rest.empty() && (is_digit(rest[0]) || (rest[0] == '.' && rest.size() > 1 && is_digit(rest[1])));
    if (!starts_number) return 0.0;
    double value = 0.0;
    if (exact_short_decimal(rest, value)) return negative ? -value : value;
    const std::optional<double> read = read_decimal(rest, Exponent::allowed);
    if (!read) return 0.0;
    return negative ? -*read : *read;
}

// --- placement ---

struct Footprint {
    int w, len;
};

Footprint footprint(SpeciesCode species, int size_cm) {
    const long long len = static_cast<long long>(cooler_box_width) * size_cm / 55;
    const auto size = placement_size(species);
    const long long w = size ? len * size->width / size->height : 0;
    return {clamp_to_int(w), clamp_to_int(len)};
}

CoolerPlace along_the_bottom(Kit& kit, int w) {
    // The catch lies horizontally from x = 5, its width running up from box_y.
    const int room = cooler_box_height - w;
    return CoolerPlace{5, w + kit.random_upto(std::max(room, 0)), three_quarter_turn, 0};
}

// A product truncated toward zero, as the fit test counts pixels; far outside any box when it
// is out of range.
long long truncated(double v) {
    if (!std::isfinite(v)) return LLONG_MAX;
    return static_cast<long long>(std::trunc(std::clamp(v, -1e15, 1e15)));
}

}  // namespace

std::string catch_log_file(Kit& kit) { return kit.folders().catch_log; }

namespace {

// Opens the log, making its folder first when the log is created in a records folder not yet made.
File open_creating(Kit& kit, const std::string& file, File::Access access) {
    if (!prepare_record_file(kit.folders(), file)) return File{};
    return File::open(file, access);
}

}  // namespace

bool fits_in_cooler(int w, int len, int x, int y, double angle) {
    const double c = std::cos(angle);
    const double s = std::sin(angle);
    const double d = std::hypot(static_cast<double>(w), static_cast<double>(len));
    // atan2 is atan(len / w) for every catch, and stays defined for a catch of no width.
    const double corner = angle + std::atan2(static_cast<double>(len), static_cast<double>(w));
    const long long corners[3][2] = {
        {x + truncated(w * c), y + truncated(w * s)},
        {x + truncated(d * std::cos(corner)), y + truncated(d * std::sin(corner))},
        {x - truncated(len * s), y + truncated(len * c)},
    };
    for (const auto& [cx, cy] : corners)
        if (cx < 0 || cx > cooler_box_width || cy < 0 || cy > cooler_box_height) return false;
    return true;
}

CoolerPlace place_in_cooler(Kit& kit, SpeciesCode species, int size_cm) {
    const auto [w, len] = footprint(species, size_cm);
    if (size_cm >= 55) return along_the_bottom(kit, w);
    CoolerPlace place;
    for (int draw = 0;; ++draw) {
        if (draw == max_placement_draws) return along_the_bottom(kit, w);
        place.box_x = kit.random_upto(cooler_box_width);
        place.box_y = kit.random_upto(cooler_box_height);
        if (size_cm <= 34)
            place.angle = kit.random_upto(628) / 100.0;
        else
            place.angle = kit.random_upto(1) == 0 ? quarter_turn : three_quarter_turn;
        if (fits_in_cooler(w, len, place.box_x, place.box_y, place.angle)) break;
    }
    place.mirrored = kit.random_upto(1);
    return place;
}

std::string format_catch_record(SpeciesCode species, int size_cm, const CoolerPlace& place) {
    // Numbers are written the same whatever the desktop's locale, so the log reads back anywhere.
    return std::to_string(species) + "\n" + std::to_string(size_cm) + "\n" + std::to_string(place.box_x) +
           "\n" + std::to_string(place.box_y) + "\n" + fixed_decimal(place.angle, 2) + "\n" +
           std::to_string(place.mirrored) + "\n";
}

bool write_catch_record(Kit& kit, const GameGlobals& g) {
    if (is_junk(g.hooked_species)) return true;
    const std::string file = catch_log_file(kit);
    File log = open_creating(kit, file, File::Access::appending);
    const std::optional<WholeRecordsEnd> whole =
        log.is_open() && log.is_regular_file() ? find_whole_records_end(log) : std::nullopt;
    if (!whole) {
        log.close();
        kit.message_box(cannot_open_message, caption, MessageButtons::ok);
        return false;
    }
    bool ok = whole->offset == whole->file_size || log.truncate(whole->offset);
    // The place is drawn only once the log is open: a log that cannot be opened costs no draws.
    const CoolerPlace place = place_in_cooler(kit, g.hooked_species, g.catch_size);
    const std::string record =
        (whole->needs_line_break ? "\n" : "") + format_catch_record(g.hooked_species, g.catch_size, place);
    // One write, synced before the file is closed: a crash or a full disk leaves the record whole or
    // not there at all. A write that comes up short is cut back, so nothing after it is shifted.
    ok = ok && log.write_at_once(record) && log.sync();
    if (!ok && log.truncate(whole->offset)) log.sync();
    ok = log.close() && ok;
    if (!ok) kit.message_box(cannot_open_message, caption, MessageButtons::ok);
    return ok;
}

void clear_catch_log(Kit& kit) {
    if (kit.message_box(clear_question, caption, MessageButtons::yes_no) != MessageAnswer::yes) return;
    const std::string file = catch_log_file(kit);
    File log = open_creating(kit, file, File::Access::emptying);
    if (!log.is_open()) {
        kit.message_box(clear_failed_message, caption, MessageButtons::ok);
        return;
    }
    log.sync();
}

// --- reading back ---

bool CatchLogReader::open(Kit& kit) {
    const std::string file = catch_log_file(kit);
    file_ = File::open(file, File::Access::reading);
    if (file_.is_open() && !file_.is_regular_file()) file_.close();
    if (!file_.is_open()) {
        // A missing log is an empty cooler, created on the spot. A log that is there but cannot be
        // read is left as it is: it may still hold the player's catches.
        if (!open_creating(kit, file, File::Access::creating).is_open()) {
            kit.message_box(cannot_create_message, caption, MessageButtons::ok);
            return false;
        }
    }
    buffer_.resize(read_chunk_bytes);
    begin_ = end_ = 0;
    return true;
}

bool CatchLogReader::next_line() {
    // Nearly always the whole line is already in the buffer.
    const char* start = buffer_.data() + begin_;
    if (const auto* line_break = static_cast<const char*>(std::memchr(start, '\n', end_ - begin_))) {
        const auto length = static_cast<std::size_t>(line_break - start);
        line_ = std::string_view(start, std::min(length, kept_line_bytes));
        begin_ += length + 1;
        return true;
    }
    // The line runs on past the buffer: keep its first bytes and read on to its end.
    long_line_.assign(start, std::min(end_ - begin_, kept_line_bytes));
    for (;;) {
        begin_ = end_ = 0;
        const std::size_t got = file_.is_open() ? file_.read(buffer_).value_or(0) : 0;
        if (got == 0) {
            // The end of the file (a read error ends the log the same way): a last line without a
            // line break is still a line.
            file_.close();
            line_ = long_line_;
            return !long_line_.empty();
        }
        end_ = got;
        start = buffer_.data();
        const auto* line_break = static_cast<const char*>(std::memchr(start, '\n', end_));
        const std::size_t length = line_break ? static_cast<std::size_t>(line_break - start) : end_;
        long_line_.append(start, std::min(length, kept_line_bytes - long_line_.size()));
        if (line_break) {
            begin_ = length + 1;
            line_ = long_line_;
            return true;
        }
    }
}

bool CatchLogReader::next(CatchRecord& record) {
    CatchRecord read;
    if (!next_line()) return false;
    read.species = leading_int(line_, line_blanks);
    if (!next_line()) return false;
    read.size_cm = leading_int(line_, line_blanks);
    if (!next_line()) return false;
    read.box_x = leading_int(line_, line_blanks);
    if (!next_line()) return false;
    read.box_y = leading_int(line_, line_blanks);
    if (!next_line()) return false;
    read.angle = leading_real(line_);
    if (!next_line()) return false;
    read.mirrored = leading_int(line_, line_blanks);
    record = read;
    return true;
}

// --- a catch log brought from elsewhere ---

namespace {

// The line holds one number of the kind its field holds (digits, with a point and more digits for a
// real one, a minus sign before them) and nothing else but blanks.
std::optional<double> field_value(std::string_view line, bool real) {
    const std::size_t start = line.find_first_not_of(line_blanks);
    if (start == std::string_view::npos) return std::nullopt;
    const std::string_view number = line.substr(start, line.find_last_not_of(line_blanks) + 1 - start);
    const auto digits = [](std::string_view text) {
        return !text.empty() &&
               std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
    };
    const std::string_view unsigned_part = number.starts_with('-') ? number.substr(1) : number;
    const std::size_t point = unsigned_part.find('.');
    const bool well_formed = point == std::string_view::npos
                                 ? digits(unsigned_part)
                                 : real && digits(unsigned_part.substr(0, point)) &&
                                       digits(unsigned_part.substr(point + 1));
    if (!well_formed) return std::nullopt;
    return read_decimal(number, Exponent::refused);
}

}  // namespace

CatchLogProblem check_catch_log(std::string_view bytes) {
    if (bytes.size() > max_brought_catch_log_bytes) return CatchLogProblem::too_large;
    // Each record's fields: whether it is a real number, and the values a catch of the game has.
    struct Field {
        bool real;
        double low, high;
    };
    static constexpr Field fields[] = {
        {false, species_first, species_last},   // species (junk is never kept)
        {false, 1, 9999},                       // size, cm
        {false, 0, cooler_box_width},           // place in the cooler
        {false, 0, cooler_box_height},
        {true, -2 * three_quarter_turn, 2 * three_quarter_turn},  // turn
        {false, 0, 1},                          // mirrored
    };
    std::size_t field = 0;
    while (!bytes.empty()) {
        const std::size_t line_break = bytes.find('\n');
        const std::string_view line = bytes.substr(0, line_break);
        bytes.remove_prefix(line_break == std::string_view::npos ? bytes.size() : line_break + 1);
        const Field& f = fields[field];
        const std::optional<double> value = field_value(line, f.real);
        if (!value || *value < f.low || *value > f.high) return CatchLogProblem::not_a_catch_log;
        // The game ends every line, the last one too: a log that stops inside one was cut.
        if (line_break == std::string_view::npos) return CatchLogProblem::cut_short;
        field = (field + 1) % std::size(fields);
    }
    return field == 0 ? CatchLogProblem::nothing : CatchLogProblem::cut_short;
}

std::string_view catch_log_problem_text(CatchLogProblem problem) {
    switch (problem) {
        case CatchLogProblem::nothing: break;
        case CatchLogProblem::too_large:
            return N_("このファイルはクーラーのデータとしては大きすぎます。クーラーはそのままです。");
        case CatchLogProblem::not_a_catch_log:
            return N_("このファイルはクーラーのデータではありません。クーラーはそのままです。");
        case CatchLogProblem::cut_short:
            return N_("このクーラーのデータは途中で切れています。クーラーはそのままです。");
    }
    return {};
}

int counter_of(SpeciesCode species) {
    if (species < species_first || species > species_last) return -1;
    // Both kasago pictures count as one.
    if (species <= kasagotokudai) return species == mebaru ? 0 : 1;
    return species - kasago;
}

SpeciesCode counter_species(int counter) {
    return counter == 0 ? mebaru : counter == 1 ? kasago : counter + kasago;
}

void CoolerTally::count(const CatchRecord& record) {
    if (const int counter = counter_of(record.species); counter >= 0)
        ++counts[static_cast<std::size_t>(counter)];
    if (record.size_cm > biggest_size) {
        biggest_size = record.size_cm;
        biggest_species = record.species;
    }
}

int CoolerTally::total() const {
    long long sum = 0;
    for (const int c : counts) sum += c;
    return clamp_to_int(sum);
}

}  // namespace kelvara
