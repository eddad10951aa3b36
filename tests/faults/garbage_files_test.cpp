// A catch log or settings file full of garbage: NUL bytes, text that is not UTF-8, random bytes,
// lines megabytes long, no line end at the end. The game starts, reads what is sound, shows the rest
// harmlessly, and what it writes next is whole and reads back, with every catch and setting that
// was readable before still there.

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "app/program.h"
#include "app/resources.h"
#include "app/settings.h"
#include "faults/fault_tools.h"
#include "platform/profile_file.h"
#include "records/catch_log.h"
#include "support/recording_kit.h"
#include "support/temp_folder.h"

namespace kelvara {
namespace {

using namespace std::string_literals;
using testing::RecordingKit;
using testing::TempFolder;

// Draws from a fixed seed, so a failing case fails again with the same bytes. The low eight bits
// of each draw are kept, so NUL bytes and line ends turn up among the rest.
std::string random_bytes(std::size_t count, unsigned seed) {
    std::mt19937 random(seed);
    std::string bytes(count, '\0');
    for (char& c : bytes) c = static_cast<char>(random() & 0xff);
    return bytes;
}

const std::string rockfish = "50001\n23\n120\n40\n1.57\n0\n";
const std::string bream = "50004\n55\n5\n200\n4.71\n1\n";
// 2 << 20 is 2,097,152 bytes without a single line end.
const std::string megabytes(2 << 20, 'x');

// Opens a fresh reader on each call, so it sees the file as it is at that moment; a log that
// cannot be opened counts as no records.
std::vector<CatchRecord> read_all(Kit& kit) {
    CatchLogReader reader;
    std::vector<CatchRecord> records;
    if (!reader.open(kit)) return records;
    CatchRecord record;
    while (reader.next(record)) records.push_back(record);
    return records;
}

TEST(GarbageFiles, ACatchLogOfGarbageKeepsWhatItHoldsAndTakesTheNextCatchWhole) {
    // The s suffix keeps the literal's full length, where a plain one would end at its first NUL.
    // The NUL bytes sit inside numbers: "500\0\0" is closed before "01" because an octal escape
    // takes up to three digits and would swallow them, and in "1.5\0007" the escape is \000,
    // followed by a plain 7.
    const std::pair<const char*, std::string> cases[] = {
        {"NUL bytes only", std::string(5000, '\0')},
        {"NUL bytes inside the records", "500\0\0" "01\n23\0\n120\n40\n1.5\0007\n0\n"s + bream},
        {"text that is not UTF-8",
         rockfish + "\xff\xfe\n\xc3\x28\n\x80\n\xed\xa0\x80\n\xf8\x88\n\xc0\xaf\n" + bream},
        {"random bytes", random_bytes(64 << 10, 7)},
        {"records, then random bytes", rockfish + bream + random_bytes(4000, 11)},
        {"megabytes without a line end after the records", rockfish + bream + megabytes},
        {"a line of megabytes inside a record", rockfish + megabytes + "\n23\n120\n40\n1.57\n0\n" + bream},
        {"nothing but one number", "50001"},
        {"the last line end missing", rockfish + bream.substr(0, bream.size() - 1)},
        {"carriage returns for line ends", "50001\r23\r120\r40\r1.57\r0\r"},
    };
    for (const auto& [what, log] : cases) {
        SCOPED_TRACE(what);
        TempFolder folder;
        folder.write("data.kvr", log);
        RecordingKit kit(folder.path());
        Program program(kit);
        ASSERT_EQ(program.start(), 0);
        // What the reader finds in the garbage is the yardstick, so no case has to spell out which
        // records survive.
        const std::vector<CatchRecord> before = read_all(kit);
        {
            // Guards only this block, where the whole log is read for the view; it ends before the
            // catch is written.
            const testing::Watchdog watchdog(std::string("opening a cooler of ") + what);
            kit.choose_menu(command::open_cooler);
            kit.pump_messages();
            EXPECT_EQ(program.run_pass(), PassEnd::go_on);
            EXPECT_EQ(program.globals.cooler_view_open, 1);
            kit.set_key(key::space, true);
            EXPECT_EQ(program.run_pass(), PassEnd::go_on);
            EXPECT_EQ(program.globals.cooler_view_open, 0);
            // Space goes up again here so that the catch screen below gets a press of its own.
            kit.set_key(key::space, false);
        }
        // A catch kept from the catch screen.
        program.globals.hooked_species = 50011;
        program.globals.catch_size = 10;
        // The screen is opened by hand with a chosen catch, which skips the fishing; the pass that
        // closes it on space also writes the record.
        program.globals.catch_screen_open = 1;
        kit.set_key(key::space, true);
        EXPECT_EQ(program.run_pass(), PassEnd::go_on);
        EXPECT_EQ(program.globals.catch_screen_open, 0);
        EXPECT_TRUE(kit.messages().empty());

        const std::vector<CatchRecord> after = read_all(kit);
        // Must stop the test when it fails: std::equal reads before.size() elements from `after`,
        // and back() needs at least one.
        ASSERT_EQ(after.size(), before.size() + 1);
        EXPECT_TRUE(std::equal(before.begin(), before.end(), after.begin()));
        EXPECT_EQ(after.back().species, 50011);
        EXPECT_EQ(after.back().size_cm, 10);
        // Only the whole records at the front must stay byte for byte; a torn tail may be cut back
        // by the write, so it is left out of the comparison.
        const std::size_t kept = testing::split_log(log).whole_bytes;
        EXPECT_EQ(folder.read("data.kvr").substr(0, kept), log.substr(0, kept));
        // Splits the file anew after the write. Only the last record has to be whole, since
        // garbage that was already among the earlier ones may stay there.
        const testing::StoredLog stored = testing::split_log(folder.read("data.kvr"));
        EXPECT_TRUE(stored.torn.empty());
        ASSERT_FALSE(stored.records.empty());
        EXPECT_TRUE(stored.records.back().whole());
    }
}

// The lines of a settings file that a save may replace: the eight option keys, and a spot's depth that
// no draw gives, which a fresh one replaces.
bool is_option_line(std::string_view line, std::string_view replaced_depth) {
    // Written in lower case because the key is lowered before it is compared. The section is not
    // looked at, so these keys count as options wherever they stand.
    static constexpr std::string_view keys[] = {"atari_frequency", "hit_probability", "batelost_flag",
                                                "indicator_flag",  "sound_flag",      "background",
                                                "background_effect", "background_time"};
    const auto eq = line.find('=');
    // A line without '=' is no entry, so a save has to keep it: section names and plain garbage
    // end here.
    if (eq == std::string_view::npos) return false;
    std::string key(line.substr(0, eq));
    // Takes unsigned char because std::isspace is undefined for the negative values that bytes
    // above 0x7f have where char is signed.
    const auto blank = [](unsigned char c) { return std::isspace(c) != 0; };
    // Removes blanks everywhere in the key, so " Sound_Flag " is compared as "sound_flag". A
    // `replaced_depth` must come in that same form, lower case and without blanks, to match.
    key.erase(std::remove_if(key.begin(), key.end(), blank), key.end());
    std::transform(key.begin(), key.end(), key.begin(), [](unsigned char c) { return std::tolower(c); });
    return std::find(std::begin(keys), std::end(keys), key) != std::end(keys) || key == replaced_depth;
}

// Whether every line of `before` but the option lines is in `after`, in the same order.
bool lines_kept(std::string_view before, std::string_view after, std::string_view replaced_depth = {}) {
    const std::vector<std::string> old_lines = testing::lines_of(before);
    const std::vector<std::string> new_lines = testing::lines_of(after);
    auto next = new_lines.begin();
    for (const std::string& line : old_lines) {
        if (is_option_line(line, replaced_depth)) continue;
        // The search goes on from the last match and never back, which checks the order: A, B is
        // kept in A, x, B but not in B, A.
        next = std::find(next, new_lines.end(), line);
        if (next == new_lines.end()) return false;
        // Steps past the match so that one new line cannot stand for two equal old ones.
        ++next;
    }
    return true;
}

TEST(GarbageFiles, ASettingsFileOfGarbageGivesSoundOptionsAndKeepsEveryLine) {
    struct Case {
        const char* what;
        std::string ini;
        std::optional<double> depth;  // of the start-up spot, read from the file; none: a fresh one
    };
    // A depth is expected where "[Suishin]" holds a usable sea.jpg entry. The 1.1 under the huge
    // section name is a decoy that must not be taken for the 7.3 after it. Bytes that are no
    // number, 99999999999999999999 and -15.5 all call for a fresh depth, and so does the case
    // where lone carriage returns leave no entry to find.
    const Case cases[] = {
        {"NUL bytes, then a sound section", std::string(4096, '\0') + "\n[Suishin]\nsea.jpg=7.3\n", 7.3},
        {"random bytes around a sound section",
         random_bytes(32 << 10, 3) + "\n[Suishin]\nsea.jpg=7.3\n" + random_bytes(32 << 10, 5), 7.3},
        {"names and values that are not UTF-8",
         "[Suishin]\n\xff\xfe.png=3.3\nsea.jpg=\xc3\x28\n[Option]\nindicator_flag=\xff\n", std::nullopt},
        {"megabytes without a line end at the end", "[Suishin]\nsea.jpg=7.3\n" + megabytes, 7.3},
        {"a value of megabytes", "[Suishin]\nport.png=" + std::string(2 << 20, '7') + "\nsea.jpg=7.3\n", 7.3},
        {"a section name of megabytes", "[" + megabytes + "]\nsea.jpg=1.1\n[Suishin]\nsea.jpg=7.3\n", 7.3},
        {"the last line end missing", "[Suishin]\nsea.jpg=7.3", 7.3},
        {"carriage returns for line ends", "[Suishin]\rsea.jpg=7.3\r", std::nullopt},
        {"numbers past every limit",
         "[FishingPoint]\nbackground_effect=200006\nbackground_time=99999999999999\n"
         "[AtariFrequency]\natari_frequency=-99999999999999\n[Suishin]\nsea.jpg=99999999999999999999\n",
         std::nullopt},
        {"a negative depth and the lowest counter",
         "[FishingPoint]\nbackground_effect=200006\nbackground_time=-2147483648\n[Suishin]\nsea.jpg=-15.5\n",
         std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempFolder folder;
        folder.write("kelvara.ini", c.ini);
        RecordingKit kit(folder.path());
        Program program(kit);
        const testing::Watchdog watchdog(std::string("a settings file of ") + c.what);
        ASSERT_EQ(program.start(), 0);
        GameGlobals& g = program.globals;
        // These ranges hold whatever the file said, so -99999999999999 for atari_frequency must
        // not come through.
        EXPECT_TRUE(g.atari_frequency >= 1 && g.atari_frequency <= 5);
        EXPECT_TRUE(g.hit_probability >= -2 && g.hit_probability <= 2);
        EXPECT_TRUE(g.batelost_flag == 0 || g.batelost_flag == 1);
        EXPECT_TRUE(g.indicator_flag == 0 || g.indicator_flag == 1);
        EXPECT_TRUE(g.time_mode == 0 || (g.time_mode >= 200001 && g.time_mode <= 200006));
        EXPECT_LE(g.background_name.size(), GameGlobals::max_background_name);
        if (c.depth)
            EXPECT_DOUBLE_EQ(g.water_depth, *c.depth);
        else
            EXPECT_TRUE(g.water_depth >= 2.0 && g.water_depth <= 15.9);

        // Some play with the line let out towards the bottom.
        kit.set_buttons(button::left);
        for (int pass = 0; pass < 20; ++pass) EXPECT_EQ(program.run_pass(), PassEnd::go_on);
        kit.set_buttons(0);
        EXPECT_TRUE(kit.messages().empty());

        // Read after the start and the play, so it already holds what they wrote, such as a fresh
        // depth; the comparison with it then shows what the save alone changed.
        const std::string before = folder.read("kelvara.ini");
        // 5 and -2 are the ends of the ranges checked above; the tick is an arbitrary number that
        // is easy to recognise when read back.
        g.atari_frequency = 5;
        g.hit_probability = -2;
        g.batelost_flag = 0;
        g.indicator_flag = 0;
        g.time_mode = 200004;
        g.auto_cycle_tick = 1234;
        save_settings(kit, g);
        const std::string after = folder.read("kelvara.ini");
        const std::string file = folder.file("kelvara.ini");
        // Reads through the game's own reader, with an empty default, so a key that the save left
        // out or that the garbage hides fails the comparison.
        EXPECT_EQ(read_profile_string(file, "AtariFrequency", "atari_frequency", ""), "5");
        EXPECT_EQ(read_profile_string(file, "HitProbability", "hit_probability", ""), "-2");
        EXPECT_EQ(read_profile_string(file, "Option", "batelost_flag", ""), "0");
        EXPECT_EQ(read_profile_string(file, "Option", "indicator_flag", ""), "0");
        EXPECT_EQ(read_profile_string(file, "FishingPoint", "background", ""), g.background_name);
        EXPECT_EQ(read_profile_string(file, "FishingPoint", "background_effect", ""), "200004");
        EXPECT_EQ(read_profile_string(file, "FishingPoint", "background_time", ""), "1234");
        // No depth is excused here, because the save is given no reason to replace one.
        EXPECT_TRUE(lines_kept(before, after));
        // Compares with the file as first written, across start, play and save. Where it gave a
        // usable depth, the sea.jpg line must survive as well; otherwise a line such as
        // "sea.jpg=-15.5" may give way to the fresh depth.
        EXPECT_TRUE(lines_kept(c.ini, after, c.depth ? "" : "sea.jpg"));
    }
}

}  // namespace
}  // namespace kelvara
