/*
 * Stands in for a desktop: scripted state goes in through setters, and the game's readings,
 * message boxes and menu steering are answered from it. Menu choices from a script and from pad
 * navigation both end in run_menu_command, with a flag telling them apart. The open menu and the
 * shown dialog decide, through pad_target, where navigation goes.
 */
#include "platform/scripted_kit.h"

#include <utility>

namespace kelvara {

ScriptedKit::ScriptedKit(std::string game_folder, unsigned seed)
    : ScriptedKit(folders_beside(game_folder + "/kelvara"), seed) {}

ScriptedKit::ScriptedKit(GameFolders folders, unsigned seed)
    : KitBase(folders, folders.game + "/kelvara", seed, Sound::silent) {}

void ScriptedKit::choose_menu(int command) { run_menu_command(command, false); }

void ScriptedKit::press_dialog_button(int control) {
    if (spot_dialog_shown_) KitBase::press_dialog_button(control);
}

void ScriptedKit::set_window_scale(double x_scale, double y_scale) {
    window_scale_ = x_scale;
    KitBase::set_window_scale(x_scale, y_scale);
}

// Starts on the first title with its drop-down closed. An empty bar stays closed.
void ScriptedKit::open_menu_bar() {
    if (menu().empty()) return;
    menu_open_ = true;
    menu_title_ = 0;
    menu_item_ = -1;
}

PadTarget ScriptedKit::pad_target() {
    if (menu_open_) return PadTarget::menu_or_box;
    return spot_dialog_shown_ ? PadTarget::spot_dialog : PadTarget::game;
}

void ScriptedKit::press_desktop_key(NavKey key) {
    const MenuResource& bar = menu();
    if (!menu_open_ || bar.empty()) return;
    const int titles = static_cast<int>(bar.size());
    const MenuEntry& entry = bar[static_cast<std::size_t>(menu_title_)];
    const int items = static_cast<int>(entry.items.size());
    switch (key) {
        case NavKey::left:
        case NavKey::right: {
            // Left adds titles - 1 to keep the remainder non-negative: from title 0 of 3, (0 + 2)
            // % 3 wraps to 2.
            menu_title_ = (menu_title_ + (key == NavKey::left ? titles - 1 : 1)) % titles;
            const bool drops = !bar[static_cast<std::size_t>(menu_title_)].items.empty();
            // An open drop-down carries over to the new title at its first item, but closes if
            // that title has none.
            menu_item_ = menu_item_ >= 0 && drops ? 0 : -1;
            break;
        }
        case NavKey::down:
            if (items > 0) menu_item_ = (menu_item_ + 1) % items;
            break;
        case NavKey::up:
            // With nothing selected, up must jump to the last item; the general formula would turn
            // -1 of 3 items into 1.
            if (items > 0) menu_item_ = menu_item_ < 0 ? items - 1 : (menu_item_ + items - 1) % items;
            break;
        case NavKey::confirm: {
            if (items > 0 && menu_item_ < 0) {
                menu_item_ = 0;
                break;
            }
            // The index is valid here, since confirm on a closed drop-down only opened it and left
            // above.
            const int command =
                items > 0 ? entry.items[static_cast<std::size_t>(menu_item_)].command : entry.command;
            // Closed before the command runs, so pad_target no longer reports the menu during it.
            menu_open_ = false;
            run_menu_command(command, true);
            break;
        }
        case NavKey::cancel:
            if (menu_item_ >= 0)
                menu_item_ = -1;
            else
                menu_open_ = false;
            break;
    }
}

void ScriptedKit::read_machine_pads(Pads& pads) {
    if (pad_source_)
        pad_source_(pads);
    else
        pads = pads_;
}

void ScriptedKit::answer_messages(std::vector<MessageAnswer> answers) {
    answers_.insert(answers_.end(), answers.begin(), answers.end());
}

int ScriptedKit::mouse_wheel(int reset) {
    const int notches = wheel_;
    if (reset) wheel_ = 0;
    return notches;
}

int ScriptedKit::key_down(int code) {
    const auto k = keys_.find(code);
    // Looked up with find, so asking about an unscripted key adds no entry.
    return k != keys_.end() && k->second ? 1 : 0;
}

MessageAnswer ScriptedKit::message_box(std::string_view text, std::string_view caption, MessageButtons buttons) {
    // Recorded before answering, as owned copies, because the views may not outlive the call.
    messages_.push_back(Message{std::string(text), std::string(caption), buttons});
    if (!answers_.empty()) {
        const MessageAnswer answer = answers_.front();
        answers_.pop_front();
        return answer;
    }
    return buttons == MessageButtons::ok ? MessageAnswer::ok : MessageAnswer::no;
}

void ScriptedKit::create_spot_dialog(const SpotDialogResource&, DialogProc proc) {
    keep_dialog_proc(std::move(proc));
    spot_dialog_shown_ = false;
}

void ScriptedKit::destroy_spot_dialog() {
    forget_dialog_proc();
    spot_dialog_shown_ = false;
}

}  // namespace kelvara
