// Changing the fishing spot: the list of pictures, the choice, and the depth each spot keeps.

#include "app/spot_dialog.h"

#include <gtest/gtest.h>

#include "app/program.h"
#include "app/resources.h"
#include "platform/profile_file.h"
#include "support/recording_kit.h"
#include "support/temp_folder.h"

namespace kelvara {
namespace {

using testing::RecordingKit;
using testing::TempFolder;

// Drives the dialog through menu commands and button presses, with scripted random draws so that
// each new depth is known beforehand. The tests then compare the globals, the pictures loaded and
// the depths in the settings file.
class SpotDialog : public ::testing::Test {
protected:
    TempFolder folder;
    std::unique_ptr<RecordingKit> kit;
    std::unique_ptr<Program> program;

    void SetUp() override {
        folder.write("kelvara.ini", "[Suishin]\nsea.jpg=4.5\nport.png=12.0\n");
        // The last two names are there to be left out: the others can be spots, but one of these
        // holds an equals sign and the other a backslash.
        for (const char* name : {"sea.jpg", "port.png", "reef.bmp", "a=b.png", "back\\slash.png"})
            folder.write(std::string("background/") + name, "x");
        kit = std::make_unique<RecordingKit>(folder.path());
        program = std::make_unique<Program>(*kit);
        // In each pair the first number is the upper limit asked for and the second is the result.
        // A depth takes two draws, the whole part up to 15 and then the tenths up to 9. The script
        // has to be set before start(), which already makes these draws.
        kit->script_draws({{15, 1}, {9, 0}, {15, 3}, {9, 3}});  // the start-up spot's draws
        ASSERT_EQ(program->start(), 0);
    }
    // Choosing a command or pressing a button takes effect when the messages are pumped, so both
    // helpers do the two steps together.
    void open_dialog() {
        kit->choose_menu(command::change_spot);
        kit->pump_messages();
    }
    void press(int control) {
        kit->press_dialog_button(control);
        kit->pump_messages();
    }
    std::string depth_of(std::string_view spot) const {
        return read_profile_string(folder.file("kelvara.ini"), "Suishin", spot, "<none>");
    }
};

// The draws are made even though a depth is already stored, so a test has to script them for known
// spots as well as for new ones.
TEST_F(SpotDialog, StartUpKeepsTheSpotsDepthAndStillDraws) {
    EXPECT_EQ(program->globals.water_depth, 4.5);
    EXPECT_TRUE(kit->all_draws_used());  // 1.0 was drawn again, then 3.3, and the stored 4.5 kept
    EXPECT_EQ(depth_of("sea.jpg"), "4.5");
}

TEST_F(SpotDialog, ListShowsThePicturesThatCanBeSpots) {
    open_dialog();
    EXPECT_TRUE(kit->spot_dialog_shown());
    // The list is in name order, and the tests below depend on that when they select a row by its
    // number.
    EXPECT_EQ(kit->spot_list(), (std::vector<std::string>{"port.png", "reef.bmp", "sea.jpg"}));
}

TEST_F(SpotDialog, ApplyWithoutASelectionKeepsTheDialogOpen) {
    open_dialog();
    // With no row selected no spot changes, so no depth should be drawn and the script is left
    // empty.
    kit->script_draws({});
    press(dialog_apply);
    EXPECT_TRUE(kit->spot_dialog_shown());
    EXPECT_EQ(program->globals.background_name, "sea.jpg");
    EXPECT_EQ(program->globals.spot_changed, 0);
}

TEST_F(SpotDialog, CancelHidesTheDialog) {
    open_dialog();
    press(dialog_cancel);
    EXPECT_FALSE(kit->spot_dialog_shown());
}

TEST_F(SpotDialog, ANewSpotGetsARandomDepthOnceAndKeepsIt) {
    open_dialog();
    kit->select_spot_row(1);  // reef.bmp, never fished
    kit->script_draws({{15, 7}, {9, 3}});
    // The handle is kept before Apply, which replaces it in the globals. The old picture has to be
    // deleted on a change, or each new spot would leave one more loaded.
    const ImageHandle old_picture = program->globals.background_image;
    press(dialog_apply);
    GameGlobals& g = program->globals;
    EXPECT_FALSE(kit->spot_dialog_shown());
    EXPECT_EQ(g.background_name, "reef.bmp");
    EXPECT_EQ(g.background_image, kit->handle_of("background\\reef.bmp"));
    EXPECT_EQ(kit->calls_named("delete_image").back().image, old_picture);
    EXPECT_EQ(g.spot_changed, 1);
    EXPECT_EQ(g.water_depth, 7.3);
    EXPECT_EQ(depth_of("reef.bmp"), "7.3");
    // Chosen again: the same draws are made, the stored depth stays.
    open_dialog();
    kit->select_spot_row(1);
    // These draws would give 12.9. Finding 7.3 afterwards shows that the stored depth wins over a
    // fresh one.
    kit->script_draws({{15, 12}, {9, 9}});
    press(dialog_apply);
    EXPECT_EQ(g.water_depth, 7.3);
    EXPECT_TRUE(kit->all_draws_used());
}

TEST_F(SpotDialog, DepthsAreTwoToFifteenPointNine) {
    // Draws below 2.0 are drawn again; every stored depth has one decimal.
    struct Case {
        std::vector<testing::ScriptedDraw> draws;
        const char* depth;
    };
    // The first two rows are the ends of the range. In the third, 0.9 and 1.9 are both too low, so
    // it takes six draws to reach 2.1. Both numbers are drawn again after a low result, not just
    // the whole part.
    const Case cases[] = {
        {{{15, 2}, {9, 0}}, "2.0"},
        {{{15, 15}, {9, 9}}, "15.9"},
        {{{15, 0}, {9, 9}, {15, 1}, {9, 9}, {15, 2}, {9, 1}}, "2.1"},
    };
    int spot = 0;
    for (const auto& c : cases) {
        GameGlobals& g = program->globals;
        // Each case gets a name of its own, since a depth stored by the case before would hide the
        // fresh draw.
        g.background_name = "new" + std::to_string(spot++) + ".png";
        kit->script_draws(c.draws);
        assign_water_depth(*kit, g);
        EXPECT_EQ(depth_of(g.background_name), c.depth);
        EXPECT_TRUE(kit->all_draws_used());
    }
}

TEST_F(SpotDialog, ASpotWhoseNameTheFileCannotHoldAsItStandsKeepsItsDepth) {
    // Such a name's line would read as a section or a comment, or as another spot's quoted key.
    struct Case {
        const char* spot;
        const char* key;
    };
    // A name that begins with a bracket, a semicolon or a quote, or with blanks before a bracket,
    // is stored inside an added pair of quotes. A name that already has quotes gets a second pair,
    // which keeps its key apart from that of the same name without them. A bracket further in does
    // no harm, so a[1].png stays as it is.
    const Case cases[] = {
        {"[1].png", "\"[1].png\""},
        {";old.jpg", "\";old.jpg\""},
        {"  [Suishin]t night.jpg", "\"  [Suishin]t night.jpg\""},
        {"\"[1].png\"", "\"\"[1].png\"\""},
        {"a[1].png", "a[1].png"},
    };
    GameGlobals& g = program->globals;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.spot);
        g.background_name = c.spot;
        kit->script_draws({{15, 11}, {9, 9}});
        assign_water_depth(*kit, g);
        EXPECT_EQ(g.water_depth, 11.9);
        EXPECT_EQ(depth_of(c.key), "11.9");
        // Chosen again, and after a restart: the depth drawn the first time stays.
        kit->script_draws({{15, 2}, {9, 2}});
        assign_water_depth(*kit, g);
        EXPECT_EQ(g.water_depth, 11.9);
        // A second kit on the same folder stands for a restart: it shares the settings file with
        // the first one but has its own script.
        RecordingKit next(folder.path());
        next.script_draws({{15, 3}, {9, 3}});
        assign_water_depth(next, g);
        EXPECT_EQ(g.water_depth, 11.9);
    }
    // "[1].png" and "\"[1].png\"" are two spots with a depth each.
    g.background_name = "[1].png";
    kit->script_draws({{15, 4}, {9, 4}});
    assign_water_depth(*kit, g);
    EXPECT_EQ(g.water_depth, 11.9);
}

