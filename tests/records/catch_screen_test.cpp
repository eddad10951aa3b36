// The catch screen: the landed catch lying across the screen, its name, its length and the tackle it
// took, under the header that says whether it was a catch or junk.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/catalogue.h"
#include "game/fishing_game.h"
#include "records/catch_screen.h"
#include "support/game_fixture.h"

namespace kelvara {
namespace {

using testing::DrawCall;

class CatchScreenTest : public testing::GameTest {
  protected:
    // The sizes go in before the base SetUp so that they are already known when it runs. The
    // heights matter most: the screen scales a catch by its picture's height, and they match the
    // height column of the cases below.
    void SetUp() override {
        kit.set_picture_size("res\\mebaru.png", 266, 550);
        kit.set_picture_size("res\\kurodai.png", 259, 750);
        kit.set_picture_size("res\\nenbutsudai.png", 95, 275);
        kit.set_picture_size("res\\banana.png", 120, 400);
        GameTest::SetUp();
    }
};

TEST_F(CatchScreenTest, TheCatchItsNameLengthAndTackle) {
    struct Case {
        const char* what;
        SpeciesCode species;
        int size_cm;
        // A code of -1 for sinker or bait means none is fitted, and its line then reads なし instead
        // of being left out.
        SinkerCode sinker;
        BaitCode bait;
        // 15 pixels to the cm, capped at 750: 10 cm gives 150, 20 cm gives 300 and 50 cm gives
        // exactly 750, while 58 cm would give 870 and is held at 750.
        double length;  // on screen, in pixels
        double height;  // of the picture
        std::vector<std::string> texts;
        // A pointer to member, because the handle itself belongs to the fixture's game and is
        // looked up there for each case.
        ImageHandle FishingGame::*header;
    };
    // clang-format off
    const Case cases[] = {
        {"50 cm across the whole screen", 50001, 50, 30005, 10001, 750, 550,
         {"メバル", "50 cm", "[ハリ：　チヌ鈎３号]", "[オモリ：ガン玉５Ｂ]", "[エサ：　アオイソメ]"},
         &FishingGame::img_congratulation},
        {"longer ones no longer", 50004, 58, -1, 10011, 750, 750,
         {"クロダイ", "58 cm", "[ハリ：　チヌ鈎３号]", "[オモリ：なし]", "[エサ：　ソフトルアー(オレンジ)]"},
         &FishingGame::img_congratulation},
        {"15 pixels to the cm", 50011, 10, 30001, -1, 150, 275,
         {"ネンブツダイ", "10 cm", "[ハリ：　チヌ鈎３号]", "[オモリ：ガン玉Ｂ]", "[エサ：　なし]"},
         &FishingGame::img_congratulation},
        {"junk has its own header", 60001, 20, 30005, -1, 300, 400,
         {"バナナの皮", "20 cm", "[ハリ：　チヌ鈎３号]", "[オモリ：ガン玉５Ｂ]", "[エサ：　なし]"},
         &FishingGame::img_congratulation2},
    };
    // clang-format on
    for (const Case& c : cases) {
        g.hooked_species = c.species;
        g.catch_size = c.size_cm;
        g.sinker = c.sinker;
        g.bait = c.bait;
        // Drops the calls of the case before, which would otherwise come first in every list taken
        // below.
        kit.clear_log();
        draw_catch_screen(kit, game);

        // The order matters because later drawings cover earlier ones: background, catch, five
        // texts, then the header and the two hints. Font calls are left out here, as the next test
        // covers them.
        std::vector<std::string> order;
        for (const DrawCall& call : kit.calls())
            if (!call.op.starts_with("set_font")) order.push_back(call.op);
        EXPECT_EQ(order, (std::vector<std::string>{"draw_image", "draw_image_centred", "draw_text",
                                                   "draw_text", "draw_text", "draw_text", "draw_text",
                                                   "draw_image", "draw_image", "draw_image"}))
            << c.what;

        // at() throws if no catch was drawn, where plain indexing would read past the end.
        const auto centred = kit.calls_named("draw_image_centred").at(0);
        EXPECT_EQ(centred.image, catalogue_picture(game, c.species)) << c.what;
        // Compared exactly, with no tolerance. The first case scales by 750 / 550, about 1.36. The
        // angle is a quarter turn back, which lays the picture's height along the screen, but it
        // is not the double nearest to -pi/2 (-1.5707963267948966): it differs in the eighth
        // decimal, so putting that constant in the drawing code would fail here.
        EXPECT_EQ(centred.args,
                  (std::vector<double>{400, 341, c.length / c.height, -1.5707963705062866, 1, 0}))
            << c.what;

        std::vector<std::string> texts;
        for (const DrawCall& call : kit.calls_named("draw_text")) texts.push_back(call.text);
        EXPECT_EQ(texts, c.texts) << c.what;

        // The four plain images in drawing order: background, header, then the two hints. Only the
        // header's last argument is 1.
        const auto images = kit.calls_named("draw_image");
        EXPECT_EQ(images[0].image, game.img_concrete_back);
        EXPECT_EQ(images[0].args, (std::vector<double>{0, 150, 0}));
        EXPECT_EQ(images[1].image, game.*c.header) << c.what;
        EXPECT_EQ(images[1].args, (std::vector<double>{25, 10, 1}));
        EXPECT_EQ(images[2].image, game.img_restart_method);
        EXPECT_EQ(images[2].args, (std::vector<double>{625, 580, 0}));
        EXPECT_EQ(images[3].image, game.img_result_method);
        EXPECT_EQ(images[3].args, (std::vector<double>{625, 650, 0}));
    }
}

// Folds the font calls into one line per text. A font name starts an entry, and the size,
// thickness and position that follow are added to it, giving for example "ＭＳ 明朝 32 9 at 100,580".
// The name must therefore be set anew before each text, even for the three tackle lines that share
// a face; without that, two positions would run together in one entry. The font type is set once,
// ahead of them all.
TEST_F(CatchScreenTest, EachTextInItsPlaceFaceSizeAndWeight) {
    g.hooked_species = 50001;
    g.catch_size = 23;
    draw_catch_screen(kit, game);
    std::vector<std::string> fonts;
    for (const DrawCall& call : kit.calls()) {
        if (call.op == "set_font_type")
            fonts.push_back("type " + std::to_string(static_cast<int>(call.args[0])));
        if (call.op == "set_font_name") fonts.push_back(call.text);
        if (call.op == "set_font_size" || call.op == "set_font_thickness")
            fonts.back() += " " + std::to_string(static_cast<int>(call.args[0]));
        if (call.op == "draw_text")
            fonts.back() += " at " + std::to_string(static_cast<int>(call.args[0])) + "," +
                            std::to_string(static_cast<int>(call.args[1]));
    }
    EXPECT_EQ(fonts,
              (std::vector<std::string>{"type 2", "ＭＳ 明朝 32 9 at 100,580",
                                        "ＭＳ ゴシック 32 6 at 330,580", "ＭＳ ゴシック 20 3 at 110,620",
                                        "ＭＳ ゴシック 20 3 at 110,640", "ＭＳ ゴシック 20 3 at 110,660"}));
}

TEST_F(CatchScreenTest, AMissingPictureLeavesTheMiddleEmptyButTheTextsShow) {
    // Overwrites the handle after SetUp has run, so just this one picture is missing and the rest
    // of the screen is as usual.
    game.img_catch_mebaru = no_image;
    g.hooked_species = 50001;
    g.catch_size = 23;
    draw_catch_screen(kit, game);
    EXPECT_TRUE(kit.calls_named("draw_image_centred").empty());
    EXPECT_EQ(kit.calls_named("draw_text").size(), 5u);
}

}  // namespace
}  // namespace kelvara
