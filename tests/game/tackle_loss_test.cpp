// Tackle taken off the line, and the menu's marks following it.

#include "app/menu_marks.h"
#include "game/tackle_loss.h"

#include <gtest/gtest.h>

#include "app/program.h"
#include "game/codes.h"
#include "support/recording_kit.h"

namespace kelvara {
namespace {

using testing::RecordingKit;

// Runs lose_bait and break_leader on the globals of a started Program, then checks the tackle
// codes and the menu marks that follow from them. Members are initialised in declaration order, so
// kit must precede program, and program must precede g. put_on writes the bait directly and
// confirms its mark first, so a mark missing later is a real change.
class TackleLoss : public ::testing::Test {
protected:
    RecordingKit kit;
    Program program{kit};
    GameGlobals& g = program.globals;
    void SetUp() override { ASSERT_EQ(program.start(), 0); }
    void put_on(BaitCode bait, MenuCommand command) {
        g.bait = bait;
        ASSERT_TRUE(menu_marked(g, command));
    }
};

TEST_F(TackleLoss, NaturalBaitIsLostWithItsMark) {
    put_on(bait_okiami, command::bait_okiami);
    lose_bait(g);
    EXPECT_EQ(g.bait, none);
    // Covers the whole bait range, so a mark that merely moved to another bait would fail too.
    for (MenuCommand command = command::bait_aoisome; command <= command::bait_bioesa; ++command)
        EXPECT_FALSE(menu_marked(g, command)) << command;
    EXPECT_EQ(g.hook, hook_chinu3);
    EXPECT_TRUE(menu_marked(g, command::hook_chinu3));
}

TEST_F(TackleLoss, SoftLureStaysOnWhenBaitIsLost) {
    put_on(bait_softlure_orange, command::bait_softlure_orange);
    lose_bait(g);
    EXPECT_EQ(g.bait, bait_softlure_orange);
    EXPECT_TRUE(menu_marked(g, command::bait_softlure_orange));
}

TEST_F(TackleLoss, BrokenLeaderTakesEverythingButTheNoSinkerMark) {
    for (const bool no_sinker_marked : {false, true}) {
        put_on(bait_softlure_green, command::bait_softlure_green);
        g.no_sinker_chosen = no_sinker_marked ? 1 : 0;
        lose_bait(g);
        // lose_bait leaves a soft lure on, so clearing it here is the work of break_leader.
        break_leader(g);
        EXPECT_EQ(g.bait, none);
        EXPECT_EQ(g.hook, none);
        EXPECT_EQ(g.sinker, none);
        // Every bait, hook and sinker command.
        for (MenuCommand command = command::bait_aoisome; command <= command::sinker_6b; ++command)
            EXPECT_FALSE(menu_marked(g, command)) << command;
        // The sinker is none in both rounds, so this mark follows no_sinker_chosen alone.
        EXPECT_EQ(menu_marked(g, command::no_sinker), no_sinker_marked);
        // The globals outlive the round, so the next one needs its hook and sinker back.
        g.hook = hook_chinu3;
        g.sinker = sinker_5b;
    }
}

}  // namespace
}  // namespace kelvara
