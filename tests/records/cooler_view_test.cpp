// The cooler view: every logged catch drawn where it was placed, then the counts per species in two
// columns, the total and the biggest catch, each text in its own face, size and weight.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <tuple>
#include <vector>

#include "game/fishing_game.h"
#include "records/catch_log.h"
#include "records/catch_screen.h"
#include "support/recording_kit.h"
#include "support/temp_folder.h"

namespace kelvara {
namespace {

using testing::DrawCall;
using testing::RecordingKit;
using testing::TempFolder;

// Runs the cooler view through a kit that records the calls made on it, then compares those calls
// with what the log should give. A test writes data.kvr, clears the recorded calls and runs one
// frame. In that frame view.update reads the log and may close the view, and draw_cooler_view runs
// only if the view is still open. The same view object serves a whole test, so later frames build
// on what earlier ones drew. This helper gives a six-line record with place, angle and mirror all
// 0, for tests where only species and size matter.
std::string record(SpeciesCode species, int size_cm) {
    return std::to_string(species) + "\n" + std::to_string(size_cm) + "\n0\n0\n0.00\n0\n";
}

// One drawn text with its place. The defaulted comparison takes in x, y and the words, so a list
// of these checks the layout and the drawing order together.
struct Text {
    int x, y;
    std::string text;
    bool operator==(const Text&) const = default;
};
// googletest finds this by its argument type and uses it to show a Text in a failure instead of
// its raw bytes.
void PrintTo(const Text& t, std::ostream* os) {
    *os << "(" << t.x << ", " << t.y << ") " << t.text;
}

class CoolerViewTest : public ::testing::Test {
  protected:
    TempFolder folder;
    // Members are initialised in the order declared: the folder must exist before the kit takes
    // its path, and g before game takes hold of it.
    RecordingKit kit{folder.path()};
    GameGlobals g;
    FishingGame game{g};
    CoolerView view;

