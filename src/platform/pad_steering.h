#pragma once

// What a pad's key does to the part of the desktop that has the pads, decided once for every kit:
// a menu or a message box gets the key itself, as if it were pressed on the keyboard (its own loop
// moves between its items and buttons); the fishing-spot dialog is steered directly, up and down
// choosing a row of its list, A its "変更" and B its "ｷｬﾝｾﾙ". The kits only carry it out.

#include "platform/play_controls.h"

namespace kelvara {

// What has the pads now: the game itself, or a part of the desktop they steer.
enum class PadTarget { game, menu_or_box, spot_dialog };

struct PadStep {
    enum class Kind { nothing, press_key, choose_row, confirm, cancel };
    Kind kind = Kind::nothing;
    NavKey key = NavKey::up;  // press_key: the key the menu or box gets
    int row = -1;             // choose_row: the row of the spot list chosen
    bool operator==(const PadStep&) const = default;
};

// The step for `key` on `target`, where the spot list has `rows` rows and `selected` is chosen
// (−1 for none).
PadStep pad_step(NavKey key, PadTarget target, int selected, int rows);

}  // namespace kelvara
