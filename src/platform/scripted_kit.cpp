/*
 * Plays the desktop's part from a script: menu, spot dialog, message boxes, wheel, keys and random
 * numbers are answered from members rather than from a window. Menu commands and dialog buttons,
 * chosen directly or through press_nav_key, are queued in pending_ and take effect when
 * pump_messages runs them in order. The menu must be attached before it can be opened, and the
 * dialog's procedure is called only while the dialog is shown.
 */
#include "platform/scripted_kit.h"

#include <utility>

#include "platform/picture_files.h"

namespace kelvara {

ScriptedKit::ScriptedKit(std::string game_folder, unsigned seed)
    : ScriptedKit(folders_beside(game_folder + "/kelvara"), seed) {}

// Members are initialised in the order of their declaration, so module_path_ must stay declared
// before folders_, which moves the folders away.
ScriptedKit::ScriptedKit(GameFolders folders, unsigned seed)
    : module_path_(folders.game + "/kelvara"), folders_(std::move(folders)), random_(seed) {}

void ScriptedKit::choose_menu(int command) {
    pending_.emplace_back([this, command] {
        if (menu_handler_) menu_handler_(command);
    });
}

void ScriptedKit::press_dialog_button(int control) {
    // The dialog is checked when the action runs, so a press still queued when the dialog is
    // hidden or destroyed does nothing.
    pending_.emplace_back([this, control] {
        if (dialog_proc_ && spot_dialog_shown_) dialog_proc_(control);
    });
}

void ScriptedKit::open_menu_bar() {
    // press_nav_key indexes menu_ and takes remainders by its size, so an empty menu must not
    // open.
    if (menu_.empty()) return;
    menu_open_ = true;
    menu_title_ = 0;
    // −1 means that only the title is chosen and its list is not dropped.
    menu_item_ = -1;
}

void ScriptedKit::press_nav_key(NavKey key) {
    if (menu_open_) {
        const int titles = static_cast<int>(menu_.size());
        const MenuEntry& entry = menu_[static_cast<std::size_t>(menu_title_)];
        const int items = static_cast<int>(entry.items.size());
        switch (key) {
            case NavKey::left:
            case NavKey::right: {
                // Wraps at both ends: with 3 titles, left from title 0 gives (0 + 2) % 3 = 2.
                menu_title_ = (menu_title_ + (key == NavKey::left ? titles - 1 : 1)) % titles;
                const bool drops = !menu_[static_cast<std::size_t>(menu_title_)].items.empty();
                // A dropped list stays dropped on the neighbouring title, at its first item,
                // unless that title has none.
                menu_item_ = menu_item_ >= 0 && drops ? 0 : -1;
                break;
            }
            case NavKey::down:
                if (items > 0) menu_item_ = (menu_item_ + 1) % items;
                break;
            case NavKey::up:
                // −1 needs its own case: with 4 items the remainder would give (−1 + 3) % 4 = 2,
                // not the last item, 3.
                if (items > 0) menu_item_ = menu_item_ < 0 ? items - 1 : (menu_item_ + items - 1) % items;
                break;
            case NavKey::confirm: {
                // The first confirm only drops the list; a second one chooses. A title without
                // items gives its own command at once.
                if (items > 0 && menu_item_ < 0) {
                    menu_item_ = 0;
                    break;
                }
                const int command = items > 0 ? entry.items[static_cast<std::size_t>(menu_item_)].command : entry.command;
                menu_open_ = false;
                pending_.emplace_back([this, command] {
                    running_pad_choice_ = true;
                    if (menu_handler_) menu_handler_(command);
                    running_pad_choice_ = false;
                });
                break;
            }
            case NavKey::cancel:
                if (menu_item_ >= 0)
                    menu_item_ = -1;
                else
                    menu_open_ = false;
                break;
        }
        return;
    }
    if (!spot_dialog_shown_) return;
    // Unlike the menu, the list stops at its ends.
    if (key == NavKey::up || key == NavKey::down)
        spot_selection_ = row_after(key, spot_selection_, static_cast<int>(spot_list_.size()));
    if (key == NavKey::confirm) press_dialog_button(dialog_apply);
    if (key == NavKey::cancel) press_dialog_button(dialog_cancel);
}

void ScriptedKit::answer_messages(std::vector<MessageAnswer> answers) {
    answers_.insert(answers_.end(), answers.begin(), answers.end());
}

bool ScriptedKit::menu_checked(int command) const {
    const auto mark = marks_.find(command);
    return mark != marks_.end() && mark->second;
}

void ScriptedKit::attach_menu(const MenuResource& menu, MenuHandler handler) {
    menu_ = menu;
    menu_handler_ = std::move(handler);
    for (const auto& entry : menu_)
        for (const auto& item : entry.items) marks_[item.command] = item.checked;
}

int ScriptedKit::pump_messages() {
    while (!pending_.empty() && !close_requested_) {
        // Taken off the queue before it runs, since an action may queue others; those run in this
        // same call. A close request leaves the rest queued.
        auto action = std::move(pending_.front());
        pending_.pop_front();
        action();
    }
    return close_requested_ ? -1 : 0;
}

void ScriptedKit::check_menu_item(int command, int on) { marks_[command] = on != 0; }

int ScriptedKit::mouse_wheel(int reset) {
    const int notches = wheel_;
    if (reset) wheel_ = 0;
    return notches;
}

int ScriptedKit::key_down(int code) {
    const auto k = keys_.find(code);
    return k != keys_.end() && k->second ? 1 : 0;
}

int ScriptedKit::random_upto(int n) {
    // Both ends are included: 3 gives 0 to 3. For n ≤ 0 the generator is not advanced.
    if (n <= 0) return 0;
    return std::uniform_int_distribution<int>(0, n)(random_);
}

MessageAnswer ScriptedKit::message_box(std::string_view text, std::string_view caption, MessageButtons buttons) {
    messages_.push_back(Message{std::string(text), std::string(caption), buttons});
    if (!answers_.empty()) {
        const MessageAnswer answer = answers_.front();
        answers_.pop_front();
        return answer;
    }
    // With no scripted answer left, a box that asks something is declined.
    return buttons == MessageButtons::ok ? MessageAnswer::ok : MessageAnswer::no;
}

std::optional<std::vector<std::string>> ScriptedKit::list_folder(std::string_view folder) {
    return list_picture_files(folders(), folder);
}

void ScriptedKit::create_spot_dialog(const SpotDialogResource&, DialogProc proc) {
    dialog_proc_ = std::move(proc);
    spot_dialog_shown_ = false;
}

void ScriptedKit::destroy_spot_dialog() {
    dialog_proc_ = nullptr;
    spot_dialog_shown_ = false;
}

std::string ScriptedKit::spot_list_text(int index) {
    if (index < 0 || static_cast<std::size_t>(index) >= spot_list_.size()) return {};
    return spot_list_[static_cast<std::size_t>(index)];
}

}  // namespace kelvara
