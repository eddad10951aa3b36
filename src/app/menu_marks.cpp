/*
 * Works out which menu items carry a check mark and passes only the differences to the kit.
 * MarkedChoices copies the game variables the marks depend on, and menu_marked() answers for one
 * command from that copy. MenuMarks keeps the last copy and the last marks, so show() can leave
 * early or touch only the items that changed.
 */
#include "app/menu_marks.h"

#include "app/resources.h"
#include "game/catalogue.h"

namespace kelvara {

MarkedChoices::MarkedChoices(const GameGlobals& g)
    : bait(g.bait),
      bait_spent(g.bait_spent),
      lure_taken_off(g.lure_taken_off),
      hook(g.hook),
      sinker(g.sinker),
      no_sinker_chosen(g.no_sinker_chosen),
      time_mode(g.time_mode),
      atari_frequency(g.atari_frequency),
      hit_probability(g.hit_probability),
      indicator_flag(g.indicator_flag),
      batelost_flag(g.batelost_flag),
      sound_flag(g.sound_flag),
      vibration_flag(g.vibration_flag) {}

bool menu_marked(const MarkedChoices& choices, int command) {
    if (const BaitRow* bait = row_for_command(bait_table, command)) {
        // A soft lure keeps its mark while lure_taken_off holds its code, even when bait no longer
        // does; other bait loses its mark once bait_spent is not 0, though bait may still hold its
        // code.
        if (is_soft_lure(bait->code))
            return choices.bait == bait->code || choices.lure_taken_off == bait->code;
        return choices.bait == bait->code && choices.bait_spent == 0;
    }
    if (const TackleRow* hook = row_for_command(hook_table, command)) return choices.hook == hook->code;
    if (const TackleRow* sinker = row_for_command(sinker_table, command))
        return choices.sinker == sinker->code;
    if (const TimeRow* time = row_for_command(time_table, command)) return choices.time_mode == time->code;
    if (const OptionRow* frequency = row_for_command(frequency_table, command))
        return choices.atari_frequency == frequency->value;
    if (const OptionRow* hit = row_for_command(hit_table, command))
        return choices.hit_probability == hit->value;
    switch (command) {
        case command::no_sinker: return choices.no_sinker_chosen == 1;
        case command::indicator: return choices.indicator_flag == 1;
        case command::bait_lost_events: return choices.batelost_flag == 1;
        case command::sound_effects: return choices.sound_flag == 1;
        case command::pad_rumble: return choices.vibration_flag == 1;
        default: return false;
    }
}

MenuMarks::MenuMarks(const MenuResource& menu) {
    for (const MenuEntry& entry : menu)
        for (const MenuItem& item : entry.items) shown_[item.command] = item.checked;
}

void MenuMarks::show(Kit& kit, const GameGlobals& g) {
    const MarkedChoices choices(g);
    // An empty optional equals no value, so the first call always goes on to compare the marks
    // with those the menu was built with.
    if (shown_for_ == choices) return;
    shown_for_ = choices;
    for (auto& [command, shown] : shown_) {
        const bool marked = menu_marked(choices, command);
        if (marked == shown) continue;
        kit.check_menu_item(command, marked ? 1 : 0);
        shown = marked;
    }
}

}  // namespace kelvara