    void SetUp() override {
        // Sizes and the refusal are set before game.load, which loads the pictures. The heights
        // 550 and 750 come back as the divisors of the drawing scales below, and res\bera.png is
        // refused so that 50017 has no picture to draw.
        kit.set_picture_size("res\\mebaru.png", 266, 550);
        kit.set_picture_size("res\\kurodai.png", 259, 750);
        kit.refuse_picture("res\\bera.png");
        game.load(kit);
        g.cooler_view_open = 1;
    }
    void show(const std::string& log) {
        folder.write("data.kvr", log);
        // Drops what loading and earlier frames recorded, so that the calls looked at belong to
        // this one frame.
        kit.clear_log();
        frame();
    }
    // One frame of the view: the log read, then the view drawn while it stays open.
    void frame() {
        view.update(kit, g);
        // update may have set cooler_view_open to 0. Drawing without this test would show a view
        // that has just been closed.
        if (g.cooler_view_open == 1) draw_cooler_view(kit, game, view);
    }
    std::vector<Text> texts() const {
        std::vector<Text> shown;
        for (const DrawCall& call : kit.calls_named("draw_text")) {
            EXPECT_EQ(call.args[2], rgb(255, 255, 255)) << call.text;
            // The kit keeps arguments as doubles; the first two are the position and the third the
            // colour, checked above as white for each text.
            shown.push_back({static_cast<int>(call.args[0]), static_cast<int>(call.args[1]), call.text});
        }
        return shown;
    }
};

// The heading line is the same in each case but for the total. A full column runs from y = 450 in
// steps of 20, so its ninth line stands at 450 + 8 × 20 = 610 and the next line goes to x = 250.
TEST_F(CoolerViewTest, CountsTotalAndBiggestCatch) {
    struct Case {
        const char* what;
        std::string log;
        int total;
        std::vector<Text> after_headings;
    };
    // Nine different species, one line each. Only 50006 is 40 cm and the others 10 cm, so the
    // biggest catch is neither the first nor the last record.
    const std::string first_column = record(50001, 10) + record(50002, 10) + record(50004, 10) +
                                     record(50005, 10) + record(50006, 40) + record(50007, 10) +
                                     record(50008, 10) + record(50009, 10) + record(50011, 10);
    const Case cases[] = {
        {"nine lines fill the first column; the tenth starts the second at (250, 450)",
         first_column + record(50014, 10) + record(50016, 10),
         11,
         {{500, 450, "マダイ　40cm"},
          {50, 450, "メバル　1"},
          {50, 470, "カサゴ　1"},
          {50, 490, "クロダイ　1"},
          {50, 510, "キチヌ　1"},
          {50, 530, "マダイ　1"},
          {50, 550, "マアジ　1"},
          {50, 570, "メジナ　1"},
          {50, 590, "マゴチ　1"},
          {50, 610, "ネンブツダイ　1"},
          {250, 450, "キス　1"},
          {250, 470, "フグ　1"}}},
        {"50002 and 50003 add up on one line",
         record(50002, 20) + record(50003, 31) + record(50002, 12),
         3,
         {{500, 450, "カサゴ　31cm"}, {50, 450, "カサゴ　3"}}},
        {"a tie keeps the catch written first",
         record(50001, 30) + record(50004, 30),
         2,
         {{500, 450, "メバル　30cm"}, {50, 450, "メバル　1"}, {50, 470, "クロダイ　1"}}},
        {"an empty log", "", 0, {}},
        {"sizes of 0 name no biggest catch", record(50021, 0), 1, {{50, 450, "サザエ　1"}}},
        {"an unknown code is no count line but can be the biggest, nameless",
         record(50017, 20) + record(70000, 99),
         1,
         {{500, 450, "　99cm"}, {50, 450, "ベラ　1"}}},
    };
    for (const Case& c : cases) {
        show(c.log);
        // The three headings are drawn first, then the biggest catch if there is one, then the
        // counts. The whole list is compared, so a change of order fails as well as a change of
        // words.
        std::vector<Text> expected = {
            {50, 410, "[釣果]"}, {200, 410, "計　" + std::to_string(c.total) + "尾"}, {500, 410, "[大物賞]"}};
        expected.insert(expected.end(), c.after_headings.begin(), c.after_headings.end());
        EXPECT_EQ(texts(), expected) << c.what;
        EXPECT_EQ(g.cooler_view_open, 1) << c.what;
    }
}

TEST_F(CoolerViewTest, EveryTextSetsItsFontFirst) {
    show(record(50001, 23));
    std::vector<std::string> fonts;
    // Folds the calls into one string for each font chosen. A name starts a new string; size,
    // thickness and text are added to the last one. A text drawn without naming its font first
    // would land on the string before it and the comparison would fail.
    for (const DrawCall& call : kit.calls()) {
        if (call.op == "set_font_type")
            fonts.push_back("type " + std::to_string(static_cast<int>(call.args[0])));
        if (call.op == "set_font_name") fonts.push_back(call.text);
        if (call.op == "set_font_size" || call.op == "set_font_thickness")
            fonts.back() += " " + std::to_string(static_cast<int>(call.args[0]));
        if (call.op == "draw_text") fonts.back() += " " + call.text;
    }
    EXPECT_EQ(fonts, (std::vector<std::string>{"type 2", "ＭＳ ゴシック 25 9 [釣果]",
                                               "ＭＳ ゴシック 25 9 計　1尾", "ＭＳ ゴシック 25 9 [大物賞]",
                                               "ＭＳ 明朝 25 9 メバル　23cm", "ＭＳ 明朝 20 9 メバル　1"}));
}

TEST_F(CoolerViewTest, CatchesLieWherePlacedInTheOrderWritten) {
    show(
        "50001\n23\n120\n40\n1.57\n0\n"   // lying at a free angle
        "50010\n30\n0\n0\n0.00\n0\n"      // never caught: no picture
        "50017\n20\n0\n0\n0.00\n0\n"      // its picture failed to load
        "50004\n55\n5\n200\n4.71\n1\n");  // the longest, along the bottom, mirrored
    // Four records but only two rotated draws: the code never caught and the picture that failed
    // to load are passed over without stopping the records after them.
    std::vector<std::string> pictures;
    for (const DrawCall& call : kit.calls())
        if (call.op.starts_with("draw_image")) pictures.push_back(call.op);
    // The cooler and its catches go into the cooler's own picture, which is then shown whole.
    EXPECT_EQ(pictures, (std::vector<std::string>{"draw_image", "draw_image", "draw_image_rotated",
                                                  "draw_image_rotated", "draw_image", "draw_image", "draw_image"}));
    const auto images = kit.calls_named("draw_image");
    EXPECT_EQ(images[0].image, game.img_concrete_back);
    EXPECT_EQ(images[0].args, (std::vector<double>{0, 0, 0}));
    EXPECT_EQ(images[1].image, game.img_cooler);
    EXPECT_EQ(images[1].args, (std::vector<double>{0, 0, 1}));
    // The cooler's own picture is made during this first frame, after show cleared the calls, so
    // it is the first screen recorded.
    const ImageHandle cooler = kit.calls_named("make_screen").at(0).image;
    EXPECT_EQ(images[2].image, cooler);
    EXPECT_EQ(images[2].args, (std::vector<double>{0, 0, 0}));
    EXPECT_EQ(images[3].image, game.img_restart_method);
    EXPECT_EQ(images[3].args, (std::vector<double>{625, 650, 0}));
    EXPECT_EQ(images[4].image, game.img_book_method);  // the card that opens the fish book
    EXPECT_EQ(images[4].args, (std::vector<double>{625, 580, 1}));
    const auto catches = kit.calls_named("draw_image_rotated");
    EXPECT_EQ(catches[0].image, game.img_catch_mebaru);
    // The logged place 120, 40 is drawn at 240, 100, which is 120 further right and 60 further
    // down. 23 cm is 234 pixels long, so a picture 550 high is scaled by 234 / 550. The last
    // argument is the mirror flag.
    EXPECT_EQ(catches[0].args, (std::vector<double>{240, 100, 0, 0, 234.0 / 550, 1.57, 1, 0}));
    EXPECT_EQ(catches[1].image, game.img_catch_kurodai);
    // The same shift takes 5, 200 to 125, 260, and 55 cm becomes 560 pixels of a picture 750 high.
    EXPECT_EQ(catches[1].args, (std::vector<double>{125, 260, 0, 0, 560.0 / 750, 4.71, 1, 1}));
}

TEST_F(CoolerViewTest, CatchesAreDrawnIntoTheCoolerOnlyWhenTheLogChanges) {
    struct Frame {
        std::string log;
        int catches_drawn;  // into the cooler's picture this frame
        bool afresh;        // the cooler itself drawn again
    };
    const std::string a = "50001\n23\n120\n40\n1.57\n0\n", b = "50004\n40\n300\n30\n1.57\n1\n";
    // The frames depend on their order, since each is compared with the log before it. The third
    // log begins with the second and only adds a record, so one catch is drawn; the fourth does
    // not begin with the third, so both its catches are drawn again.
    const Frame frames[] = {
        {a + b, 2, true},   // the first frame draws everything
        {a + b, 0, false},  // unchanged: shown as it is
        {a + b + a, 1, false},  // a new catch is laid on top
        {b + a, 2, true},   // anything else: the cooler drawn afresh
        {"", 0, true},      // emptied
    };
    for (const auto& f : frames) {
        show(f.log);
        EXPECT_EQ(static_cast<int>(kit.calls_named("draw_image_rotated").size()), f.catches_drawn) << f.log;
        bool concrete = false;
        // The concrete goes into the picture only when the cooler is drawn from nothing, so seeing
        // it this frame tells a fresh drawing from an added catch.
        for (const DrawCall& call : kit.calls_named("draw_image")) concrete |= call.image == game.img_concrete_back;
        EXPECT_EQ(concrete, f.afresh) << f.log;
        // Whatever was drawn into the cooler's picture, the last target set must be the back
        // buffer, or the texts and cards would go into that picture.
        EXPECT_EQ(kit.calls_named("set_draw_target").back().image, back_buffer);
        // A record is six lines, so line breaks divided by 6 give the total: a + b has 12, which
        // makes 2. The total is the second text drawn.
        EXPECT_EQ(texts().at(1).text, "計　" + std::to_string(std::count(f.log.begin(), f.log.end(), '\n') / 6) + "尾");
    }
}

TEST_F(CoolerViewTest, AMissingLogShowsAnEmptyCoolerAndLeavesAnEmptyFile) {
    // Calls frame directly, since show would write the file. The five plain draws are the
    // concrete, the cooler, the finished picture and the two cards.
    frame();
    EXPECT_EQ(g.cooler_view_open, 1);
    EXPECT_EQ(kit.calls_named("draw_image").size(), 5u);
    EXPECT_TRUE(kit.calls_named("draw_image_rotated").empty());
    EXPECT_EQ(texts().at(1).text, "計　0尾");
    EXPECT_EQ(std::filesystem::file_size(folder.file("data.kvr")), 0u);
}

TEST_F(CoolerViewTest, ALogThatCannotBeCreatedClosesTheViewDrawingNothing) {
    // A folder of that name keeps the file from being created. The calls are cleared afterwards
    // because loading the game recorded some, and the test wants none from the frame.
    std::filesystem::create_directory(folder.file("data.kvr"));
    kit.clear_log();
    frame();
    EXPECT_EQ(g.cooler_view_open, 0);
    EXPECT_TRUE(kit.calls().empty());
    ASSERT_EQ(kit.messages().size(), 1u);
    EXPECT_EQ(kit.messages()[0].text, "釣果データファイル\"data.kvr\"を作成できませんでした。");
}

}  // namespace
}  // namespace kelvara
