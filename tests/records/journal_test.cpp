// The angler's journal "journal.txt": its records written and read back whatever a crash, an editor or
// another program left in the file; a catch appended whole; the cooler of an older Kelvara entered
// once; the journal emptied only on a Yes; and the CSV the player exports, in either language.

#include "records/journal.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <ostream>
#include <random>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "game/species_tables.h"
#include "platform/language.h"
#include "records/catch_log.h"
#include "support/journal_reading.h"
#include "support/made_catalogue.h"
#include "support/recording_kit.h"
#include "support/speaking.h"
#include "support/temp_folder.h"

namespace kelvara {

// Follows a catch through journal.txt and out again. format_journal_record writes an entry as one
// line of tab-separated fields ending in a check, and the reader gives back the entries, the
// number of lines skipped and the offset where the next reading should start. Around that stand
// appending after a damaged ending, record_catch with its messages, entering an old cooler at
// start-up, clearing, and the CSV with its export. The tests share a few known lines and entries,
// and build damaged files from them. This printer shows an entry in failures, with "?" for a value
// that is unknown.
void PrintTo(const JournalEntry& e, std::ostream* os) {
    const auto show = [os](const auto& value) {
        if (value)
            *os << *value;
        else
            *os << "?";
        *os << " ";
    };
    if (e.when)
        *os << e.when->year << "-" << e.when->month << "-" << e.when->day << " " << e.when->hour << ":"
            << e.when->minute << ":" << e.when->second << " ";
    else
        *os << "? ";
    // Some tests use spots thousands of bytes long, so only the first 40 bytes are shown with the
    // full length after them. The cut counts bytes and may fall inside a Japanese character.
    if (e.spot)
        *os << (e.spot->size() <= 40
                    ? *e.spot
                    : e.spot->substr(0, 40) + "… (" + std::to_string(e.spot->size()) + " bytes)")
            << " ";
    else
        *os << "? ";
    show(e.time), show(e.bait), show(e.hook), show(e.sinker), show(e.depth_m), show(e.fight_s);
    *os << e.catch_code << " " << e.size_cm << " cm";
}

namespace {

using namespace std::string_literals;
using testing::RecordingKit;
using testing::TempFolder;

// Two records whose checks were worked out apart from the game (zlib's crc32).
const std::string bream_line =
    "1\t2027-01-05 13:04:22\tsea.jpg\t200001\t10004\t20003\t30005\t3.25\t12.40\t50004\t45\tef8d52d9\n";
// The same catch as bream_line, value by value. Depth and fight time are written with two
// decimals, so 12.4 stands in the line as 12.40.
const JournalEntry bream{
    .when = LocalDateTime{2027, 1, 5, 13, 4, 22},
    .spot = "sea.jpg",
    .time = time_day,
    .bait = bait_okiami,
    .hook = hook_chinu3,
    .sinker = sinker_5b,
    .depth_m = 3.25,
    .fight_s = 12.4,
    .catch_code = kurodai,
    .size_cm = 45,
};
// A catch of the cooler entered into a new journal: only what the cooler knows.
JournalEntry only_catch(SpeciesCode code, int size_cm) {
    // The other values stay unset, which means unknown. That is not the same as none, which says
    // there was no bait, hook or sinker.
    JournalEntry e;
    e.catch_code = code;
    e.size_cm = size_cm;
    return e;
}
// Eight unknown values are written as eight empty fields, so the catch still stands in the tenth
// field and the size in the eleventh.
const std::string rockfish_line = "1\t\t\t\t\t\t\t\t\t50001\t23\t7b71ba89\n";
const JournalEntry rockfish = only_catch(mebaru, 23);
const std::string big_bream_line = "1\t\t\t\t\t\t\t\t\t50004\t55\tea8d7949\n";
const JournalEntry big_bream = only_catch(kurodai, 55);

// The fields of bream_line before its check.
const std::vector<std::string> bream_fields = {
    "1", "2027-01-05 13:04:22", "sea.jpg", "200001", "10004", "20003", "30005", "3.25", "12.40", "50004",
    "45"};

// Fields joined as a record joins them, with the check they need (no line break).
std::string checked(const std::vector<std::string>& fields) {
    std::string line;
    // The check is taken over the joined fields without the tab that goes before it. Changing the
    // text after this point would make it wrong.
    for (std::size_t i = 0; i < fields.size(); ++i) line += (i > 0 ? "\t" : "") + fields[i];
    return line + "\t" + testing::line_check(line);
}

// bream_line's fields with one of them changed, checked again.
std::string bream_with(std::size_t field, std::string value) {
    // field counts from 0, so 2 is the spot and 10 the size. Because the check is made again, a
    // line built here can be refused only for the value put in.
    std::vector<std::string> fields = bream_fields;
    fields[field] = std::move(value);
    return checked(fields);
}

std::string without_line_break(std::string line) {
    // parse_journal_record takes a line as the reader hands it over, without its line break.
    if (line.ends_with('\n')) line.pop_back();
    return line;
}

std::string random_bytes(std::size_t count, unsigned seed) {
    // A fixed seed gives the same bytes on each run and each machine, so a failure can be
    // repeated.
    std::mt19937 random(seed);
    std::string bytes(count, '\0');
    for (char& c : bytes) c = static_cast<char>(random() & 0xff);
    return bytes;
}

// The bytes of a small PNG (its signature holds a CR LF and a lone LF), its pixels noise.
std::string picture_bytes() {
    // The s after each literal keeps the NUL bytes inside; as a plain C string each part would end
    // at its first one.
    return "\x89PNG\r\n\x1a\n\0\0\0\rIHDR\0\0\0\x10\0\0\0\x10\x08\x02\0\0\0\x90\x91h6"s + "\0\0\x01\0IDAT"s +
           random_bytes(256, 3) + "\0\0\0\0IEND\xae\x42\x60\x82"s;
}

using testing::Reading;
using testing::read_journal;

// --- the record format ---

TEST(JournalFormat, AKnownCatchIsWrittenByteForByte) {
    EXPECT_EQ(format_journal_record(bream), bream_line);
    EXPECT_EQ(format_journal_record(rockfish), rockfish_line);
    EXPECT_EQ(format_journal_record(big_bream), big_bream_line);
    // Shows that the helper makes the same check as the known line. Without this the refusal tests
    // could pass merely because each check was wrong.
    EXPECT_EQ(checked(bream_fields) + "\n", bream_line) << "the test's own check";
}

TEST(JournalFormat, EveryEntryReadsBackAsItWasWritten) {
    // Each case starts from a copy of the known bream and changes only what it is about; bream
    // itself is left alone.
    const auto with = [](auto change) {
        JournalEntry e = bream;
        change(e);
        return e;
    };
    // Besides the ordinary values these reach the edges that are accepted: second 60, year 0, and
    // sizes 0 and 9999. The spots hold the bytes that would break a line format if they were
    // written as they are.
    const std::pair<const char*, JournalEntry> cases[] = {
        {"every field known", bream},
        {"only catch and size", rockfish},
        {"junk with no bait, hook or sinker", with([](JournalEntry& e) {
             e.catch_code = banana, e.size_cm = 20, e.bait = none, e.hook = none, e.sinker = none;
         })},
        {"a tab in the spot", with([](JournalEntry& e) { e.spot = "my\tspot.jpg"; })},
        {"line breaks in the spot", with([](JournalEntry& e) { e.spot = "a\nb\r\nc\r"; })},
        {"backslashes in the spot", with([](JournalEntry& e) { e.spot = "\\t is not a tab\\\\n\\"; })},
        {"a formula for a spot", with([](JournalEntry& e) { e.spot = "=HYPERLINK(\"x\",\"y\");-1+@A1"; })},
        {"a NUL byte in the spot", with([](JournalEntry& e) { e.spot = "a\0b.jpg"s; })},
        {"a Japanese spot", with([](JournalEntry& e) { e.spot = "港の朝.jpg"; })},
        {"a leap day and a leap second",
         with([](JournalEntry& e) { e.when = LocalDateTime{2028, 2, 29, 23, 59, 60}; })},
        {"the first moment of year 0",
         with([](JournalEntry& e) { e.when = LocalDateTime{0, 1, 1, 0, 0, 0}; })},
        {"night with the lamp", with([](JournalEntry& e) { e.time = time_night_lamp; })},
        {"a long fight on the bottom of deep water",
         with([](JournalEntry& e) { e.depth_m = 99.5, e.fight_s = 17895697.05; })},
        {"nothing measured", with([](JournalEntry& e) { e.depth_m = 0.0, e.fight_s = 0.0; })},
        {"the shell", with([](JournalEntry& e) { e.catch_code = sazae, e.size_cm = 4; })},
        {"the big kasago", with([](JournalEntry& e) { e.catch_code = kasagotokudai, e.size_cm = 9999; })},
        {"a size of 0", with([](JournalEntry& e) { e.size_cm = 0; })},
    };
    for (const auto& [what, entry] : cases) {
        SCOPED_TRACE(what);
        const std::string line = format_journal_record(entry);
        ASSERT_TRUE(line.ends_with('\n'));
        const std::string text = without_line_break(line);
        EXPECT_EQ(text.find('\n'), std::string::npos) << "one line";
        // Twelve fields, the check included, need eleven tabs. One more would mean that a tab from
        // the spot got through unescaped.
        EXPECT_EQ(std::count(text.begin(), text.end(), '\t'), 11) << "the spot's tabs are escaped";
        EXPECT_EQ(parse_journal_record(text), entry);
        // A line ended by CR LF reaches the parser with its CR still on, and has to give the same
        // entry.
        EXPECT_EQ(parse_journal_record(text + "\r"), entry) << "with the CR of a line from Windows";
    }
}

TEST(JournalFormat, ALineThatIsNoRecordReadsAsNothing) {
    std::string changed = without_line_break(bream_line);
    // find gives the place of the tab; one further is the 4 and two further the 5, which becomes a
    // 6.
    changed[changed.find("\t45\t") + 2] = '6';  // 46 cm under the check of 45
    std::string capitals = without_line_break(bream_line);
    // The same check value in capital letters, put over the last eight characters. It must be
    // refused, as the check is compared in the form it is written.
    capitals.replace(capitals.size() - 8, 8, "EF8D52D9");
    // The size is left out and the check made for the ten fields that remain, so the line is
    // refused for its number of fields.
    const std::vector<std::string> ten_fields(bream_fields.begin(), bream_fields.end() - 1);
    // Apart from the first six, which are empty or fail by their check, the lines carry a correct
    // check and are refused for their contents. The limits are tried from outside: hour 24, minute
    // 60, second 61, sizes -1 and 10000, and a depth of 1000000000.
    const std::pair<const char*, std::string> cases[] = {
        {"empty", ""},
        {"a CR alone", "\r"},
        {"a record changed under its check", changed},
        {"the check in capitals", capitals},
        {"a check one digit short", without_line_break(bream_line).substr(0, bream_line.size() - 2)},
        {"no check", "1\t2027-01-05 13:04:22\tsea.jpg\t200001\t10004\t20003\t30005\t3.25\t12.40\t50004\t45"},
        {"only a check", checked({""})},
        {"a field short", checked(ten_fields)},
        {"version 0", bream_with(0, "0")},
        {"version -1", bream_with(0, "-1")},
        {"no version", bream_with(0, "")},
        {"a version that is no number", bream_with(0, "v1")},
        {"the 29th of February in a common year", bream_with(1, "2027-02-29 13:04:22")},
        {"the 31st of April", bream_with(1, "2027-04-31 13:04:22")},
        {"month 13", bream_with(1, "2027-13-05 13:04:22")},
        {"month 0", bream_with(1, "2027-00-05 13:04:22")},
        {"day 0", bream_with(1, "2027-01-00 13:04:22")},
        {"hour 24", bream_with(1, "2027-01-05 24:00:00")},
        {"minute 60", bream_with(1, "2027-01-05 13:60:00")},
        {"second 61", bream_with(1, "2027-01-05 13:04:61")},
        {"a date without its zeros", bream_with(1, "2027-1-5 13:04:22")},
        {"a date with slashes", bream_with(1, "2027/01/05 13:04:22")},
        {"a date with a T", bream_with(1, "2027-01-05T13:04:22")},
        {"a date and no time", bream_with(1, "2027-01-05")},
        {"an escape that means nothing", bream_with(2, "sea\\x.jpg")},
        {"a backslash ending the spot", bream_with(2, "sea.jpg\\")},
        {"no fishing time", bream_with(3, "0")},
        {"the clock mode for a fishing time", bream_with(3, "200005")},
        {"a fishing time in words", bream_with(3, "day")},
        {"a bait with an exponent", bream_with(4, "1e4")},
        {"a bait with decimals", bream_with(4, "10004.0")},
        {"a bait after a space", bream_with(4, " 10004")},
        {"a bait with a plus", bream_with(4, "+10004")},
        {"a bait beyond int", bream_with(4, "99999999999")},
        {"a hook in words", bream_with(5, "big")},
        {"a sinker with a unit", bream_with(6, "30005g")},
        {"a depth with an exponent", bream_with(7, "1e3")},
        {"a depth with no whole part", bream_with(7, ".5")},
        {"a depth with a point and no decimals", bream_with(7, "5.")},
        {"a depth with a comma", bream_with(7, "3,25")},
        {"a depth with two points", bream_with(7, "3.2.5")},
        {"a depth of a minus alone", bream_with(7, "-")},
        {"a depth of nan", bream_with(7, "nan")},
        {"a depth of inf", bream_with(7, "inf")},
        {"a depth of a thousand million metres", bream_with(7, "1000000000.00")},
        {"a depth of sixteen digits", bream_with(7, "1234567890123456")},
        {"a fight with a plus", bream_with(8, "+12.40")},
        {"a fight of a thousand million seconds", bream_with(8, "-1000000000")},
        {"no catch", bream_with(9, "")},
        {"catch 0", bream_with(9, "0")},
        {"a species after the shell", bream_with(9, "50022")},
        {"junk after the brush", bream_with(9, "60004")},
        {"a tackle code for a catch", bream_with(9, "20003")},
        {"no size", bream_with(10, "")},
        {"a size of -1", bream_with(10, "-1")},
        {"a size of 10000", bream_with(10, "10000")},
        {"a size with its unit", bream_with(10, "45cm")},
    };
    for (const auto& [what, line] : cases) EXPECT_FALSE(parse_journal_record(line)) << what;
}

TEST(JournalFormat, FieldsWrittenOtherwiseThanThisVersionWritesThemStillRead) {
    const auto bream_and = [](auto change) {
        JournalEntry e = bream;
        change(e);
        return e;
    };
    // A record as a later version might write it: a higher version number and three more fields
    // before the check. The known fields are read and the rest passed over, even where an escape
    // in them means nothing here.
    std::vector<std::string> later = bream_fields;
    later[0] = "2";
    later.insert(later.end(), {"a later field", "", "\\x not ours to read"});
    // Values are read by what they mean and not by how they look: 3.250000 is the same depth as
    // 3.25, 12 is 12.0 seconds, and -1 for a bait is none. An empty date is unknown and does not
    // spoil the record.
    const std::pair<std::string, JournalEntry> cases[] = {
        {checked(later), bream},
        {bream_with(0, "7"), bream},
        {bream_with(7, "3.250000"), bream},
        {bream_with(7, "-0.50"), bream_and([](JournalEntry& e) { e.depth_m = -0.5; })},
        {bream_with(8, "12"), bream_and([](JournalEntry& e) { e.fight_s = 12.0; })},
        {bream_with(4, "-1"), bream_and([](JournalEntry& e) { e.bait = none; })},
        {bream_with(1, ""), bream_and([](JournalEntry& e) { e.when.reset(); })},
    };
    for (const auto& [line, entry] : cases) EXPECT_EQ(parse_journal_record(line), entry) << line;
}

// --- reading the file ---

class JournalFileTest : public ::testing::Test {
  protected:
    // The folder is declared first because the kit takes its path, and the journal's path is then
    // asked of the kit.
    TempFolder folder;
    RecordingKit kit{folder.path()};
    std::string path = journal_file(kit.folders());

