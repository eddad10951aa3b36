#include "app/menu_marks.h"

#include "app/resources.h"
#include "game/catalogue.h"

namespace kelvara {

bool menu_marked(const GameGlobals& g, int command) {
    for (const BaitRow& bait : bait_table) {
        if (bait.command != command) continue;
        if (is_soft_lure(bait.code)) return g.bait == bait.code || g.lure_taken_off == bait.code;
        return g.bait == bait.code && g.bait_spent == 0;
    }
    for (const TackleRow& hook : hook_table)
        if (hook.command == command) return g.hook == hook.code;
    for (const TackleRow& sinker : sinker_table)
        if (sinker.command == command) return g.sinker == sinker.code;
    for (const TimeRow& time : time_table)
        if (time.command == command) return g.time_mode == time.code;
    if (command >= command::frequency_first && command < command::frequency_first + 5)
        return g.atari_frequency == command - command::frequency_first + 1;
    if (command >= command::hit_first && command < command::hit_first + 5)
        return g.hit_probability == command - command::hit_first - 2;
    switch (command) {
        case command::no_sinker: return g.no_sinker_chosen == 1;
        case command::indicator: return g.indicator_flag == 1;
        case command::bait_lost_events: return g.batelost_flag == 1;
        case command::sound_effects: return g.sound_flag == 1;
        default: return false;
    }
}

MenuMarks::MenuMarks(const MenuResource& menu) {
    for (const MenuEntry& entry : menu)
        for (const MenuItem& item : entry.items) shown_[item.command] = item.checked;
}

void MenuMarks::show(Kit& kit, const GameGlobals& g) {
    for (auto& [command, shown] : shown_) {
        const bool marked = menu_marked(g, command);
        if (marked == shown) continue;
        kit.check_menu_item(command, marked ? 1 : 0);
        shown = marked;
    }
}

}  // namespace kelvara