TEST_F(SpotDialog, AStoredDepthNoDrawGivesCountsAsMissing) {
    struct Case {
        const char* stored;
        double depth;  // what the spot gets; 9.4 is the fresh draw
    };
    // A stored depth counts only from 2.0 to 15.9, the range the draws can give. The values 1.9
    // and 16 lie just outside it, and text, an empty value, nan and inf are refused in the same
    // way.
    const Case cases[] = {
        {"2.0", 2.0},  {"15.9", 15.9}, {"7.3", 7.3},   {"1.9", 9.4},  {"0.5", 9.4}, {"16", 9.4},
        {"-15.5", 9.4}, {"1e20", 9.4}, {"abc", 9.4},  {"", 9.4},     {"nan", 9.4}, {"inf", 9.4},
    };
    GameGlobals& g = program->globals;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        // The whole file is written again for each case, which also removes the depth that the
        // case before had stored.
        folder.write("kelvara.ini", std::string("[Suishin]\nodd.png=") + c.stored + "\n");
        g.background_name = "odd.png";
        kit->script_draws({{15, 9}, {9, 4}});
        assign_water_depth(*kit, g);
        EXPECT_DOUBLE_EQ(g.water_depth, c.depth);
        // The fresh depth is stored in the bad one's place, and kept from then on.
        kit->script_draws({{15, 3}, {9, 3}});
        // The script now offers 3.3, a valid depth, so a fresh depth that had not been stored
        // would show up here as 3.3 in place of 9.4.
        assign_water_depth(*kit, g);
        EXPECT_DOUBLE_EQ(g.water_depth, c.depth);
    }
}