    void write(std::string_view bytes) { folder.write("journal.txt", bytes); }
    std::string journal() const { return folder.read("journal.txt"); }
    bool journal_exists() const { return std::filesystem::exists(path); }
};

using JournalReading = JournalFileTest;

TEST_F(JournalReading, ARecordCutAnywhereIsNeverReadAsAnotherCatch) {
    // Tries each length from nothing up to the whole record without its line break, so no place to
    // be cut is left out.
    for (std::size_t cut = 0; cut < bream_line.size(); ++cut) {
        SCOPED_TRACE("cut after " + std::to_string(cut) + " bytes");
        // The last line, torn by a crash: left for the next reading, uncounted.
        write(rockfish_line + bream_line.substr(0, cut));
        // The offset stays at the start of the unfinished line. If it moved past, the rest of a
        // record still being written would later be read as a line of its own and the catch lost.
        Reading r = read_journal(path);
        EXPECT_EQ(r.opened, JournalReader::Opened::file);
        EXPECT_EQ(r.entries, std::vector<JournalEntry>{rockfish});
        EXPECT_EQ(r.skipped, 0);
        EXPECT_EQ(r.offset, rockfish_line.size());

        // A line break after it, and another record: the torn line is skipped and counted, the next
        // record read.
        write(rockfish_line + bream_line.substr(0, cut) + "\n" + big_bream_line);
        r = read_journal(path);
        // Cut just before its line break, the record is complete once the added break ends it. At
        // any earlier cut the check is missing or does not fit.
        const bool whole = cut == bream_line.size() - 1;
        EXPECT_EQ(r.entries, (whole ? std::vector<JournalEntry>{rockfish, bream, big_bream}
                                    : std::vector<JournalEntry>{rockfish, big_bream}));
        // Nothing is skipped when the record is whole, nor when cut is 0, since that leaves an
        // empty line; any other cut counts as one line lost.
        EXPECT_EQ(r.skipped, whole || cut == 0 ? 0 : 1);
        EXPECT_EQ(r.offset, journal().size());
    }
}

TEST_F(JournalReading, GarbageIsSkippedAndCountedAndTheRecordsAroundItRead) {
    const std::string catch_log = "50001\n23\n120\n40\n1.57\n0\n50004\n55\n5\n200\n4.71\n1\n";
    // 64 << 10 is 65536 bytes, in which line breaks turn up by chance; lines_in works out how many
    // lines that makes.
    const std::string random = random_bytes(64 << 10, 7);
    // Lines as the reader counts the skipped ones: each ended by a line break, none empty.
    const auto lines_in = [](std::string_view bytes) {
        // Bytes after the last line break are not counted, and neither is a line that is empty or
        // a lone CR. For "a\n\r\n\nb" the result is 1.
        int lines = 0;
        for (std::size_t start = 0, end; (end = bytes.find('\n', start)) != std::string_view::npos;
             start = end + 1)
            lines += end > start && bytes.substr(start, end - start) != "\r";
        return lines;
    };
    struct Case {
        const char* what;
        std::string bytes;
        std::vector<JournalEntry> entries;
        int skipped;
    };
    // Where a record follows the junk it comes after a line break of its own, so it must still be
    // read. Two records run together form one line whose check fits neither, which costs both of
    // them but counts as one.
    const Case cases[] = {
        {"random bytes", random, {}, lines_in(random)},
        {"records around random bytes",
         rockfish_line + random + "\n" + bream_line,
         {rockfish, bream},
         lines_in(random + "\n")},
        {"a picture", picture_bytes(), {}, lines_in(picture_bytes())},
        {"a picture, then a record",
         picture_bytes() + "\n" + bream_line,
         {bream},
         lines_in(picture_bytes() + "\n")},
        {"a catch log", catch_log, {}, 12},
        {"NUL bytes, then a record", std::string(5000, '\0') + "\n" + bream_line, {bream}, 1},
        {"text that is not UTF-8", "\xff\xfe\n\xc3\x28\n\xed\xa0\x80\n" + bream_line, {bream}, 3},
        {"two records run together",
         without_line_break(bream_line) + rockfish_line + big_bream_line,
         {big_bream},
         1},
        {"empty lines are nothing lost",
         "\n\n" + bream_line + "\r\n\n" + rockfish_line,
         {bream, rockfish},
         0},
        {"only line breaks", "\n\r\n\n", {}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        write(c.bytes);
        const Reading r = read_journal(path);
        EXPECT_EQ(r.entries, c.entries);
        EXPECT_EQ(r.skipped, c.skipped);
        EXPECT_TRUE(kit.messages().empty());
    }
}

TEST_F(JournalReading, LinesEndedByCrLfRead) {
    // Puts the CR before the last character, which is the line break. The lone CR LF in the file
    // below is an empty line and must not be counted as skipped.
    const auto crlf = [](std::string line) { return line.insert(line.size() - 1, "\r"); };
    write(crlf(bream_line) + crlf(rockfish_line) + "\r\n" + big_bream_line);
    const Reading r = read_journal(path);
    EXPECT_EQ(r.entries, (std::vector<JournalEntry>{bream, rockfish, big_bream}));
    EXPECT_EQ(r.skipped, 0);
}

TEST_F(JournalReading, ALineLongerThanAnyRecordIsPassedOver) {
    // The limit counts the bytes of a line without its line break: a record of exactly this length
    // is read, and one byte more is passed over.
    const std::size_t limit = JournalReader::max_line_bytes;
    // A record of `length` bytes, its spot name made long enough.
    const auto record_of_length = [](std::size_t length) {
        std::vector<std::string> fields = bream_fields;
        fields[2] = "";
        // First checked with an empty spot to learn how long the rest is, then filled up to the
        // length asked for. The check has eight digits whatever the spot holds, so the sum comes
        // out exactly.
        fields[2] = std::string(length - checked(fields).size(), 'a');
        return checked(fields);
    };
    const std::string at_limit = record_of_length(limit), past_limit = record_of_length(limit + 1);
    ASSERT_EQ(at_limit.size(), limit);
    // The parser has no length limit of its own, so when the reader skips this line it can only be
    // for its length.
    ASSERT_TRUE(parse_journal_record(past_limit)) << "a record but for its length";
    JournalEntry long_spot = bream;
    // The known line without its break and without the 7 letters of sea.jpg is what surrounds the
    // spot; the remainder up to the limit is the name.
    long_spot.spot = std::string(limit - (bream_line.size() - 1 - 7), 'a');
    struct Case {
        const char* what;
        std::string bytes;
        std::vector<JournalEntry> entries;
        int skipped;
    };
    // In the last case the junk line and its break take 256 × 1024 − 5000 bytes, so a record of
    // 6000 starts 5000 bytes before the end of the first reading and goes on 1000 into the next.
    // Its tail must not be taken for a line of its own.
    const Case cases[] = {
        {"a line just past the limit", std::string(limit + 1, 'x') + "\n" + bream_line, {bream}, 1},
        {"a line of a megabyte",
         rockfish_line + std::string(1 << 20, 'x') + "\n" + bream_line,
         {rockfish, bream},
         1},
        {"a record at the limit", at_limit + "\n" + bream_line, {long_spot, bream}, 0},
        {"a record one byte past the limit", past_limit + "\n" + bream_line, {bream}, 1},
        // The same, where the reader's first 256 KiB end 5000 bytes into it.
        {"a record past the limit across the end of a reading",
         std::string(256 * 1024 - 5000 - 1, 'x') + "\n" + record_of_length(6000) + "\n" + bream_line,
         {bream},
         2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        write(c.bytes);
        const Reading r = read_journal(path);
        EXPECT_EQ(r.entries.size(), c.entries.size());
        EXPECT_EQ(r.entries, c.entries);
        EXPECT_EQ(r.skipped, c.skipped);
        // Passed-over lines are finished with as well: the offset ends behind the whole file, and
        // they are not met again.
        EXPECT_EQ(r.offset, c.bytes.size());
    }
}

TEST_F(JournalReading, ALongLastLineWithNoLineBreakIsLeftForTheNextReading) {
    // 300000 bytes are more than the 262144 the reader takes at once. An over-long line that has
    // ended is counted, but this one has not ended, so it is not counted and the offset stays at
    // its start.
    write(bream_line + std::string(300'000, 'x'));
    const Reading r = read_journal(path);
    EXPECT_EQ(r.entries, std::vector<JournalEntry>{bream});
    EXPECT_EQ(r.skipped, 0);
    EXPECT_EQ(r.offset, bream_line.size());
}

TEST_F(JournalReading, RecordsPastWhatTheReaderTakesInAtOnceAllRead) {
    std::string bytes;
    std::size_t records = 0;
    // A little over three full readings, about 787000 bytes. Lines of two different lengths take
    // turns, so that the ends of the readings fall inside records.
    for (; bytes.size() < 3 * 256 * 1024 + 1000; ++records) bytes += records % 2 ? bream_line : rockfish_line;
    write(bytes);
    const Reading r = read_journal(path);
    ASSERT_EQ(r.entries.size(), records);
    // Stops at the first wrong entry; otherwise a single shift would report thousands of them.
    for (std::size_t i = 0; i < records; ++i) ASSERT_EQ(r.entries[i], i % 2 ? bream : rockfish) << i;
    EXPECT_EQ(r.skipped, 0);
    EXPECT_EQ(r.offset, bytes.size());
}

TEST_F(JournalReading, AReadingGoesOnWhereTheLastOneStopped) {
    const std::string torn = bream_line.substr(0, 30);
    write(rockfish_line + "garbage\n" + torn);
    const Reading first = read_journal(path);
    EXPECT_EQ(first.entries, std::vector<JournalEntry>{rockfish});
    EXPECT_EQ(first.skipped, 1);
    // The garbage line with its break is 8 bytes. Reading stops behind it, at the first byte of
    // the torn record.
    ASSERT_EQ(first.offset, rockfish_line.size() + 8);

    // The write under way ends, another record follows: read from where the first reading stopped,
    // only they are read.
    write(journal() + bream_line.substr(30) + big_bream_line);
    const Reading then = read_journal(path, first.offset);
    EXPECT_EQ(then.entries, (std::vector<JournalEntry>{bream, big_bream}));
    // The garbage line was counted by the first reading and lies before this one, so a caller can
    // add up the counts without counting it twice.
    EXPECT_EQ(then.skipped, 0);
    EXPECT_EQ(then.offset, journal().size());

    // Starting exactly at the end is no failure: the file opens, gives no entries and leaves the
    // offset where it was.
    const Reading at_end = read_journal(path, then.offset);
    EXPECT_EQ(at_end.opened, JournalReader::Opened::file);
    EXPECT_TRUE(at_end.entries.empty());
    EXPECT_EQ(at_end.offset, then.offset);
}

TEST_F(JournalReading, AJournalThatCannotBeReadIsSaidSo) {
    // A missing file and one that cannot be read are told apart, because a missing journal is
    // normal before the first catch and gives no message.
    EXPECT_EQ(read_journal(path).opened, JournalReader::Opened::missing);
    EXPECT_FALSE(journal_exists()) << "reading creates no journal";

    std::filesystem::create_directory(path);  // a folder where the journal should be
    EXPECT_EQ(read_journal(path).opened, JournalReader::Opened::unreadable);
    std::filesystem::remove(path);

    // Holes, not 512 MB written: the reader refuses it by its size alone.
    write("");
    // One byte over the limit is refused and exactly the limit is accepted, as the second resize
    // shows. That reader is only opened, so the test need not read the large file.
    std::filesystem::resize_file(path, JournalReader::max_bytes + 1);
    const Reading large = read_journal(path);
    EXPECT_EQ(large.opened, JournalReader::Opened::too_large);
    EXPECT_TRUE(large.entries.empty());
    JournalReader at_limit;
    std::filesystem::resize_file(path, JournalReader::max_bytes);
    EXPECT_EQ(at_limit.open(path), JournalReader::Opened::file);
}

TEST(JournalReadingMessage, SaysWhatKeptTheJournalFromBeingReadWhole) {
    using Opened = JournalReader::Opened;
    // An unreadable line is worth a message only when there is one, so a good reading and a
    // missing journal both give an empty text, which callers can take as nothing to tell.
    const std::tuple<Opened, int, std::string> cases[] = {
        {Opened::file, 0, ""},
        {Opened::missing, 0, ""},
        {Opened::file, 3, "釣り日誌\"journal.txt\"に読めない記録がありました。\n読めなかった記録の数：3"},
        {Opened::too_large, 0, "釣り日誌\"journal.txt\"が大きすぎるため、読み込めませんでした。"},
        {Opened::unreadable, 0, "釣り日誌\"journal.txt\"を読み込めませんでした。"},
    };
    for (const auto& [opened, skipped, message] : cases)
        EXPECT_EQ(journal_reading_message(opened, skipped), message)
            << static_cast<int>(opened) << " " << skipped;
}

// --- keeping a catch ---

using JournalAppend = JournalFileTest;

TEST_F(JournalAppend, ARecordTornByACrashIsCutAwayBeforeTheNextIsAppended) {
    // What the file may hold before a catch is appended. The expected result is worked out from
    // the bytes, so a new case needs only its contents. In the last one the record lacks its line
    // break and the last digit of its check, so it counts as torn.
    const std::pair<const char*, std::optional<std::string>> cases[] = {
        {"no journal yet", std::nullopt},
        {"an empty journal", ""},
        {"a record", rockfish_line},
        {"a record, then one torn", rockfish_line + bream_line.substr(0, 40)},
        {"only a torn record", bream_line.substr(0, 40)},
        {"a torn record after CR LF lines", "garbage\r\n" + rockfish_line + bream_line.substr(0, 1)},
        {"a torn tail longer than one read back", rockfish_line + std::string(200'000, 'x')},
        {"a line break and its record lost after a record", rockfish_line + bream_line.substr(0, bream_line.size() - 2)},
    };
    for (const auto& [what, before] : cases) {
        SCOPED_TRACE(what);
        // Each case starts without a file; the one left by the case before would otherwise be
        // added to.
        std::filesystem::remove(path);
        if (before) write(*before);
        // What stays: everything up to the last line break.
        const std::string kept = before ? before->substr(0, before->rfind('\n') + 1) : "";
        EXPECT_TRUE(append_journal_entry(kit, big_bream));
        EXPECT_EQ(journal(), kept + big_bream_line);
        EXPECT_TRUE(kit.messages().empty());
    }
}

// A whole record that lacks only its line break (a journal edited by hand, or a last line ended on
// another machine's way) is the player's: it is given its line break, never cut.
TEST_F(JournalAppend, AWholeRecordLackingItsLineBreakIsKept) {
    // What tells this ending from a torn one is that it reads as a record, check and all. The CR
    // form is completed to a CR LF line.
    for (const std::string& last : {without_line_break(bream_line), without_line_break(bream_line) + "\r"}) {
        std::filesystem::remove(path);
        write(rockfish_line + last);
        EXPECT_TRUE(append_journal_entry(kit, big_bream));
        // The break goes between the old record and the new one. Without it both would stand on
        // one line and neither could be read.
        EXPECT_EQ(journal(), rockfish_line + last + "\n" + big_bream_line);
    }
}

TEST_F(JournalAppend, RecordsFollowOneAnother) {
    for (const JournalEntry& e : {bream, rockfish, big_bream}) ASSERT_TRUE(append_journal_entry(kit, e));
    EXPECT_EQ(journal(), bream_line + rockfish_line + big_bream_line);
}

TEST_F(JournalAppend, AJournalThatCannotBeWrittenTakesNothing) {
    std::filesystem::create_directory(path);  // a folder where the journal should be
    // A failure is only returned, not shown: record_catch picks the message, since it also knows
    // whether the cooler took the catch.
    EXPECT_FALSE(append_journal_entry(kit, bream));
    EXPECT_TRUE(std::filesystem::is_directory(path));
    EXPECT_TRUE(kit.messages().empty()) << "the caller tells";
}

TEST_F(JournalAppend, AKeptCatchGoesIntoTheJournalAndTheCoolerJunkOnlyIntoTheJournal) {
    // The spot was changed while the catch was shown: it was caught where it was landed.
    GameGlobals g;
    // The spot the game shows now differs from the one in the story of the landing, so the entry
    // reveals which of them was used.
    g.background_name = "rocks.jpg";
    g.hooked_species = kurodai;
    g.catch_size = 45;
    // The fight is counted in ticks, 60 to the second: 744 / 60 = 12.4. An effective_time of 0
    // names no fishing time, and at 13:04 the entry is expected to say day.
    g.catch_story = {.spot = "port.jpg",
                     .depth_m = 3.25,
                     .fight_ticks = 744,
                     .bait = bait_okiami,
                     .hook = hook_chinu3,
                     .sinker = sinker_5b,
                     .effective_time = 0};
    kit.set_date_time({2027, 1, 5, 13, 4, 22});
    record_catch(kit, g);
    JournalEntry landed = bream;
    landed.spot = "port.jpg";
    EXPECT_EQ(read_journal(path).entries, std::vector<JournalEntry>{landed});
    // The first nine characters are the species and the size with their line breaks. What follows
    // is the place in the cooler, which is drawn at random and so not compared.
    EXPECT_EQ(folder.read("data.kvr").substr(0, 9), "50004\n45\n");

    // A catch with no story of its landing is kept where the game is.
    g.hooked_species = nagagutsu;
    g.catch_size = 20;
    // An empty spot is replaced by the background's name, a depth above the surface (-0.3) is
    // entered as 0.0, and 90 ticks give 1.5 seconds. The fishing time is given here and is entered
    // as it stands.
    g.catch_story = {.spot = "",
                     .depth_m = -0.3,
                     .fight_ticks = 90,
                     .bait = none,
                     .hook = none,
                     .sinker = none,
                     .effective_time = time_night_lamp};
    kit.set_date_time({2027, 1, 5, 22, 0, 0});
    // Taken before the junk is recorded, to show afterwards that the cooler has not changed by a
    // byte.
    const std::string cooler = folder.read("data.kvr");
    record_catch(kit, g);
    const JournalEntry boot{.when = LocalDateTime{2027, 1, 5, 22, 0, 0},
                            .spot = "rocks.jpg",
                            .time = time_night_lamp,
                            .bait = none,
                            .hook = none,
                            .sinker = none,
                            .depth_m = 0.0,
                            .fight_s = 1.5,
                            .catch_code = nagagutsu,
                            .size_cm = 20};
    EXPECT_EQ(read_journal(path).entries, (std::vector<JournalEntry>{landed, boot}));
    EXPECT_EQ(folder.read("data.kvr"), cooler);
    EXPECT_TRUE(kit.messages().empty());
}

TEST(JournalRecordCatch, WhatCouldNotBeKeptIsToldOnce) {
    const std::string journal_failed =
        "釣り日誌\"journal.txt\"に記録できませんでした。クーラーには入れてあります。";
    const std::string junk_failed = "釣り日誌\"journal.txt\"に記録できませんでした。";
    const std::string cooler_failed = "釣果データファイル\"data.kvr\"を作成またはオープンできませんでした。";
    struct Case {
        const char* what;
        SpeciesCode catch_code;
        bool journal_writable, cooler_writable;
        std::vector<std::string> told;
        bool in_cooler;
    };
    // A failed journal is worded differently when the cooler took the fish, since then the catch
    // is not lost. Junk never goes into the cooler, so its message must not say so.
    const Case cases[] = {
        {"a fish the journal cannot take", kurodai, false, true, {journal_failed}, true},
        {"junk the journal cannot take", banana, false, true, {junk_failed}, false},
        {"a fish the cooler cannot take", kurodai, true, false, {cooler_failed}, false},
        {"a fish neither can take: the cooler's message says it for both",
         kurodai,
         false,
         false,
         {cooler_failed},
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempFolder folder;
        // A folder where a file should be.
        if (!c.journal_writable) std::filesystem::create_directory(folder.file("journal.txt"));
        if (!c.cooler_writable) std::filesystem::create_directory(folder.file("data.kvr"));
        RecordingKit kit(folder.path());
        GameGlobals g;
        g.hooked_species = c.catch_code;
        g.catch_size = 45;
        record_catch(kit, g);
        // The messages are compared as a whole list, so a second message about the same catch
        // fails the case too.
        std::vector<std::string> told;
        for (const auto& message : kit.messages()) told.push_back(message.text);
        EXPECT_EQ(told, c.told);
        // The kind of file is tested first: where a folder stands in its place there is nothing to
        // read.
        EXPECT_EQ(
            std::filesystem::is_regular_file(folder.file("data.kvr")) && !folder.read("data.kvr").empty(),
            c.in_cooler);
        if (c.journal_writable) {
            // The journal gets the catch even when the cooler fails, so one failure does not cost
            // both records.
            EXPECT_EQ(read_journal(folder.file("journal.txt")).entries.size(), 1u);
        }
    }
}

// --- start-up and clearing ---

using JournalStart = JournalFileTest;

TEST_F(JournalStart, ACoolerKeptBeforeTheJournalIsEnteredOnce) {
    // Two catches and a record no catch can be (the cooler reads anything as numbers).
    folder.write("data.kvr",
                 "50001\n23\n120\n40\n1.57\n0\n12345\n9\n0\n0\n0\n0\n50004\n55\n5\n200\n4.71\n1\n");
    // Only the two records that can be catches are entered, in the order of the cooler. Their
    // places and angles are dropped, and what the cooler never knew is left unknown.
    start_journal(kit);
    EXPECT_EQ(journal(), rockfish_line + big_bream_line);

    // A journal there is the journal: it is never entered again, not even when emptied.
    start_journal(kit);
    EXPECT_EQ(journal(), rockfish_line + big_bream_line);
    // An emptied journal is still a file that is there. If its size were asked instead, a journal
    // cleared by the player would fill up again from the cooler at the next start.
    write("");
    start_journal(kit);
    EXPECT_EQ(journal(), "");
    EXPECT_TRUE(kit.messages().empty());
}

TEST_F(JournalStart, NoCoolerMakesNeitherFile) {
    start_journal(kit);
    EXPECT_FALSE(journal_exists());
    EXPECT_FALSE(std::filesystem::exists(folder.file("data.kvr")));

    // A cooler with no records must not lead to an empty journal either: once that file existed, a
    // later start would enter nothing from the cooler.
    folder.write("data.kvr", "");  // an empty cooler: nothing to enter
    start_journal(kit);
    EXPECT_FALSE(journal_exists());
    EXPECT_EQ(folder.read("data.kvr"), "");
    EXPECT_TRUE(kit.messages().empty());
}

TEST_F(JournalStart, AJournalThatIsNoFileIsLeftAlone) {
    folder.write("data.kvr", "50001\n23\n120\n40\n1.57\n0\n");
    std::filesystem::create_directory(path);
    // A folder of that name counts as something already there, so start-up neither replaces it nor
    // touches the cooler.
    start_journal(kit);
    EXPECT_TRUE(std::filesystem::is_directory(path));
    EXPECT_EQ(folder.read("data.kvr"), "50001\n23\n120\n40\n1.57\n0\n");
}

TEST(JournalClear, OnlyYesEmptiesTheJournalAndTheCoolerStays) {
    constexpr std::string_view question =
        "釣り日誌\"journal.txt\"の記録をすべて消しますが、\n本当によろしいですか？\n("
        "クーラーの中身はそのままです。)";
    constexpr std::string_view failure =
        "釣り日誌\"journal.txt\"をオープンできなかったため、記録を消せませんでした。";
    const std::string cooler = "50001\n23\n120\n40\n1.57\n0\n";
    struct Case {
        const char* what;
        // The two special values let one table cover a missing file and one that cannot be opened.
        std::optional<std::string> before;  // nullopt: no journal; "/": a folder in its place
        MessageAnswer answer;
        // What the journal holds afterwards; nullopt means that there must be no file, except in
        // the failing case, where the folder simply stays.
        std::optional<std::string> after;
        bool failed;
    };
    const Case cases[] = {
        {"Yes empties it", bream_line + rockfish_line, MessageAnswer::yes, "", false},
        {"No leaves it untouched", bream_line + rockfish_line, MessageAnswer::no, bream_line + rockfish_line,
         false},
        {"Yes leaves a missing journal an empty one", std::nullopt, MessageAnswer::yes, "", false},
        {"No creates nothing", std::nullopt, MessageAnswer::no, std::nullopt, false},
        {"a journal that cannot be opened is reported", "/", MessageAnswer::yes, std::nullopt, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempFolder folder;
        folder.write("data.kvr", cooler);
        // An optional without a value is not equal to "/", so the missing journal comes through
        // both branches and writes nothing.
        if (c.before == "/")
            std::filesystem::create_directory(folder.file("journal.txt"));
        else if (c.before)
            folder.write("journal.txt", *c.before);
        RecordingKit kit(folder.path());
        kit.answer_messages({c.answer});
        clear_journal(kit);

        // The question is always the first message; a second follows only when the file could not
        // be emptied after a Yes.
        ASSERT_EQ(kit.messages().size(), c.failed ? 2u : 1u);
        EXPECT_EQ(kit.messages()[0].text, question);
        EXPECT_EQ(kit.messages()[0].caption, "Kelvara");
        EXPECT_EQ(kit.messages()[0].buttons, MessageButtons::yes_no);
        if (c.failed) {
            EXPECT_EQ(kit.messages()[1].text, failure);
            EXPECT_EQ(kit.messages()[1].buttons, MessageButtons::ok);
        }
        if (c.after) {
            EXPECT_EQ(folder.read("journal.txt"), *c.after);
        } else if (!c.failed) {
            // A No on a missing journal must not create one, since an empty file would keep an
            // older cooler from being entered at the next start.
            EXPECT_FALSE(std::filesystem::exists(folder.file("journal.txt")));
        }
        // Checked for each answer and for the failure as well: clearing the journal has nothing to
        // do with the cooler.
        EXPECT_EQ(folder.read("data.kvr"), cooler);
    }
}

// --- the CSV ---

// A journal of the kinds of record there are: every field known, only catch and size, junk on nothing
// with a formula for a spot, the shell on a spot with a tab and a line break, and the big kasago.
const std::vector<JournalEntry> known_journal = {
    bream,
    rockfish,
    {.when = LocalDateTime{2027, 1, 6, 5, 30, 0},
     .spot = "-2+3,\"x\"",
     .time = time_dusk,
     .bait = none,
     .hook = none,
     .sinker = none,
     .depth_m = 0.0,
     .fight_s = 1.5,
     .catch_code = banana,
     .size_cm = 20},
    {.when = LocalDateTime{2027, 1, 6, 23, 59, 59},
     .spot = "a\tb\nc",
     .time = time_night_lamp,
     .bait = bait_aoisome,
     .hook = hook_chinu1,
     .sinker = sinker_b,
     .depth_m = 4.0,
     .fight_s = 30.25,
     .catch_code = sazae,
     .size_cm = 6},
    {.when = LocalDateTime{2027, 1, 7, 0, 0, 0},
     .spot = "@rocks.jpg",
     .time = time_night,
     .bait = bait_kani,
     .hook = hook_chinu2,
     .sinker = sinker_6b,
     .depth_m = 12.5,
     .fight_s = 100.0,
     .catch_code = kasagotokudai,
     .size_cm = 33},
};

std::string csv_of(const std::vector<JournalEntry>& entries) {
    // Rows are added one at a time, and rows() counts only these, not the line of column names
    // that text() puts in front.
    JournalCsv csv;
    for (const JournalEntry& e : entries) csv.add(e);
    EXPECT_EQ(csv.rows(), static_cast<int>(entries.size()));
    return csv.text();
}

// The text begins with a UTF-8 byte order mark, and its lines end with CR LF while a line break
// inside a spot stays a lone LF. Unknown values and none are different words. The spot -2+3,"x"
// gets an apostrophe before it, then quotes around it, with its own quotes doubled. The big kasago
// goes by the common name.
const std::string known_csv_in_japanese =
    "\xEF\xBB\xBF"
    "日時,釣り場,時間帯,種類,釣果,長さ(cm),エサ,ハリ,オモリ,水深(m),やりとり(秒)\r\n"
    "2027-01-05 13:04:22,sea.jpg,日中,魚,クロダイ,45,オキアミ,チヌ鈎３号,ガン玉５Ｂ,3.25,12.40\r\n"
    "不明,不明,不明,魚,メバル,23,不明,不明,不明,不明,不明\r\n"
    "2027-01-06 05:30:00,\"'-2+3,\"\"x\"\"\",薄暮時,ゴミ,バナナの皮,20,なし,なし,なし,0.00,1.50\r\n"
    "2027-01-06 23:59:59,\"a\tb\nc\",夜(電灯あり),貝,サザエ,6,アオイソメ,チヌ鈎１号,ガン玉Ｂ,4.00,30.25\r\n"
    "2027-01-07 00:00:00,'@rocks.jpg,夜(電灯なし),魚,カサゴ,33,カニ,チヌ鈎２号,ガン玉６Ｂ,12.50,100.00\r\n";

TEST(JournalCsv, AKnownJournalInJapanese) {
    EXPECT_EQ(csv_of(known_journal), known_csv_in_japanese);
}

TEST(JournalCsv, AKnownJournalInEnglish) {
    // The language is set before csv_of runs, so that the column names and the values both come
    // out in English.
    const testing::Speaking english(Language::english, KELVARA_CATALOGUES_DIR);
    EXPECT_EQ(csv_of(known_journal),
              "\xEF\xBB\xBF"
              "Date and time,Fishing spot,Fishing time,Kind,Catch,Length (cm),Bait,Hook,Sinker,Depth "
              "(m),Fight (s)\r\n"
              "2027-01-05 13:04:22,sea.jpg,Day,fish,Black sea bream,45,Krill,Bream hook No. 3,Split shot "
              "5B,3.25,12.40\r\n"
              "unknown,unknown,unknown,fish,Rockfish,23,unknown,unknown,unknown,unknown,unknown\r\n"
              "2027-01-06 05:30:00,\"'-2+3,\"\"x\"\"\",Dusk,junk,Banana peel,20,None,None,None,0.00,1.50\r\n"
              "2027-01-06 23:59:59,\"a\tb\nc\",Night (lamp on),shell,Turban shell,6,Ragworm,Bream hook No. 1,"
              "Split shot B,4.00,30.25\r\n"
              "2027-01-07 00:00:00,'@rocks.jpg,Night (no lamp),fish,Scorpionfish,33,Crab,Bream hook No. 2,"
              "Split shot 6B,12.50,100.00\r\n");
}

TEST(JournalCsv, TranslatedNamesAreQuotedAsTheirOwnWordsNeed) {
    // Words of the test's own, some holding a comma or a quote: every name goes through the
    // player's language and is quoted as a spreadsheet reads it back.
    TempFolder folder;
    // The entry with the empty key is the catalogue's header, which states its character set. Of
    // the words made up here, "Depth, m" and "Night, lamp" need quotes for their comma, and "Junk"
    // needs its own quotes doubled.
    folder.write("en/LC_MESSAGES/kelvara.mo", testing::made_catalogue({
                                                  {"", "Content-Type: text/plain; charset=UTF-8\n"},
                                                  {"日時", "Date"},
                                                  {"釣り場", "Spot"},
                                                  {"時間帯", "Time"},
                                                  {"種類", "Kind"},
                                                  {"釣果", "Catch"},
                                                  {"長さ(cm)", "Length (cm)"},
                                                  {"エサ", "Bait"},
                                                  {"ハリ", "Hook"},
                                                  {"オモリ", "Sinker"},
                                                  {"水深(m)", "Depth, m"},
                                                  {"やりとり(秒)", "Fight (s)"},
                                                  {"魚", "Fish"},
                                                  {"ゴミ", "\"Junk\""},
                                                  {"貝", "Shell"},
                                                  {"不明", "Unknown"},
                                                  {"なし", "None"},
                                                  {"日中", "Day"},
                                                  {"薄暮時", "Dusk"},
                                                  {"夜(電灯なし)", "Night"},
                                                  {"夜(電灯あり)", "Night, lamp"},
                                                  {"クロダイ", "Black sea bream"},
                                                  {"メバル", "Rockfish"},
                                                  {"バナナの皮", "Banana peel"},
                                                  {"サザエ", "Turban shell"},
                                                  {"カサゴ", "Scorpionfish"},
                                                  {"オキアミ", "Krill"},
                                                  {"アオイソメ", "Ragworm"},
                                                  {"カニ", "Crab"},
                                                  {"チヌ鈎１号", "Hook 1"},
                                                  {"チヌ鈎２号", "Hook 2"},
                                                  {"チヌ鈎３号", "Hook 3"},
                                                  {"ガン玉Ｂ", "Shot B"},
                                                  {"ガン玉５Ｂ", "Shot 5B"},
                                                  {"ガン玉６Ｂ", "Shot 6B"},
                                              }));
    const testing::Speaking english(Language::english, folder.path());
    EXPECT_EQ(
        csv_of(known_journal),
        "\xEF\xBB\xBF"
        "Date,Spot,Time,Kind,Catch,Length (cm),Bait,Hook,Sinker,\"Depth, m\",Fight (s)\r\n"
        "2027-01-05 13:04:22,sea.jpg,Day,Fish,Black sea bream,45,Krill,Hook 3,Shot 5B,3.25,12.40\r\n"
        "Unknown,Unknown,Unknown,Fish,Rockfish,23,Unknown,Unknown,Unknown,Unknown,Unknown\r\n"
        "2027-01-06 05:30:00,\"'-2+3,\"\"x\"\"\",Dusk,\"\"\"Junk\"\"\",Banana "
        "peel,20,None,None,None,0.00,1.50\r\n"
        "2027-01-06 23:59:59,\"a\tb\nc\",\"Night, lamp\",Shell,Turban shell,6,Ragworm,Hook 1,Shot B,4.00,"
        "30.25\r\n"
        "2027-01-07 00:00:00,'@rocks.jpg,Night,Fish,Scorpionfish,33,Crab,Hook 2,Shot 6B,12.50,100.00\r\n");
}

// The game's own English catalogue has a word for every name the CSV writes: an English player's
// spreadsheet holds no Japanese but the player's own spot names.
TEST(JournalCsv, TheGamesEnglishNamesEveryColumnAndValue) {
    // Begins with the catch whose other values are unknown, so that the word for unknown is tried
    // too.
    std::vector<JournalEntry> every_code = {rockfish};
    const auto add = [&](auto change) {
        JournalEntry e = bream;
        change(e);
        every_code.push_back(e);
    };
    // Codes that are never caught are left out. The shell is named apart, which brings it in
    // whatever ever_caught says of it.
    for (SpeciesCode code = species_first; code <= species_last; ++code)
        if (ever_caught(code) || code == sazae) add([code](JournalEntry& e) { e.catch_code = code; });
    for (SpeciesCode code = junk_first; code <= junk_last; ++code)
        add([code](JournalEntry& e) { e.catch_code = code; });
    for (BaitCode code = bait_first; code <= bait_last; ++code)
        add([code](JournalEntry& e) { e.bait = code; });
    for (HookCode code = hook_first; code <= hook_last; ++code)
        add([code](JournalEntry& e) { e.hook = code; });
    for (SinkerCode code = sinker_first; code <= sinker_last; ++code)
        add([code](JournalEntry& e) { e.sinker = code; });
    for (TimeOfDayMode code = time_day; code <= time_night_lamp; ++code)
        add([code](JournalEntry& e) { e.time = code; });
    // The word for none has to be translated as well, and no code in the loops above brings it up.
    add([](JournalEntry& e) { e.bait = none, e.hook = none, e.sinker = none; });

    const testing::Speaking english(Language::english, KELVARA_CATALOGUES_DIR);
    const std::string csv = csv_of(every_code);
    ASSERT_TRUE(csv.starts_with("\xEF\xBB\xBF"));
    // Starts behind the three bytes of the byte order mark, which are not ASCII themselves. Each
    // row ends with CR LF, so the last one is looked at too.
    for (std::size_t start = 3, end; (end = csv.find("\r\n", start)) != std::string::npos; start = end + 2) {
        const std::string line = csv.substr(start, end - start);
        // The spots here are plain ASCII, so a byte of 0x80 or more can only come from a name left
        // untranslated. The cast matters where char is signed: such bytes would be negative and
        // pass as small numbers.
        EXPECT_TRUE(std::all_of(line.begin(), line.end(),
                                [](char c) { return static_cast<unsigned char>(c) < 0x80; }))
            << "Japanese in the English CSV: " << line;
    }
}

TEST(JournalCsv, ASpotASpreadsheetWouldRunOrSplitIsKeptAsText) {
    // An apostrophe is put before a spot that starts with =, +, -, @, a tab or a CR; the same sign
    // further in, as in a=b, is left alone. Quotes are a separate step for a comma, a quote, a CR
    // or a LF, which is why the tab gets only the apostrophe and the CR gets both. An empty spot
    // stays empty, as it is known and not unknown.
    const std::pair<std::string, std::string> cases[] = {
        {"sea.jpg", "sea.jpg"},
        {"=1+1", "'=1+1"},
        {"+81 port", "'+81 port"},
        {"-sea", "'-sea"},
        {"@SUM(A1)", "'@SUM(A1)"},
        {"\tcalc", "'\tcalc"},
        {"\rcalc", "\"'\rcalc\""},
        {"=HYPERLINK(\"http://x\",\"y\")", "\"'=HYPERLINK(\"\"http://x\"\",\"\"y\"\")\""},
        {"a=b", "a=b"},
        {"a,b", "\"a,b\""},
        {"say \"hi\"", "\"say \"\"hi\"\"\""},
        {"line\nbreak", "\"line\nbreak\""},
        {"'quoted", "'quoted"},
        {"港の朝.jpg", "港の朝.jpg"},
        {"", ""},
    };
    for (const auto& [spot, field] : cases) {
        JournalEntry e = rockfish;
        e.spot = spot;
        const std::string csv = csv_of({e});
        // Skips the line of column names and compares the single row, whose other values are those
        // of the plain rockfish.
        EXPECT_EQ(csv.substr(csv.find("\r\n") + 2),
                  "不明," + field + ",不明,魚,メバル,23,不明,不明,不明,不明,不明\r\n")
            << spot;
    }
}

// --- export ---

class JournalExport : public JournalFileTest {
  protected:
    // The base class is built first, so its folder is already there when this path is made from
    // it.
    std::string documents = folder.file("documents");

    void SetUp() override {
        JournalFileTest::SetUp();
        std::filesystem::create_directory(documents);
        kit.set_documents_folder(documents);
        // The date goes into the name of the exported file, so it is fixed to make that name
        // known.
        kit.set_date_time({2027, 1, 7, 9, 15, 0});
    }
    std::vector<std::string> documents_held() const {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(documents))
            names.push_back(entry.path().filename().string());
        // A directory is listed in no fixed order, so the names are sorted before they are
        // compared.
        std::sort(names.begin(), names.end());
        return names;
    }
    std::string journal_of_known() const {
        std::string bytes;
        // Built with the game's own formatter; its bytes are checked against known lines in the
        // format tests.
        for (const JournalEntry& e : known_journal) bytes += format_journal_record(e);
        return bytes;
    }
};

TEST_F(JournalExport, TheCsvGoesAmongThePlayersDocumentsBesideWhatIsThere) {
    write(journal_of_known());
    export_journal(kit);
    const std::string first = documents + "/Kelvara-journal-2027-01-07.csv";
    ASSERT_EQ(kit.messages().size(), 1u);
    EXPECT_EQ(kit.messages()[0].text, "釣り日誌を書き出しました。\n" + first);
    EXPECT_EQ(kit.messages()[0].caption, "Kelvara");
    EXPECT_EQ(kit.messages()[0].buttons, MessageButtons::ok);
    EXPECT_EQ(folder.read("documents/Kelvara-journal-2027-01-07.csv"), known_csv_in_japanese);

    // The same day again: the first file is the player's now, and stays as it is.
    append_journal_entry(kit, big_bream);
    export_journal(kit);
    ASSERT_EQ(kit.messages().size(), 2u);
    EXPECT_EQ(kit.messages()[1].text,
              "釣り日誌を書き出しました。\n" + documents + "/Kelvara-journal-2027-01-07 (2).csv");
    EXPECT_EQ(folder.read("documents/Kelvara-journal-2027-01-07.csv"), known_csv_in_japanese);
    EXPECT_EQ(folder.read("documents/Kelvara-journal-2027-01-07 (2).csv"),
              known_csv_in_japanese + "不明,不明,不明,魚,クロダイ,55,不明,不明,不明,不明,不明\r\n");
    // The numbered name sorts first because a space comes before a dot.
    EXPECT_EQ(documents_held(), (std::vector<std::string>{"Kelvara-journal-2027-01-07 (2).csv",
                                                          "Kelvara-journal-2027-01-07.csv"}));
}

TEST_F(JournalExport, RecordsThatDoNotReadAreToldAfterWhereTheRestWent) {
    write(bream_line + "torn\n" + rockfish_line + "garbage\n");
    export_journal(kit);
    // One message and not two: where the file went, an empty line, then the number of lines that
    // could not be read.
    ASSERT_EQ(kit.messages().size(), 1u);
    EXPECT_EQ(kit.messages()[0].text,
              "釣り日誌を書き出しました。\n" + documents +
                  "/Kelvara-journal-2027-01-07.csv\n\n釣り日誌\"journal.txt\"に読めない記録がありました。\n"
                  "読めなかった記録の数：2");
    const std::string csv = folder.read("documents/Kelvara-journal-2027-01-07.csv");
    // The file holds exactly what the two readable records give; the broken lines leave no row and
    // no gap.
    EXPECT_EQ(csv, csv_of({bream, rockfish}));
}

TEST_F(JournalExport, NothingToExportIsToldAndNoFileMade) {
    // A journal of nothing but unreadable lines counts as empty here. The message is the same as
    // for no journal, without the number of lines skipped.
    const std::pair<const char*, std::optional<std::string>> cases[] = {
        {"no journal", std::nullopt},
        {"an empty journal", ""},
        {"only lines that do not read", "garbage\n" + bream_line.substr(0, 20)},
    };
    for (const auto& [what, bytes] : cases) {
        SCOPED_TRACE(what);
        std::filesystem::remove(path);
        if (bytes) write(*bytes);
        // A kit for each case, so that its messages are counted from nothing.
        RecordingKit fresh(folder.path());
        fresh.set_documents_folder(documents);
        export_journal(fresh);
        ASSERT_EQ(fresh.messages().size(), 1u);
        EXPECT_EQ(fresh.messages()[0].text, "釣り日誌にはまだ記録がありません。");
        EXPECT_EQ(fresh.messages()[0].buttons, MessageButtons::ok);
        EXPECT_TRUE(documents_held().empty());
    }
}

TEST_F(JournalExport, AJournalThatCannotBeReadOrAFileThatCannotBeGivenIsTold) {
    write("");
    // Too large a journal is refused before any file is made, so no CSV with only part of the
    // records can be left among the documents.
    std::filesystem::resize_file(path, JournalReader::max_bytes + 1);
    export_journal(kit);
    ASSERT_EQ(kit.messages().size(), 1u);
    EXPECT_EQ(kit.messages()[0].text, "釣り日誌\"journal.txt\"が大きすぎるため、読み込めませんでした。");
    EXPECT_TRUE(documents_held().empty());

    // Puts a readable journal in place of the large one, so the second failure can come only from
    // having nowhere to write.
    write(bream_line);
    kit.set_documents_folder("");  // a machine that names no documents folder
    export_journal(kit);
    ASSERT_EQ(kit.messages().size(), 2u);
    EXPECT_EQ(kit.messages()[1].text, "釣り日誌を書き出せませんでした。");
    EXPECT_TRUE(documents_held().empty());
}

}  // namespace
}  // namespace kelvara
