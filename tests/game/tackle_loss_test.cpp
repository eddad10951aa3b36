// Tackle taken off the line, and the menu's marks following it.

#include "game/tackle_loss.h"

#include <gtest/gtest.h>

#include "app/program.h"
#include "support/recording_kit.h"

namespace kelvara {
namespace {

using testing::RecordingKit;

class TackleLoss : public ::testing::Test {
protected:
    RecordingKit kit;
    Program program{kit};
    GameGlobals& g = program.globals;
    void SetUp() override { ASSERT_EQ(program.start(), 0); }
    void put_on(BaitCode bait, int command) {
        g.bait = bait;
        kit.check_menu_item(command, 1);
    }
};

TEST_F(TackleLoss, NaturalBaitIsLostWithItsMark) {
    put_on(10004, 40006);
    lose_bait(kit, g);
    EXPECT_EQ(g.bait, -1);
    for (int command = 40003; command <= 40011; ++command) EXPECT_FALSE(kit.menu_checked(command)) << command;
    EXPECT_EQ(g.hook, 20003);
    EXPECT_TRUE(kit.menu_checked(40016));
}

TEST_F(TackleLoss, SoftLureStaysOnWhenBaitIsLost) {
    put_on(10011, 40013);
    lose_bait(kit, g);
    EXPECT_EQ(g.bait, 10011);
    EXPECT_TRUE(kit.menu_checked(40013));
}

TEST_F(TackleLoss, BrokenLeaderTakesEverythingButTheNoSinkerMark) {
    for (const bool no_sinker_marked : {false, true}) {
        put_on(10010, 40012);
        kit.check_menu_item(40025, no_sinker_marked);
        lose_bait(kit, g);
        break_leader(kit, g);
        EXPECT_EQ(g.bait, -1);
        EXPECT_EQ(g.hook, -1);
        EXPECT_EQ(g.sinker, -1);
        for (int command = 40003; command <= 40024; ++command) EXPECT_FALSE(kit.menu_checked(command)) << command;
        EXPECT_EQ(kit.menu_checked(40025), no_sinker_marked);
        g.hook = 20003;
        g.sinker = 30005;
    }
}

}  // namespace
}  // namespace kelvara
