/*
 * Turns one key into a step by what has the pads, keeping no state itself: the caller passes the
 * current row and row count each time.
 */
#include "platform/pad_steering.h"

namespace kelvara {

PadStep pad_step(NavKey key, PadTarget target, int selected, int rows) {
    using Kind = PadStep::Kind;
    switch (target) {
        case PadTarget::game:
            return {};
        case PadTarget::menu_or_box:
            return {Kind::press_key, key};
        case PadTarget::spot_dialog:
            switch (key) {
                case NavKey::confirm: return {Kind::confirm};
                case NavKey::cancel: return {Kind::cancel};
                case NavKey::up:
                case NavKey::down: {
                    const int row = row_after(key, selected, rows);
                    // A negative row gives no step, so choose_row never carries one.
                    if (row < 0) return {};
                    return {Kind::choose_row, key, row};
                }
                case NavKey::left:
                case NavKey::right: return {};
            }
    }
    // Reached only by a target or key outside the named enumerators.
    return {};
}

}  // namespace kelvara
