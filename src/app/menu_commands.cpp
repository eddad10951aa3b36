#include "app/menu_commands.h"

#include "app/resources.h"
#include "app/settings.h"
#include "app/spot_dialog.h"
#include "game/tackle_loss.h"
#include "game/catalogue.h"
#include "platform/language.h"
#include "platform/leading_number.h"
#include "platform/profile_file.h"
#include "records/catch_log.h"
#include "records/journal.h"

namespace kelvara {
namespace {

constexpr std::string_view no_hook_message = N_("\"ハリ\"が付いていません。");
constexpr std::string_view end_question = N_("ゲームを終了しますか？");

// Tackle can be changed only while the rig hangs above the water; otherwise nothing happens.
bool rig_up(const GameGlobals& g) { return g.rig_above_water == 1; }

// Bait and sinkers go on a hook: without one, the player is told and nothing changes.
bool has_hook(Kit& kit, const GameGlobals& g) {
    if (g.hook != none) return true;
    kit.message_box(no_hook_message, "", MessageButtons::ok);
    return false;
}

}  // namespace

void keep_catch_and_close(Kit& kit, GameGlobals& g) {
    g.catch_screen_open = 0;
    record_catch(kit, g);
    // The bait went with the catch, and one put on while the catch was shown with it.
    lose_bait(g);
    g.hooked_species = none;
    g.catch_size = 0;
}

MenuResult on_menu_command(Kit& kit, GameGlobals& g, int command) {
    command &= 0xffff;

    if (command == command::close) {
        // A pad's thumb slips more easily than a click: it is asked first.
        if (kit.chosen_with_pad() && kit.message_box(end_question, "", MessageButtons::yes_no) != MessageAnswer::yes)
            return MenuResult::go_on;
        save_settings(kit, g);
        if (g.catch_screen_open == 1) record_catch(kit, g);
        return MenuResult::close;
    }
    if (const BaitRow* bait = row_for_command(bait_table, command)) {
        if (!rig_up(g) || !has_hook(kit, g)) return MenuResult::go_on;
        g.bait = bait->code;
        g.bait_spent = 0;
        g.lure_taken_off = none;
    } else if (const TackleRow* hook = row_for_command(hook_table, command)) {
        if (!rig_up(g)) return MenuResult::go_on;
        g.hook = hook->code;
    } else if (const TackleRow* sinker = row_for_command(sinker_table, command)) {
        if (!rig_up(g) || !has_hook(kit, g)) return MenuResult::go_on;
        g.sinker = sinker->code;
        g.no_sinker_chosen = 0;
    } else if (command == command::no_sinker) {
        if (!rig_up(g)) return MenuResult::go_on;
        g.sinker = none;
        g.no_sinker_chosen = 1;
    } else if (const OptionRow* frequency = row_for_command(frequency_table, command)) {
        g.atari_frequency = frequency->value;
    } else if (const OptionRow* hit = row_for_command(hit_table, command)) {
        g.hit_probability = hit->value;
    } else if (const TimeRow* time = row_for_command(time_table, command)) {
        g.time_mode = time->code;
        // The 30-minute cycle resumes where it stood when the settings were last saved.
        if (time->code == time_auto_cycle)
            g.auto_cycle_tick =
                leading_int(read_profile_string(settings_file(kit), "FishingPoint", "background_time", "0"));
    } else if (command == command::indicator) {
        g.indicator_flag = g.indicator_flag == 0 ? 1 : 0;
    } else if (command == command::sound_effects) {
        g.sound_flag = g.sound_flag == 0 ? 1 : 0;
        // Heard at once: what is still ringing stops now, not when it has played out.
        if (g.sound_flag == 0) kit.stop_sounds();
    } else if (command == command::pad_rumble) {
        g.vibration_flag = g.vibration_flag == 0 ? 1 : 0;
        // Felt at once: a strain under way stops now.
        if (g.vibration_flag == 0) kit.rumble({});
    } else if (command == command::bait_lost_events) {
        g.batelost_flag = g.batelost_flag == 0 ? 1 : 0;
    } else if (command == command::change_spot) {
        if (!kit.spot_dialog_exists()) return MenuResult::go_on;
        fill_spot_list(kit);
        kit.show_spot_dialog(true);
    } else if (command == command::open_cooler) {
        if (g.catch_screen_open == 1) keep_catch_and_close(kit, g);
        g.cooler_view_open = 1;
    } else if (command == command::empty_cooler) {
        clear_catch_log(kit);
    } else if (command == command::open_book) {
        if (g.catch_screen_open == 1) keep_catch_and_close(kit, g);
        g.book_open = 1;
    } else if (command == command::export_journal) {
        export_journal(kit);
    } else if (command == command::clear_journal) {
        clear_journal(kit);
    }
    return MenuResult::go_on;
}

}  // namespace kelvara
