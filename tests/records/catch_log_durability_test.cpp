// Keeping a catch never damages the catches already kept: a record cut short by an older crash is
// dropped before the new one goes in; a journal or a cooler that cannot be written costs the other
// nothing. (A write the disk cannot take: linux/catch_log_full_disk_test.cpp.)

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "records/catch_log.h"
#include "records/journal.h"
#include "support/recording_kit.h"
#include "support/temp_folder.h"

namespace kelvara {
namespace {

using testing::RecordingKit;
using testing::TempFolder;

const std::string rockfish = "50001\n23\n120\n40\n1.57\n0\n";
// What the draws below place: a 10 cm cardinalfish at (280, 100), angle 0, not mirrored.
const std::string cardinalfish = "50011\n10\n280\n100\n0.00\n0\n";

void keep_cardinalfish(RecordingKit& kit) {
    GameGlobals g;
    g.hooked_species = 50011;
    g.catch_size = 10;
    kit.script_draws({{560, 280}, {243, 100}, {628, 0}, {1, 0}});
    write_catch_record(kit, g);
}

TEST(CatchLogDurability, ANewRecordNeverFollowsATornOne) {
    struct Case {
        const char* what;
        std::string before, after;
    };
    const Case cases[] = {
        {"a whole log grows by one record", rockfish, rockfish + cardinalfish},
        {"a torn last record is dropped", rockfish + "50004\n55\n5\n", rockfish + cardinalfish},
        {"a torn record that is all there is", "50004\n5", cardinalfish},
        {"a last line without its line break gets one", rockfish.substr(0, rockfish.size() - 1),
         rockfish + cardinalfish},
        {"a Windows log keeps its lines", "50001\r\n23\r\n120\r\n40\r\n1.57\r\n0\r\n50004\r\n",
         "50001\r\n23\r\n120\r\n40\r\n1.57\r\n0\r\n" + cardinalfish},
    };
    for (const Case& c : cases) {
        TempFolder folder;
        folder.write("data.kvr", c.before);
        RecordingKit kit(folder.path());
        keep_cardinalfish(kit);
        EXPECT_EQ(folder.read("data.kvr"), c.after) << c.what;
        EXPECT_TRUE(kit.messages().empty()) << c.what;
        EXPECT_TRUE(kit.all_draws_used()) << c.what;
    }
}

TEST(CatchLogDurability, ALogThatCannotBeOpenedCostsNoDraws) {
    TempFolder folder;
    std::filesystem::create_directory(folder.file("data.kvr"));
    RecordingKit kit(folder.path());
    GameGlobals g;
    g.hooked_species = 50011;
    g.catch_size = 10;
    kit.script_draws({});
    write_catch_record(kit, g);
    EXPECT_EQ(kit.draws_made(), 0);
    EXPECT_EQ(kit.messages().size(), 1u);
}

// The catch screen keeps its catch in the journal and then in the cooler: when either file cannot be
// opened (a folder in its place) the other still gets its record whole, the cooler's place drawn as
// ever, and the player is told, but never that the catch is in the cooler when it is not (junk never
// is).
TEST(CatchLogDurability, AJournalOrCoolerThatCannotBeWrittenCostsTheOtherNothing) {
    constexpr std::string_view cooler_failed = "釣果データファイル\"data.kvr\"を作成またはオープンできませんでした。";
    constexpr std::string_view in_the_cooler = "クーラーには入れてあります";
    const LocalDateTime now{2027, 1, 5, 13, 4, 22};
    struct Case {
        const char* what;
        bool journal_blocked, cooler_blocked;
        SpeciesCode caught;
    };
    const Case cases[] = {
        {"nothing blocked", false, false, 50011},
        {"the journal blocked", true, false, 50011},
        {"the cooler blocked", false, true, 50011},
        {"both blocked", true, true, 50011},
        {"junk, the journal blocked", true, false, 60002},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempFolder folder;
        JournalEntry earlier;
        earlier.catch_code = 50001;
        earlier.size_cm = 23;
        const std::string journal_before = format_journal_record(earlier);
        if (c.journal_blocked)
            std::filesystem::create_directory(folder.file("journal.txt"));
        else
            folder.write("journal.txt", journal_before);
        if (c.cooler_blocked)
            std::filesystem::create_directory(folder.file("data.kvr"));
        else
            folder.write("data.kvr", rockfish);
        RecordingKit kit(folder.path());
        kit.set_date_time(now);
        GameGlobals g;
        g.hooked_species = c.caught;
        g.catch_size = 10;
        g.background_name = "sea.jpg";
        const bool kept_in_cooler = !c.cooler_blocked && !is_junk(c.caught);
        if (kept_in_cooler)
            kit.script_draws({{560, 280}, {243, 100}, {628, 0}, {1, 0}});
        else
            kit.script_draws({});
        record_catch(kit, g);

        if (!c.journal_blocked) {
            EXPECT_EQ(folder.read("journal.txt"),
                      journal_before + format_journal_record(journal_entry_of_catch(g, now)));
        }
        if (!c.cooler_blocked) {
            EXPECT_EQ(folder.read("data.kvr"), kept_in_cooler ? rockfish + cardinalfish : rockfish);
        }
        EXPECT_TRUE(kit.all_draws_used());
        // One message says what failed: the cooler's, when the catch is in neither file.
        ASSERT_EQ(kit.messages().size(), c.journal_blocked || c.cooler_blocked ? 1u : 0u);
        if (kit.messages().empty()) continue;
        const std::string& told = kit.messages()[0].text;
        if (c.cooler_blocked) {
            EXPECT_EQ(told, cooler_failed);
        } else {
            EXPECT_NE(told.find("journal.txt"), std::string::npos) << told;
            EXPECT_EQ(told.find(in_the_cooler) != std::string::npos, kept_in_cooler)
                << "the player is told \"" << told << "\" of a catch "
                << (kept_in_cooler ? "that is in the cooler" : "that is not in the cooler");
        }
    }
}

}  // namespace
}  // namespace kelvara
