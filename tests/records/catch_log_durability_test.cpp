// Keeping a catch never damages the catches already kept: a record cut short by an older crash is
// dropped before the new one goes in. (A write the disk cannot take: linux/catch_log_full_disk_test.cpp.)

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "records/catch_log.h"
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

}  // namespace
}  // namespace kelvara
