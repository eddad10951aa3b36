// What a pad's key does to what has the pads: a menu or a message box gets the key itself; the spot
// dialog's list is moved and its buttons pressed; with nothing open, nothing happens.

#include "platform/pad_steering.h"

#include <gtest/gtest.h>

namespace kelvara {
namespace {

using Kind = PadStep::Kind;

// pad_step gets plain values and returns what should be done, so the cases need no window or real
// list. The list cases have three rows, numbered 0 to 2: down from 0 gives 1, while down from 2
// would give 3 and so stays at 2.
TEST(PadSteering, EachKeyOnEachTarget) {
    struct Case {
        const char* what;
        NavKey key;
        PadTarget target;
        // A selected of -1 means that no row is chosen yet. The menu and game cases carry list
        // values too, which must not change their result.
        int selected, rows;
        // Empty braces stand for the step that does nothing.
        PadStep step;
    };
    const Case cases[] = {
        {"nothing open", NavKey::confirm, PadTarget::game, -1, 0, {}},
        {"nothing open, a move", NavKey::down, PadTarget::game, 0, 3, {}},
        {"a menu gets the key itself", NavKey::left, PadTarget::menu_or_box, -1, 0, {Kind::press_key, NavKey::left}},
        {"a box gets confirm as a key", NavKey::confirm, PadTarget::menu_or_box, 2, 5,
         {Kind::press_key, NavKey::confirm}},
        {"the dialog's A is its apply button", NavKey::confirm, PadTarget::spot_dialog, 1, 3, {Kind::confirm}},
        {"the dialog's B is its cancel button", NavKey::cancel, PadTarget::spot_dialog, 1, 3, {Kind::cancel}},
        {"the first move chooses the first row", NavKey::down, PadTarget::spot_dialog, -1, 3,
         {Kind::choose_row, NavKey::down, 0}},
        {"up from none chooses the first row too", NavKey::up, PadTarget::spot_dialog, -1, 3,
         {Kind::choose_row, NavKey::up, 0}},
        {"down a row", NavKey::down, PadTarget::spot_dialog, 0, 3, {Kind::choose_row, NavKey::down, 1}},
        {"up a row", NavKey::up, PadTarget::spot_dialog, 2, 3, {Kind::choose_row, NavKey::up, 1}},
        {"the last row holds", NavKey::down, PadTarget::spot_dialog, 2, 3, {Kind::choose_row, NavKey::down, 2}},
        {"an empty list has no row", NavKey::down, PadTarget::spot_dialog, -1, 0, {}},
        {"left does nothing in the dialog", NavKey::left, PadTarget::spot_dialog, 1, 3, {}},
        {"nor does right", NavKey::right, PadTarget::spot_dialog, 1, 3, {}},
    };
    for (const Case& c : cases) {
        // The checks below carry no message of their own, so this names the failing case.
        SCOPED_TRACE(c.what);
        const PadStep step = pad_step(c.key, c.target, c.selected, c.rows);
        EXPECT_EQ(step.kind, c.step.kind);
        // The key is compared for press_key alone, and the row below for choose_row alone. A case
        // such as {Kind::confirm} names neither, so comparing them there would test fields that
        // the expectation leaves at their defaults.
        if (step.kind == Kind::press_key) {
            EXPECT_EQ(step.key, c.step.key);
        }
        if (step.kind == Kind::choose_row) {
            EXPECT_EQ(step.row, c.step.row);
        }
    }
}

}  // namespace
}  // namespace kelvara
