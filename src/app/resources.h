#pragma once

// The menu bar and the fishing-spot dialog, with every text as the player has always seen it.

#include <array>
#include <string_view>

#include "game/codes.h"
#include "platform/kit.h"

namespace kelvara {

// Menu commands that are not a bait, hook, sinker or fishing time.
namespace command {
constexpr int close = 40002;
constexpr int no_sinker = 40025;
constexpr int frequency_first = 40026;  // "１ (最少)" .. 40030 "５ (最多)"
constexpr int indicator = 40031;
constexpr int bait_lost_events = 40032;
constexpr int hit_first = 40033;        // "１ (最低)" .. 40037 "５ (最高)"
constexpr int change_spot = 40038;
constexpr int time_first = 40039;       // "日中" .. 40044 "自動２(30分サイクル)"
constexpr int open_cooler = 40045;
constexpr int empty_cooler = 40046;
constexpr int sound_effects = 40047;
}  // namespace command

// A menu item that sets an option to one value of its group.
struct OptionRow {
    MenuCommand command;
    int value;
    std::string_view text;
};
extern const std::array<OptionRow, 5> frequency_table;  // atari_frequency 1..5
extern const std::array<OptionRow, 5> hit_table;        // hit_probability −2..2

// The menu bar, left to right, with the marks of a run's start values.
const MenuResource& main_menu();

const SpotDialogResource& spot_dialog_resource();

}  // namespace kelvara
