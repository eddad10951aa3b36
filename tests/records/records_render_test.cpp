// The catch screen and the cooler view drawn for real with the painted pictures and the Japanese
// faces. Set KELVARA_FRAMES to a folder to keep the frames as PNG files for a look.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "game/catalogue.h"
#include "game/fishing_game.h"
#include "platform/language.h"
#include "platform/headless_kit.h"
#include "support/checked_kit.h"
#include "support/frames.h"
#include "records/catch_log.h"
#include "records/catch_screen.h"
#include "support/speaking.h"
#include "support/temp_folder.h"

namespace kelvara {
namespace {

using testing::pixel;

using testing::TempFolder;

bool whitish(Colour c) {
    return ((c >> 16) & 0xff) > 235 && ((c >> 8) & 0xff) > 235 && (c & 0xff) > 235;
}

int whitish_pixels(HeadlessKit& kit, int x0, int y0, int x1, int y1) {
    int count = 0;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) count += whitish(pixel(kit, x, y));
    return count;
}

// A game folder of the test's own that shares the painted pictures, so the log is the test's.
class RecordsRenderTest : public ::testing::Test {
  protected:
    TempFolder folder;

    void SetUp() override {
        KELVARA_NEED_PICTURES();
        ASSERT_TRUE(testing::share_from_game_folder("res", folder.path()));
    }
    static void keep(HeadlessKit& kit, const std::string& name) { testing::keep_frame(kit, name); }
    // How many pixels of `kit` differ from `other` where `where(x, y)` holds.
    template <typename Where>
    static int differences(HeadlessKit& kit, HeadlessKit& other, Where where) {
        int count = 0;
        for (int y = 0; y < 750; ++y)
            for (int x = 0; x < 800; ++x) count += where(x, y) && pixel(kit, x, y) != pixel(other, x, y);
        return count;
    }
    static auto inside(int x0, int y0, int x1, int y1) {
        return [=](int x, int y) { return x >= x0 && x < x1 && y >= y0 && y < y1; };
    }
    struct Kept {
        SpeciesCode species;
        int size_cm;
    };
    // The cooler view drawn with exactly these catches in the log.
    static void draw_cooler(HeadlessKit& kit, const std::vector<Kept>& catches) {
        {
            std::ofstream log(catch_log_file(kit), std::ios::trunc);
            for (const Kept& c : catches)
                log << format_catch_record(c.species, c.size_cm, place_in_cooler(kit, c.species, c.size_cm));
        }
        GameGlobals g;
        FishingGame game(g);
        game.load(kit);
        g.cooler_view_open = 1;
        CoolerView cooler;
        cooler.update(kit, g);
        kit.clear_screen();
        draw_cooler_view(kit, game, cooler);
        EXPECT_EQ(g.cooler_view_open, 1);
    }
};

TEST_F(RecordsRenderTest, CatchScreenShowsTheCatchAcrossTheScreenAndLegibleTexts) {
    auto draw = [&](HeadlessKit& kit, bool with_catch) {
        GameGlobals g;
        FishingGame game(g);
        game.load(kit);
        if (!with_catch) game.img_catch_kurodai = no_image;
        g.hooked_species = 50004;
        g.catch_size = 42;
        g.bait = 10001;
        kit.clear_screen();
        draw_catch_screen(kit, game);
    };
    testing::CheckedKit kit(folder.path());
    draw(kit, true);
    keep(kit, "catch_screen");
    testing::CheckedKit bare(folder.path());
    draw(bare, false);

    // 42 cm is 630 pixels long, the picture's 259 pixels across becoming 217: the catch lies in
    // x 85..715, y 232..450 around (400, 341), and nowhere else.
    EXPECT_GT(differences(kit, bare, inside(85, 232, 715, 450)), 630 * 217 / 3);
    EXPECT_EQ(differences(kit, bare, [](int x, int y) { return !inside(83, 230, 717, 452)(x, y); }), 0);
    // The texts in white: the name, the length and the three tackle lines.
    EXPECT_GT(whitish_pixels(kit, 100, 580, 230, 615), 150) << "name";
    EXPECT_GT(whitish_pixels(kit, 330, 580, 450, 615), 150) << "length";
    for (const int y : {620, 640, 660}) EXPECT_GT(whitish_pixels(kit, 110, y, 330, y + 20), 60) << y;
}

TEST_F(RecordsRenderTest, CoolerViewShowsADozenCatchesInsideTheCooler) {
    const std::vector<Kept> catches = {{50001, 23}, {50002, 18}, {50003, 30}, {50004, 55},
                                       {50005, 45}, {50006, 38}, {50007, 22}, {50008, 27},
                                       {50009, 41}, {50011, 9},  {50014, 19}, {50021, 8}};
    testing::CheckedKit kit(folder.path(), 11);
    draw_cooler(kit, catches);
    keep(kit, "cooler_view");
    testing::CheckedKit empty(folder.path());
    draw_cooler(empty, {});
    keep(empty, "cooler_view_empty");

    // The catches lie inside the box (the 55 cm one reaching 5 pixels past its right edge); the
    // texts below differ too.
    EXPECT_EQ(
        differences(kit, empty, [](int x, int y) { return y < 400 && !inside(118, 58, 688, 306)(x, y); }), 0);
    EXPECT_GT(differences(kit, empty, inside(120, 60, 680, 303)), 560 * 243 / 4);
    // The count lines, the total and the biggest catch, in white.
    EXPECT_GT(whitish_pixels(kit, 50, 450, 200, 630), 600) << "first column";
    EXPECT_GT(whitish_pixels(kit, 250, 450, 400, 510), 150) << "second column";
    EXPECT_GT(whitish_pixels(kit, 500, 450, 700, 480), 150) << "biggest";
}

TEST_F(RecordsRenderTest, InEnglishEveryCatchNameAndTackleLineFitsWhereTheJapaneseStands) {
    const testing::Speaking english(Language::english, KELVARA_CATALOGUES_DIR);
    for (const SpeciesRow& species : species_table) {
        if (!species.picture) continue;
        testing::CheckedKit kit(folder.path());
        GameGlobals g;
        FishingGame game(g);
        game.load(kit);
        g.hooked_species = species.code;
        g.catch_size = 42;
        g.bait = 10010;  // the longest bait on the catch screen
        g.sinker = 30006;
        kit.clear_screen();
        draw_catch_screen(kit, game);
        if (species.code == 50004) keep(kit, "catch_screen_english");
        const std::string name = translated(species.name);
        EXPECT_NE(name, species.name) << "no English for " << species.name;
        EXPECT_GT(whitish_pixels(kit, 100, 580, 322, 615), 150) << name;
        // The name ends before the length begins at x 330; the tackle lines before the buttons.
        EXPECT_EQ(whitish_pixels(kit, 322, 580, 330, 615), 0) << name;
        EXPECT_EQ(whitish_pixels(kit, 590, 620, 625, 680), 0) << "tackle lines with " << name;
    }
}

TEST_F(RecordsRenderTest, InEnglishTheCoolersCountLinesStayInTheirColumns) {
    const testing::Speaking english(Language::english, KELVARA_CATALOGUES_DIR);
    std::vector<Kept> catches;
    for (const SpeciesRow& species : species_table)
        if (species.picture && !species.count_line.empty()) catches.push_back({species.code, 20});
    catches.push_back({50005, 48});  // the biggest catch has the longest name
    testing::CheckedKit kit(folder.path(), 5);
    draw_cooler(kit, catches);
    keep(kit, "cooler_view_english");
    EXPECT_GT(whitish_pixels(kit, 50, 450, 240, 630), 600) << "first column";
    EXPECT_GT(whitish_pixels(kit, 250, 450, 440, 510), 100) << "second column";
    EXPECT_EQ(whitish_pixels(kit, 240, 450, 250, 630), 0) << "the first column runs into the second";
    EXPECT_EQ(whitish_pixels(kit, 440, 450, 500, 630), 0) << "the second column runs into the biggest catch";
    EXPECT_GT(whitish_pixels(kit, 500, 450, 790, 480), 150) << "biggest";
    EXPECT_EQ(whitish_pixels(kit, 790, 440, 800, 490), 0) << "the biggest catch runs off the screen";
}

}  // namespace
}  // namespace kelvara
