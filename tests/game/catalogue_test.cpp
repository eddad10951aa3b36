// The catalogue's three lookups: a code's picture, its catch-screen text and its placement size.

#include "game/catalogue.h"

#include <gtest/gtest.h>

#include "game/fishing_game.h"
#include "support/recording_kit.h"

namespace kelvara {
namespace {

using testing::RecordingKit;

// Checks the lookups against literal rows, so a changed code, file name, text or size fails here
// with the code printed in most loops. Picture checks need the fixture, because its SetUp loads
// the game through the recording kit, and the handles the kit recorded are then compared with what
// the lookup returns. Text, size and menu command checks use plain tests, since they read the
// tables without a loaded game.
class CatalogueTest : public ::testing::Test {
protected:
    RecordingKit kit;
    GameGlobals g;
    // Built from g, so g must stay declared above it: members are constructed in declaration
    // order.
    FishingGame game{g};
    void SetUp() override { game.load(kit); }
};

TEST_F(CatalogueTest, PictureOfEveryCodeIsItsOwnFile) {
    const std::pair<int, const char*> rows[] = {
        {10001, "res\\aoisome.png"},        {10006, "res\\karasugai.png"}, {10010, "res\\softlure_green.png"},
        {10011, "res\\softlure_orange.png"}, {20001, "res\\chinu1.png"},    {20005, "res\\chinu5.png"},
        {30001, "res\\B.png"},               {30006, "res\\6B.png"},        {50001, "res\\mebaru.png"},
        {50002, "res\\kasago.png"},          {50003, "res\\kasagotokudai.png"}, {50004, "res\\kurodai.png"},
        {50009, "res\\magochi.png"},         {50011, "res\\nenbutsudai.png"}, {50017, "res\\bera.png"},
        {50021, "res\\sazae.png"},           {60001, "res\\banana.png"},    {60002, "res\\nagagutsu.png"},
        {60003, "res\\tawashi.png"},
    };
    for (const auto& [code, file] : rows) {
        EXPECT_EQ(catalogue_picture(game, code), kit.handle_of(file)) << code;
        // The equality above would also hold if both sides were no_image, so a picture has to be
        // present as well.
        EXPECT_NE(catalogue_picture(game, code), no_image) << code;
    }
}

TEST_F(CatalogueTest, CodesWithoutAPictureGiveNone) {
    // Mostly the neighbours of the valid ranges, such as 10000 and 10012 around 10001 to 10011,
    // and gaps among the 5xxxx codes. 200001 is a time code and 40003 a menu command, which must
    // not pass for catalogue codes.
    for (const int code : {-1, 0, 10000, 10012, 20000, 20006, 30000, 30007, 50010, 50012, 50013, 50015, 50018, 50019,
                           50020, 50022, 60004, 200001, 40003})
        EXPECT_EQ(catalogue_picture(game, code), no_image) << code;
}

TEST(Catalogue, CatchScreenTexts) {
    EXPECT_EQ(bait_text(-1), "なし");
    EXPECT_EQ(sinker_text(-1), "なし");
    // Unlike bait and sinker, a missing hook gives an empty text.
    EXPECT_EQ(hook_text(-1), "");
    EXPECT_EQ(bait_text(10001), "アオイソメ");
    // The orange lure's screen name lacks "蛍光", while its menu text has it.
    EXPECT_EQ(bait_text(10011), "ソフトルアー(オレンジ)");
    EXPECT_EQ(find_bait(10011)->menu_text, "ソフトルアー(蛍光オレンジ)");
    EXPECT_EQ(bait_text(10010), "ソフトルアー(蛍光グリーン)");
    EXPECT_EQ(hook_text(20003), "チヌ鈎３号");
    EXPECT_EQ(sinker_text(30001), "ガン玉Ｂ");
    EXPECT_EQ(sinker_text(30006), "ガン玉６Ｂ");
    EXPECT_EQ(species_name(50010), "ボ ラ");
    EXPECT_EQ(species_name(50014), "キ ス");
    EXPECT_EQ(species_name(60002), "長靴");
    EXPECT_EQ(species_name(50099), "");
}

TEST_F(CatalogueTest, TheTwoScorpionfishShareANameButNotAPicture) {
    EXPECT_EQ(species_name(50002), species_name(50003));
    EXPECT_NE(catalogue_picture(game, 50002), catalogue_picture(game, 50003));
    EXPECT_EQ(find_species(50003)->count_line, "");  // counted on the 50002 line
}

TEST(Catalogue, PlacementSizesOfTheLoggableCatches) {
    const std::tuple<int, int, int> sizes[] = {
        {50001, 266, 550}, {50002, 233, 475}, {50003, 217, 550}, {50004, 259, 750}, {50005, 390, 750},
        {50006, 276, 750}, {50007, 111, 475}, {50008, 284, 550}, {50009, 167, 750}, {50011, 95, 275},
        {50014, 110, 475}, {50016, 110, 300}, {50017, 160, 400}, {50021, 133, 150},
    };
    for (const auto& [code, w, h] : sizes) {
        const auto size = placement_size(code);
        // ASSERT, because size is dereferenced next; a missing size ends the whole test, including
        // the loop below.
        ASSERT_TRUE(size) << code;
        EXPECT_EQ(size->width, w) << code;
        EXPECT_EQ(size->height, h) << code;
    }
    // Having a name or a picture does not imply a size: 50010 has a name and 60001 a picture, yet
    // neither has one.
    for (const int code : {50010, 50012, 50013, 50015, 50018, 50019, 50020, 60001, 60002, 60003, -1})
        EXPECT_FALSE(placement_size(code)) << code;
}

TEST(Catalogue, MenuCommandsFollowTheCodes) {
    // Code and command keep a fixed distance within each table: bait 10011 is command 40013, right
    // before the first hook's 40014. A bait 10012 would therefore collide with hook 20001.
    for (const BaitRow& row : bait_table) EXPECT_EQ(row.command - 40003, row.code - 10001);
    for (const TackleRow& row : hook_table) EXPECT_EQ(row.command - 40014, row.code - 20001);
    for (const TackleRow& row : sinker_table) EXPECT_EQ(row.command - 40019, row.code - 30001);
    for (const TimeRow& row : time_table) EXPECT_EQ(row.command - 40039, row.code - 200001);
}

}  // namespace
}  // namespace kelvara