TEST_F(SpotDialog, ADepthKeptUnderAQuotedNameAsItStandsIsStillFound) {
    // Before names beginning with a quote were kept in quotes of their own.
    folder.write("kelvara.ini", "[Suishin]\n\"old\".png=6.6\n");
    GameGlobals& g = program->globals;
    // Today's key for this name would have an added pair of quotes and is not in the file. The
    // depth is found because the name as it stands is looked up too; otherwise the draws would
    // give 9.9.
    g.background_name = "\"old\".png";
    kit->script_draws({{15, 9}, {9, 9}});
    assign_water_depth(*kit, g);
    EXPECT_EQ(g.water_depth, 6.6);
    kit->script_draws({{15, 9}, {9, 9}});
    // The second call checks that the first one left the depth where it can be found again.
    assign_water_depth(*kit, g);
    EXPECT_EQ(g.water_depth, 6.6);
}

// A name has to work both as a file in the background folder and as a key in the settings file.
// Slashes and dot names could lead out of the folder, an equals sign would end the key early, and
// a line break would end the line. Blanks and Japanese text are fine, and 127 is the greatest
// length accepted.
TEST_F(SpotDialog, OnlyPlainFileNamesAreSpots) {
    const std::pair<std::string, bool> names[] = {
        {"sea.jpg", true},       {"港 の 朝.png", true},   {"", false},          {".", false},
        {"..", false},           {"../x.png", false},     {"/etc/passwd", false}, {"a\\b.png", false},
        {"a=b.png", false},      {"line\nbreak", false},  {std::string(127, 'x'), true},
        {std::string(128, 'x'), false},
    };
    for (const auto& [name, plain] : names) EXPECT_EQ(is_plain_file_name(name), plain) << name;
}

TEST(SpotNote, NamesThePlayersFolderOnAReadOnlyInstall) {
    const std::string note(spot_dialog_resource().note_text);
    // The last two fields matter here: the player's own background folder, and the flag for a
    // read-only install. With the flag set, the note has to give that folder's full path in
    // quotes.
    const GameFolders installed{"/usr/share/games/kelvara", "", "", "/home/p/.local/share/kelvara/background", true};
    EXPECT_NE(note_naming_spot_folder(note, installed).find("\"/home/p/.local/share/kelvara/background\"フォルダに"),
              std::string::npos);
    // With the flag off and no separate player folder, the note must come back unchanged.
    const GameFolders portable{"/games/kelvara", "/games/kelvara/kelvara.ini", "/games/kelvara/data.kvr", "", false};
    EXPECT_EQ(note_naming_spot_folder(note, portable), note);
}

}  // namespace
}  // namespace kelvara
