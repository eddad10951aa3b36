#pragma once

// A kit with no window and no drawing of its own: input, menu choices, dialog buttons and
// message-box answers are scripted by the caller, and what the game asked of the desktop is kept
// for the caller to read. The headless kit adds the real drawing to it; the logic tests' recording
// kit adds a log of the drawing calls instead, and so needs no Cairo, no fonts and no threads.

#include <deque>
#include <functional>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "platform/kit.h"

namespace kelvara {

class ScriptedKit : public Kit {
public:
    // The game folder holds res/ and background/; the program is taken to be <folder>/kelvara, and
    // the records are kept beside it.
    explicit ScriptedKit(std::string game_folder, unsigned seed = 1);
    // The game's files and the player's records where `folders` puts them.
    ScriptedKit(GameFolders folders, unsigned seed);

    // --- scripting -------------------------------------------------------------------------
    void set_mouse(int x, int y) { mouse_x_ = x, mouse_y_ = y; }
    void turn_wheel(int notches) { wheel_ += notches; }
    void set_buttons(int buttons) { buttons_ = buttons; }
    void set_key(int code, bool down) { keys_[code] = down; }
    void release_all_keys() { keys_.clear(); }
    void set_desktop_height(int height) { desktop_height_ = height; }
    void set_init_fails(bool fails) { init_fails_ = fails; }
    // The player chooses a menu item: its command runs inside the next pump_messages.
    void choose_menu(int command);
    // The player presses a button of the fishing-spot dialog (inside the next pump_messages).
    void press_dialog_button(int control);
    void select_spot_row(int index) { spot_selection_ = index; }
    // Gamepads plugged in, as the next readings find them; or a source that reads them each tick.
    void set_pads(Pads pads) { pads_ = std::move(pads), pad_source_ = nullptr; }
    void set_pad_source(std::function<Pads()> source) { pad_source_ = std::move(source); }
    // The player closes the window: the next pump_messages reports it.
    void close_window() { close_requested_ = true; }
    // Answers given to the next message boxes, in order; later boxes get OK or No.
    void answer_messages(std::vector<MessageAnswer> answers);

    // --- what the game did ------------------------------------------------------------------
    struct Message {
        std::string text;
        std::string caption;
        MessageButtons buttons;
    };
    const std::vector<Message>& messages() const { return messages_; }
    bool menu_checked(int command) const;
    bool menu_attached() const { return !menu_.empty(); }
    const MenuResource& menu() const { return menu_; }
    const std::string& window_title() const { return title_; }
    double window_scale() const { return window_scale_; }
    int window_icon() const { return icon_; }
    bool spot_dialog_shown() const { return spot_dialog_shown_; }
    const std::vector<std::string>& spot_list() const { return spot_list_; }
    long frames_presented() const { return frames_presented_; }
    // The rumbles asked for, each with the number of frames shown before it.
    struct RumbleCall {
        long frame;
        Rumble rumble;
    };
    const std::vector<RumbleCall>& rumbles() const { return rumbles_; }
    // The menu bar as a pad steers it: open, which title is selected, and the item of its
    // drop-down (−1 while the drop-down is closed).
    bool menu_bar_open() const { return menu_open_; }
    int menu_title() const { return menu_title_; }
    int menu_item() const { return menu_item_; }
    bool ended() const { return ended_; }

    // --- Kit, all but the pictures and the drawing ------------------------------------------
    void set_screen_mode(int, int, int, int) override {}
    void set_windowed(int) override {}
    void set_window_scale(double x_scale, double) override { window_scale_ = x_scale; }
    void set_window_title(std::string_view title) override { title_ = title; }
    void set_window_icon(int icon_id) override { icon_ = icon_id; }
    void allow_window_resize(int, int) override {}
    void attach_menu(const MenuResource& menu, MenuHandler handler) override;
    int kit_init() override { return init_fails_ ? -1 : 0; }
    void kit_end() override { ended_ = true; }
    int pump_messages() override;
    void check_menu_item(int command, int on) override;
    void register_dialog() override {}
    void present() override { ++frames_presented_; }
    void mouse_position(int& x, int& y) override { x = mouse_x_, y = mouse_y_; }
    int mouse_wheel(int reset) override;
    int mouse_buttons() override { return buttons_; }
    int key_down(int code) override;
    int random_upto(int n) override;
    Pads read_pads() override { return pad_source_ ? pad_source_() : pads_; }
    void rumble(const Rumble& rumble) override { rumbles_.push_back({frames_presented_, rumble}); }
    // A model of a desktop's menu bar and dialog steered by keys: the titles left and right, the
    // items up and down, confirm and cancel; in the spot dialog the list up and down, confirm
    // "変更" and cancel "ｷｬﾝｾﾙ".
    void open_menu_bar() override;
    bool desktop_has_pads() override { return menu_open_ || spot_dialog_shown_; }
    void press_nav_key(NavKey key) override;
    bool chosen_with_pad() override { return running_pad_choice_; }
    MessageAnswer message_box(std::string_view text, std::string_view caption,
                              MessageButtons buttons) override;
    int desktop_height() override { return desktop_height_; }
    std::string module_path() override { return module_path_; }
    GameFolders folders() override { return folders_; }
    std::optional<std::vector<std::string>> list_folder(std::string_view folder) override;
    void create_spot_dialog(const SpotDialogResource& resource, DialogProc proc) override;
    void destroy_spot_dialog() override;
    bool spot_dialog_exists() override { return static_cast<bool>(dialog_proc_); }
    void show_spot_dialog(bool show) override { spot_dialog_shown_ = show; }
    void spot_list_clear() override { spot_list_.clear(), spot_selection_ = -1; }
    void spot_list_add(std::string_view name) override { spot_list_.emplace_back(name); }
    int spot_list_selection() override { return spot_selection_; }
    std::string spot_list_text(int index) override;

private:
    std::string module_path_;
    GameFolders folders_;
    std::mt19937 random_;
    int mouse_x_ = 0, mouse_y_ = 0, wheel_ = 0, buttons_ = 0;
    std::map<int, bool> keys_;
    int desktop_height_ = 1080;
    bool init_fails_ = false;
    bool close_requested_ = false;
    bool ended_ = false;
    std::deque<std::function<void()>> pending_;  // what the next pump runs
    std::deque<MessageAnswer> answers_;
    std::vector<Message> messages_;
    MenuResource menu_;
    MenuHandler menu_handler_;
    std::map<int, bool> marks_;
    std::string title_;
    double window_scale_ = 1.0;
    int icon_ = 0;
    DialogProc dialog_proc_;
    bool spot_dialog_shown_ = false;
    std::vector<std::string> spot_list_;
    int spot_selection_ = -1;
    long frames_presented_ = 0;
    Pads pads_;
    std::function<Pads()> pad_source_;
    std::vector<RumbleCall> rumbles_;
    bool menu_open_ = false;
    int menu_title_ = 0, menu_item_ = -1;
    bool running_pad_choice_ = false;
};

}  // namespace kelvara
