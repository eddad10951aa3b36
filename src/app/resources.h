#pragma once

// The menu bar and the fishing-spot dialog, with every text as the player has always seen it.

#include <array>
#include <string_view>

#include "game/codes.h"
#include "platform/kit.h"

namespace kelvara {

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
