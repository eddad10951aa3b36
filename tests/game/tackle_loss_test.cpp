// Tackle taken off the line, and the menu's marks following it.

#include "app/menu_marks.h"
#include "game/tackle_loss.h"

#include <gtest/gtest.h>

#include "app/program.h"
#include "support/recording_kit.h"

namespace kelvara {
namespace {

using testing::RecordingKit;

// Checks that menu marks follow the tackle held in the globals. Each test starts a Program on a
// recording kit, puts a bait on by writing its code into g, calls the loss functions and reads the
// marks back through menu_marked.
class TackleLoss : public ::testing::Test {
protected:
    // Declaration order matters: program is built from kit, and g refers into program.
    RecordingKit kit;
    Program program{kit};
    GameGlobals& g = program.globals;
    void SetUp() override { ASSERT_EQ(program.start(), 0); }
    void put_on(BaitCode bait, int command) {
        g.bait = bait;
        // Proves the mark was on beforehand, so its later absence means something.
        ASSERT_TRUE(menu_marked(g, command));
    }
};

TEST_F(TackleLoss, NaturalBaitIsLostWithItsMark) {
    put_on(10004, 40006);
    lose_bait(g);
    EXPECT_EQ(g.bait, -1);
    for (int command = 40003; command <= 40011; ++command) EXPECT_FALSE(menu_marked(g, command)) << command;
    EXPECT_EQ(g.hook, 20003);
    EXPECT_TRUE(menu_marked(g, 40016));
}

TEST_F(TackleLoss, SoftLureStaysOnWhenBaitIsLost) {
    put_on(10011, 40013);
    lose_bait(g);
    EXPECT_EQ(g.bait, 10011);
    EXPECT_TRUE(menu_marked(g, 40013));
}

TEST_F(TackleLoss, BrokenLeaderTakesEverythingButTheNoSinkerMark) {
    for (const bool no_sinker_marked : {false, true}) {
        put_on(10010, 40012);
        g.no_sinker_chosen = no_sinker_marked ? 1 : 0;
        lose_bait(g);
        break_leader(g);
        EXPECT_EQ(g.bait, -1);
        EXPECT_EQ(g.hook, -1);
        EXPECT_EQ(g.sinker, -1);
        for (int command = 40003; command <= 40024; ++command) EXPECT_FALSE(menu_marked(g, command)) << command;
        // This mark follows no_sinker_chosen, not a sinker of −1.
        EXPECT_EQ(menu_marked(g, 40025), no_sinker_marked);
        // Without this the second pass would start at −1 and pass even if break_leader did
        // nothing.
        g.hook = 20003;
        g.sinker = 30005;
    }
}

}  // namespace
}  // namespace kelvara
