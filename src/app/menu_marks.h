#pragma once

// The menu's check marks, worked out from the game's variables: the tackle on the line, the options
// in force, and the few choices the menu remembers beyond them (GameGlobals). Nothing else sets a
// mark, so the menu always shows what the variables say.

#include <map>
#include <optional>

#include "game/globals.h"
#include "platform/kit.h"

namespace kelvara {

// Everything a mark is worked out from. The marks read nothing else, so they need working out again
// only when one of these has changed.
struct MarkedChoices {
    explicit MarkedChoices(const GameGlobals& g);
    bool operator==(const MarkedChoices&) const = default;

    BaitCode bait;
    int bait_spent;
    BaitCode lure_taken_off;
    HookCode hook;
    SinkerCode sinker;
    int no_sinker_chosen;
    TimeOfDayMode time_mode;
    int atari_frequency;
    int hit_probability;
    int indicator_flag;
    int batelost_flag;
    int sound_flag;
    int vibration_flag;
};

// Whether the item of `command` carries the check mark. Commands without a mark answer false.
bool menu_marked(const MarkedChoices& choices, int command);
inline bool menu_marked(const GameGlobals& g, int command) {
    return menu_marked(MarkedChoices(g), command);
}

// The marks as last put on the kit's menu; show() brings them in step with the variables, touching
// only the items whose mark changed. It runs many times a frame, and costs a comparison when none of
// the choices behind the marks changed.
class MenuMarks {
public:
    // The marks the menu is built with.
    explicit MenuMarks(const MenuResource& menu);
    void show(Kit& kit, const GameGlobals& g);

private:
    std::map<int, bool> shown_;  // every checkable item, by command
    std::optional<MarkedChoices> shown_for_;  // what shown_ was worked out from; none at first
};

}  // namespace kelvara
