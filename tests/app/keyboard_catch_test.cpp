// The game played with the keyboard alone: line let out with Z, the rod tilted with Q and A (Q sets
// the hook), the fish wound up with C and X, lifted with left Ctrl and kept with Space; the grip
// moved by the arrows. And a pad's choice to end the game is asked about first.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "app/menu_commands.h"
#include "app/program.h"
#include "app/resources.h"
#include "records/catch_log.h"
#include "support/recording_kit.h"
#include "support/temp_folder.h"

namespace kelvara {
namespace {

using testing::RecordingKit;

constexpr int seconds = ticks_per_second;

class KeyboardAlone : public ::testing::Test {
protected:
    testing::TempFolder folder;
    RecordingKit kit{folder.path()};
    Program program{kit};
    const FishingGame& game = program.game;
    const GameGlobals& g = program.globals;
    long ticks = 0;

    void SetUp() override { ASSERT_EQ(program.start(), 0); }
    void tick() {
        kit.pump_messages();
        program.run_pass();
        ++ticks;
    }
    // A key tapped: down for a tick, up for a tick.
    void tap(int code) {
        kit.set_key(code, true);
        tick();
        kit.set_key(code, false);
        tick();
    }
    bool hold_until(int code, const std::function<bool()>& done, int limit) {
        kit.set_key(code, true);
        for (int i = 0; i < limit && !done(); ++i) tick();
        kit.set_key(code, false);
        return done();
    }
};

TEST_F(KeyboardAlone, TheArrowsMoveTheGripEveryTickTheyAreHeld) {
    tick();
    const int x = game.rod_x, y = game.rod_y;
    hold_until(key::left, [] { return false; }, 10);
    EXPECT_EQ(game.rod_x, x - 10 * game.rod_step);
    hold_until(key::down, [] { return false; }, 5);
    EXPECT_EQ(game.rod_y, y + 5 * game.rod_step);
}

TEST_F(KeyboardAlone, AWholeCatch) {
    kit.choose_menu(40024);  // a quick sinker
    kit.choose_menu(40005);  // スジエビ
    kit.choose_menu(40030);  // the most bites
    kit.choose_menu(40037);  // the surest hook set
    tick();
    ASSERT_EQ(g.bait, 10003);

    // Z lets line out.
    const double fishing_depth = std::min(2.5, g.water_depth - 0.3);
    ASSERT_TRUE(hold_until(key::z, [&] { return game.sinker_depth >= fishing_depth; }, 30 * seconds));

    // Q sets the hook as a forward notch does; A takes a missed notch back.
    while (game.hooked == 0) {
        kit.set_key(key::z, false);
        for (int i = 0; i < 60 * seconds && game.strike_window == 0; ++i) tick();
        ASSERT_EQ(game.strike_window, 1) << "no nibble";
        while (game.hooked == 0 && game.strike_window == 1) {
            tap(key::q);
            if (game.hooked == 1) break;
            tap(key::a);
        }
        ASSERT_LT(ticks, 100 * seconds) << "the hook never took";
    }

    // The fight with Q, A, Z and C.
    while (game.hooked == 1 && game.fight_state == 1) {
        for (int code : {key::q, key::a, key::z, key::c}) kit.set_key(code, false);
        if (game.rod_angle < -3.0) {
            kit.set_key(key::q, ticks % 2 == 0);
            kit.set_key(key::z, true);
        } else if (game.rod_angle > 2.0) {
            kit.set_key(key::a, ticks % 2 == 0);
        } else if (game.sinker_depth > 0) {
            kit.set_key(key::c, true);
        }
        tick();
        ASSERT_LT(ticks, 200 * seconds) << "the fish never tired";
    }
    for (int code : {key::q, key::a, key::z, key::c}) kit.set_key(code, false);
    ASSERT_EQ(game.hooked, 1) << "the fish came off during the fight";

    // Left Ctrl held and X winding slowly lifts it out; Q swings it onto the wall.
    kit.set_key(key::left_ctrl, true);
    ASSERT_TRUE(hold_until(key::x, [&] { return game.sinker_depth < 0; }, 20 * seconds)) << "not lifted out";
    for (int i = 0; g.catch_screen_open == 0; ++i) {
        tap(key::q);
        ASSERT_LT(i, 15 * seconds) << "the fish was never landed";
    }
    kit.set_key(key::left_ctrl, false);
    const SpeciesCode species = g.hooked_species;
    tap(key::space);
    EXPECT_EQ(g.catch_screen_open, 0);

    CatchLogReader log;
    ASSERT_TRUE(log.open(kit));
    CatchRecord record;
    ASSERT_TRUE(log.next(record));
    EXPECT_EQ(record.species, species);
}

TEST_F(KeyboardAlone, APadsChoiceToEndTheGameIsAskedFirst) {
    struct Case {
        const char* what;
        bool with_pad;
        std::vector<MessageAnswer> answers;
        bool ends;
    };
    const Case cases[] = {
        {"the mouse's click ends it at once", false, {}, true},
        {"a pad's choice answered No goes on", true, {MessageAnswer::no}, false},
        {"a pad's choice answered Yes ends it", true, {MessageAnswer::yes}, true},
    };
    for (const Case& c : cases) {
        testing::TempFolder own;
        RecordingKit k(own.path());
        GameGlobals gl;
        bool ran = false;
        MenuResult result = MenuResult::go_on;
        k.attach_menu(main_menu(), [&](int command) {
            ran = true;
            result = on_menu_command(k, gl, command);
        });
        k.answer_messages(c.answers);
        if (c.with_pad) {
            // Start opens the menu bar on "閉じる", its first title, and A chooses it.
            for (unsigned buttons : {0u, pad_button::start, 0u, pad_button::a}) {
                PadState pad;
                pad.buttons = buttons;
                k.set_pads({pad});
                k.read_tick_input();
                if (buttons == pad_button::start) {
                    ASSERT_TRUE(k.menu_bar_open() && k.menu_title() == 0) << c.what;
                }
            }
        } else {
            k.choose_menu(command::close);
        }
        k.pump_messages();
        ASSERT_TRUE(ran) << c.what;
        const bool asked = !k.messages().empty();
        EXPECT_EQ(asked, c.with_pad) << c.what;
        if (asked) {
            EXPECT_EQ(k.messages().back().buttons, MessageButtons::yes_no) << c.what;
        }
        EXPECT_EQ(result == MenuResult::close, c.ends) << c.what;
    }
}

}  // namespace
}  // namespace kelvara
