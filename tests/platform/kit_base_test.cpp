// What every kit shares, seen through the tests' kit, built on it as the window kits are:
// game code chosen on the desktop runs only inside the pump, in order; the marks are the game's; the
// pads let go and are stilled once while another program has the focus.

#include <gtest/gtest.h>

#include <vector>

#include "support/recording_kit.h"

namespace kelvara {
namespace {

using testing::RecordingKit;

constexpr int bait_command = 40010;
constexpr int sound_command = 40011;

MenuResource test_menu() {
    return {{"閉じる", 40002, {}}, {"オプション", 0, {{bait_command, "エサ", true}, {sound_command, "効果音", false}}}};
}

TEST(KitBase, ChosenCommandsRunInsideThePumpInTheOrderChosen) {
    RecordingKit kit;
    std::vector<int> ran;
    kit.attach_menu(test_menu(), [&](int command) { ran.push_back(command); });
    kit.choose_menu(sound_command);
    kit.choose_menu(bait_command);
    EXPECT_TRUE(ran.empty()) << "nothing runs before the pump";
    EXPECT_EQ(kit.pump_messages(), 0);
    EXPECT_EQ(ran, (std::vector<int>{sound_command, bait_command}));
    kit.close_window();
    kit.choose_menu(bait_command);
    EXPECT_EQ(kit.pump_messages(), -1);
    EXPECT_EQ(ran.size(), 2u) << "a closed window runs nothing more";
}

TEST(KitBase, TheMarksAreTheMenuTablesUntilTheGameSetsThem) {
    RecordingKit kit;
    kit.attach_menu(test_menu(), [](int) {});
    EXPECT_TRUE(kit.menu_checked(bait_command));
    EXPECT_FALSE(kit.menu_checked(sound_command));
    kit.check_menu_item(bait_command, 0);
    kit.check_menu_item(sound_command, 1);
    EXPECT_FALSE(kit.menu_checked(bait_command));
    EXPECT_TRUE(kit.menu_checked(sound_command));
}

TEST(KitBase, LosingTheFocusLetsThePadsGoAndStillsThemOnce) {
    RecordingKit kit;
    PadState pad;
    pad.id = 3;
    pad.buttons = pad_button::a;
    kit.set_pads({pad});
    EXPECT_TRUE(kit.read_tick_input().left_ctrl) << "A held lifts";
    kit.rumble({0.5, 0.5, 1000});
    ASSERT_EQ(kit.rumbles().size(), 1u);

    kit.set_focus(false);
    for (int tick = 0; tick < 5; ++tick) {
        EXPECT_FALSE(kit.read_tick_input().left_ctrl) << "another program has the focus: the pad lets go";
        kit.rumble({1.0, 1.0, 100});  // the game's rumble meanwhile reaches no pad
    }
    ASSERT_EQ(kit.rumbles().size(), 2u) << "one stop as the focus went, and nothing after it";
    EXPECT_EQ(kit.rumbles().back().rumble, Rumble{});

    kit.set_focus(true);
    kit.read_tick_input();
    kit.rumble({0.25, 0.25, 200});
    EXPECT_EQ(kit.rumbles().back().rumble, (Rumble{0.25, 0.25, 200})) << "the focus back, the pad rumbles again";
    kit.set_focus(false);
    kit.read_tick_input();
    EXPECT_EQ(kit.rumbles().back().rumble, Rumble{}) << "stilled again as the focus goes again";
}

}  // namespace
}  // namespace kelvara
