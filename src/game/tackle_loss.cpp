#include "game/tackle_loss.h"

#include "game/catalogue.h"

namespace kelvara {

void lose_bait(Kit& kit, GameGlobals& g) {
    if (is_soft_lure(g.bait)) return;
    g.bait = none;
    for (const BaitRow& bait : bait_table)
        if (!is_soft_lure(bait.code)) kit.check_menu_item(bait.command, 0);
}

void break_leader(Kit& kit, GameGlobals& g) {
    g.hook = none;
    g.sinker = none;
    // "オモリなし" keeps its mark: no sinker is on either way.
    for (const TackleRow& hook : hook_table) kit.check_menu_item(hook.command, 0);
    for (const TackleRow& sinker : sinker_table) kit.check_menu_item(sinker.command, 0);
    g.bait = none;
    for (const BaitRow& bait : bait_table)
        if (is_soft_lure(bait.code)) kit.check_menu_item(bait.command, 0);
}

}  // namespace kelvara
