// Reading the catch log back: six lines to a record, each line read by its leading number, whatever
// else the file holds. The log is the player's collection: a torn end, a log from Windows or a line
// of garbage must never shift or lose the records before it.

#include <gtest/gtest.h>

#include <climits>
#include <filesystem>
#include <string>
#include <vector>

#include "records/catch_log.h"
#include "support/recording_kit.h"
#include "support/temp_folder.h"

namespace kelvara {

// Lets gtest print a record's fields when a comparison fails. It has to stand in CatchRecord's own
// namespace, because argument-dependent lookup would not find it in the unnamed one below.
void PrintTo(const CatchRecord& r, std::ostream* os) {
    *os << "{" << r.species << ", " << r.size_cm << ", " << r.box_x << ", " << r.box_y << ", " << r.angle
        << ", " << r.mirrored << "}";
}

namespace {

using namespace std::string_literals;
using testing::RecordingKit;
using testing::TempFolder;

// Gives an empty list both for an empty log and for one that would not open; the tests tell these
// apart by the kit's messages.
std::vector<CatchRecord> read_all(Kit& kit) {
    CatchLogReader reader;
    std::vector<CatchRecord> records;
    if (!reader.open(kit)) return records;
    CatchRecord record;
    while (reader.next(record)) records.push_back(record);
    return records;
}

// Each text is paired with the record it must read as. The lines run species, size, x, y, angle,
// mirrored, in the order of the record's fields.
const std::string rockfish = "50001\n23\n120\n40\n1.57\n0\n";
const CatchRecord rockfish_record{50001, 23, 120, 40, 1.57, 0};
const std::string bream = "50004\n55\n5\n200\n4.71\n1\n";
const CatchRecord bream_record{50004, 55, 5, 200, 4.71, 1};

struct ReadCase {
    const char* what;
    std::string file;
    std::vector<CatchRecord> records;
};

TEST(CatchLogReading, EverySixLinesAreOneRecord) {
    // If a reader split this line into pieces, each piece would count as a line and the 23 after
    // it would land in the wrong field. The bream record behind it shows that the count of six
    // still holds.
    const std::string long_line(100'000, 'x');
    // In the case without numbers, "fish", the blank line and the lone "-" give 0, "  7 cm" gives
    // 7, ".5.5" stops at the second point and gives 0.5, and "+1" gives 1. Whole numbers out of
    // range clamp to INT_MAX or INT_MIN, but the angle 1e999 becomes 0.0. The NUL case needs its s
    // suffix: as a plain literal the text would end at the NUL and lose its other five lines.
    const ReadCase cases[] = {
        {"empty log", "", {}},
        {"records in the order written", rockfish + bream, {rockfish_record, bream_record}},
        {"lines ending CR LF (written on Windows)",
         "50001\r\n23\r\n120\r\n40\r\n1.57\r\n0\r\n",
         {rockfish_record}},
        {"last line without its line break", rockfish.substr(0, rockfish.size() - 1), {rockfish_record}},
        {"torn last record", rockfish + "50004\n55\n5\n", {rockfish_record}},
        {"torn last record ending mid-line", rockfish + "50004\n5", {rockfish_record}},
        {"text holding no number reads as 0", "fish\n\n  7 cm\n-\n.5.5\n+1\n", {{0, 0, 7, 0, 0.5, 1}}},
        {"huge numbers saturate",
         "99999999999999999999\n-99999999999999999999\n1\n2\n1e999\n3\n",
         {{INT_MAX, INT_MIN, 1, 2, 0.0, 3}}},
        {"a very long line is still one line",
         long_line + "\n23\n120\n40\n1.57\n0\n" + bream,
         {{0, 23, 120, 40, 1.57, 0}, bream_record}},
        {"a long number keeps its leading digits",
         std::string(300, '9') + "\n23\n120\n40\n1.57\n0\n",
         {{INT_MAX, 23, 120, 40, 1.57, 0}}},
        {"NUL bytes end a number", "50001\0junk\n23\n120\n40\n1.57\n0\n"s, {rockfish_record}},
    };
    for (const ReadCase& c : cases) {
        TempFolder folder;
        folder.write("data.kvr", c.file);
        RecordingKit kit(folder.path());
        EXPECT_EQ(read_all(kit), c.records) << c.what;
        // Torn or garbled content is passed over without a message to the player.
        EXPECT_TRUE(kit.messages().empty()) << c.what;
    }
}

// An angle is read as the nearest double to its line, exponent and all, whatever wrote it: the two
// decimals this version writes, the long form of the stored turns, or an exponent.
TEST(CatchLogReading, AnglesReadAsTheNearestDouble) {
    struct Case {
        const char* line;
        double angle;
    };
    const Case cases[] = {
        {"1.57", 1.57},
        {"1.5707963705062866", quarter_turn},
        {"4.71238911151886", three_quarter_turn},
        {"-1.5707963705062866", -quarter_turn},
        {"157e-2", 1.57},
        {"2.5E-1 rad", 0.25},
        {"1e", 1.0},
        {".5e1", 5.0},
        {"1.005", 1.005},
        {"0.1000000000000000055511151231257827021181583404541015625", 0.1},
        {"1e-400", 0.0},
        {"-1e999", 0.0},
        {"inf", 0.0},
        {"nan", 0.0},
    };
    for (const Case& c : cases) {
        TempFolder folder;
        folder.write("data.kvr", "50001\n23\n120\n40\n"s + c.line + "\n0\n");
        RecordingKit kit(folder.path());
        EXPECT_EQ(read_all(kit), std::vector<CatchRecord>({{50001, 23, 120, 40, c.angle, 0}})) << c.line;
    }
}

// Opening for reading creates the missing file, so a reader has a side effect on the folder, and a
// log that was not there counts as success.
TEST(CatchLogReading, AMissingLogIsAnEmptyCoolerLeftBehindAsAnEmptyFile) {
    TempFolder folder;
    RecordingKit kit(folder.path());
    EXPECT_TRUE(read_all(kit).empty());
    EXPECT_TRUE(std::filesystem::is_regular_file(folder.file("data.kvr")));
    EXPECT_EQ(std::filesystem::file_size(folder.file("data.kvr")), 0u);
    EXPECT_TRUE(kit.messages().empty());
}

TEST(CatchLogReading, ALogThatCanNeitherBeReadNorCreatedIsReported) {
    TempFolder folder;
    // A folder of that name defeats both the reading and the creating that would otherwise follow.
    std::filesystem::create_directory(folder.file("data.kvr"));  // a folder where the log should be
    RecordingKit kit(folder.path());
    CatchLogReader reader;
    EXPECT_FALSE(reader.open(kit));
    // Stops the test here if there is no message, since the lines below index the first one.
    ASSERT_EQ(kit.messages().size(), 1u);
    EXPECT_EQ(kit.messages()[0].text, "釣果データファイル\"data.kvr\"を作成できませんでした。");
    EXPECT_EQ(kit.messages()[0].caption, "Kelvara");
    EXPECT_EQ(kit.messages()[0].buttons, MessageButtons::ok);
}

}  // namespace
}  // namespace kelvara
