// Keeping a catch: one whole six-line record appended to the log beside the program, placed at
// random in the cooler once.

#include "records/catch_log.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <numbers>
#include <string>

#include "app/menu_commands.h"
#include "app/program.h"
#include "support/recording_kit.h"
#include "support/temp_folder.h"

namespace kelvara {
namespace {

using testing::RecordingKit;
using testing::TempFolder;

class CatchLogTest : public ::testing::Test {
protected:
    TempFolder folder;
    RecordingKit kit{folder.path()};
    Program program{kit};

    void SetUp() override { ASSERT_EQ(program.start(), 0); }
    void show_catch(SpeciesCode species, int size) {
        program.globals.catch_screen_open = 1;
        program.globals.hooked_species = species;
        program.globals.catch_size = size;
    }
    std::string log() const { return folder.read("data.kvr"); }
};

TEST_F(CatchLogTest, SpaceKeepsTheCatchAsOneRecord) {
    show_catch(50001, 23);
    // x, y and angle until it fits (a 23 cm rockfish turned a quarter reaches 234 pixels left), then
    // the mirror draw.
    kit.script_draws({{560, 300}, {243, 40}, {628, 157}, {1, 0}});
    kit.set_key(key::space, true);
    program.run_pass();
    EXPECT_EQ(log(), "50001\n23\n300\n40\n1.57\n0\n");
    EXPECT_TRUE(kit.all_draws_used());
}

TEST_F(CatchLogTest, ADrawThatDoesNotFitIsDrawnAgain) {
    show_catch(50001, 23);
    kit.script_draws({{560, 10}, {243, 40}, {628, 157}, {560, 300}, {243, 40}, {628, 157}, {1, 1}});
    keep_catch_and_close(kit, program.globals);
    EXPECT_EQ(log(), "50001\n23\n300\n40\n1.57\n1\n");
    EXPECT_TRUE(kit.all_draws_used());
}

TEST_F(CatchLogTest, RecordsFollowOneAnother) {
    for (const auto& [species, size] : {std::pair{50011, 10}, std::pair{50021, 8}}) {
        show_catch(species, size);
        kit.script_draws({{560, 280}, {243, 100}, {628, 0}, {1, 0}});
        keep_catch_and_close(kit, program.globals);
    }
    EXPECT_EQ(log(), "50011\n10\n280\n100\n0.00\n0\n50021\n8\n280\n100\n0.00\n0\n");
}

TEST_F(CatchLogTest, EscapeOnTheCatchScreenRecordsBeforeTheEnd) {
    TempFolder other;
    RecordingKit ending_kit(other.path());
    Program ending(ending_kit);
    ending.globals.catch_screen_open = 1;
    ending.globals.hooked_species = 50004;
    ending.globals.catch_size = 55;
    ending_kit.set_key(key::escape, true);
    EXPECT_EQ(ending.run(), 0);
    EXPECT_EQ(other.read("data.kvr").substr(0, 9), "50004\n55\n");
    EXPECT_TRUE(ending_kit.ended());
}

TEST_F(CatchLogTest, JunkIsNeverRecordedButTheScreenCloses) {
    for (const SpeciesCode junk : {60001, 60002, 60003}) {
        show_catch(junk, 20);
        kit.script_draws({});
        kit.set_key(key::space, true);
        program.run_pass();
        EXPECT_EQ(program.globals.catch_screen_open, 0);
    }
    EXPECT_FALSE(std::filesystem::exists(folder.file("data.kvr")));
}

TEST_F(CatchLogTest, AnUnwritableLogIsReportedAndTheGameGoesOn) {
    std::filesystem::create_directory(folder.file("data.kvr"));  // a folder where the log should be
    show_catch(50001, 23);
    keep_catch_and_close(kit, program.globals);
    ASSERT_EQ(kit.messages().size(), 1u);
    EXPECT_EQ(kit.messages()[0].text, "釣果データファイル\"data.kvr\"を作成またはオープンできませんでした。");
    EXPECT_EQ(kit.messages()[0].caption, "Kelvara");
    EXPECT_EQ(kit.messages()[0].buttons, MessageButtons::ok);
    EXPECT_EQ(program.globals.catch_screen_open, 0);
    EXPECT_EQ(program.globals.hooked_species, -1);
}

// The log is read by older versions and the other machines: the angle is written with two decimals,
// correctly rounded from the double, in any locale, byte for byte as it always was.
TEST(CatchRecordFormat, AnglesAreWrittenWithTwoDecimals) {
    struct Case {
        double angle;
        const char* line;
    };
    const Case cases[] = {
        {quarter_turn, "1.57"},
        {three_quarter_turn, "4.71"},
        {0.0, "0.00"},
        {157 / 100.0, "1.57"},
        {628 / 100.0, "6.28"},
        {1 / 100.0, "0.01"},
        {0.125, "0.12"},  // exactly halfway: to the even digit
        {0.005, "0.01"},  // a little above halfway as a double
        {2.675, "2.67"},  // a little below
        {-0.0, "-0.00"},
        {1e-7, "0.00"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(format_catch_record(50004, 55, {5, 200, c.angle, 1}),
                  std::string("50004\n55\n5\n200\n") + c.line + "\n1\n")
            << c.angle;
}

TEST(CoolerPlacement, SizeDecidesHowACatchMayLie) {
    RecordingKit kit;
    // 34 cm: any angle in hundredths.
    kit.script_draws({{560, 400}, {243, 20}, {628, 157}, {1, 1}});
    CoolerPlace place = place_in_cooler(kit, 50001, 34);
    EXPECT_DOUBLE_EQ(place.angle, 1.57);
    EXPECT_EQ(place.mirrored, 1);
    // 35 and 54 cm: only the two horizontal angles.
    for (const int size : {35, 54}) {
        kit.script_draws({{560, 555}, {243, 0}, {1, 0}, {1, 0}});
        place = place_in_cooler(kit, 50004, size);
        EXPECT_EQ(place.angle, quarter_turn) << size;
        EXPECT_EQ(place.box_x, 555);
    }
    // 55 cm and longer: along the bottom from x = 5, no fit test, never mirrored.
    kit.script_draws({{243 - 193, 7}});
    place = place_in_cooler(kit, 50004, 55);
    EXPECT_EQ(place.box_x, 5);
    EXPECT_EQ(place.box_y, 193 + 7);
    EXPECT_EQ(place.angle, three_quarter_turn);
    EXPECT_EQ(place.mirrored, 0);
    EXPECT_TRUE(kit.all_draws_used());
}

TEST(CoolerPlacement, FitTestsTheThreeFarCorners) {
    struct Case {
        int w, len, x, y;
        double angle;
        bool fits;
    };
    const Case cases[] = {
        {100, 243, 0, 0, 0.0, true},                        // upright, the length reaching the bottom edge
        {100, 244, 0, 0, 0.0, false},
        {100, 200, 460, 0, 0.0, true},                      // the width reaching the right edge
        {100, 200, 461, 0, 0.0, false},
        {238, 458, 458, 0, std::numbers::pi / 2, true},     // the widest catch, lying left of its anchor
        {238, 458, 457, 0, std::numbers::pi / 2, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(fits_in_cooler(c.w, c.len, c.x, c.y, c.angle), c.fits)
            << c.w << "x" << c.len << " at " << c.x << "," << c.y << " angle " << c.angle;
}

}  // namespace
}  // namespace kelvara
