#pragma once

// The menu's check marks, worked out from the game's variables: the tackle on the line, the options
// in force, and the few choices the menu remembers beyond them (GameGlobals). Nothing else sets a
// mark, so the menu always shows what the variables say.

#include <map>

#include "game/globals.h"
#include "platform/kit.h"

namespace kelvara {

// Whether the item of `command` carries the check mark. Commands without a mark answer false.
bool menu_marked(const GameGlobals& g, int command);

// The marks as last put on the kit's menu; show() brings them in step with the variables, touching
// only the items whose mark changed.
class MenuMarks {
public:
    // The marks the menu is built with.
    explicit MenuMarks(const MenuResource& menu);
    void show(Kit& kit, const GameGlobals& g);

private:
    std::map<int, bool> shown_;  // every checkable item, by command
};

}  // namespace kelvara
