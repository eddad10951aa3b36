#pragma once

// A kit with no window and no drawing of its own: input, menu choices, dialog buttons and
// message-box answers are scripted by the caller, and what the game asked of the desktop is kept
// for the caller to read. The headless kit adds the real drawing to it; the logic tests' recording
// kit adds a log of the drawing calls instead, and so needs no Cairo, no fonts and no threads.

#include <deque>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/kit_base.h"

namespace kelvara {

class ScriptedKit : public KitBase {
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
    // Gamepads plugged in, as the next readings find them; or a source that reads them each tick
    // into the buffer it is given.
    void set_pads(Pads pads) { pads_ = std::move(pads), pad_source_ = nullptr; }
    void set_pad_source(std::function<void(Pads&)> source) { pad_source_ = std::move(source); }
    // Another program takes the desktop's focus (false), or gives it back.
    void set_focus(bool focused) { focused_ = focused; }
    // The player closes the window: the next pump_messages reports it.
    void close_window() { window_closed(); }
    // The desktop's clock as the game reads it from here on; the real one until set.
    void set_date_time(LocalDateTime now) { date_time_ = now; }
    // Where the player's documents are (none until set).
    void set_documents_folder(std::string folder) { documents_folder_ = std::move(folder); }
    // Answers given to the next message boxes, in order; later boxes get OK or No.
    void answer_messages(std::vector<MessageAnswer> answers);

    // --- what the game did ------------------------------------------------------------------
    struct Message {
        std::string text;
        std::string caption;
        MessageButtons buttons;
    };
    const std::vector<Message>& messages() const { return messages_; }
    bool menu_checked(int command) const { return marked(command); }
    bool menu_attached() const { return !menu().empty(); }
    using KitBase::menu;
    using KitBase::window_title;
    double window_scale() const { return window_scale_; }
    using KitBase::window_icon;
    bool spot_dialog_shown() const { return spot_dialog_shown_; }
    const std::vector<std::string>& spot_list() const { return spot_names(); }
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
    // The scale asked for, as it was asked (the window kits refuse a scale no window could have).
    void set_window_scale(double x_scale, double y_scale) override;
    int kit_init() override { return init_fails_ ? -1 : 0; }
    void kit_end() override { ended_ = true; }
    void present() override { ++frames_presented_; }
    void mouse_position(int& x, int& y) override { x = mouse_x_, y = mouse_y_; }
    int mouse_wheel(int reset) override;
    int mouse_buttons() override { return buttons_; }
    int key_down(int code) override;
    MessageAnswer message_box(std::string_view text, std::string_view caption,
                              MessageButtons buttons) override;
    int desktop_height() override { return desktop_height_; }
    LocalDateTime local_date_time() override { return date_time_ ? *date_time_ : KitBase::local_date_time(); }
    void create_spot_dialog(const SpotDialogResource& resource, DialogProc proc) override;
    void destroy_spot_dialog() override;
    void show_spot_dialog(bool show) override { spot_dialog_shown_ = show; }
    int spot_list_selection() override { return spot_selection_; }

protected:
    // A model of a desktop's menu bar and dialog steered by keys: the titles left and right, the
    // items up and down, confirm and cancel; in the spot dialog the list up and down, confirm
    // "変更" and cancel "ｷｬﾝｾﾙ".
    void open_menu_bar() override;
    PadTarget pad_target() override;
    void press_desktop_key(NavKey key) override;
    void choose_spot_row(int row) override { spot_selection_ = row; }
    void read_machine_pads(Pads& pads) override;
    void rumble_machine_pads(const Rumble& rumble) override { rumbles_.push_back({frames_presented_, rumble}); }
    bool pads_have_focus() override { return focused_; }
    std::string documents_folder() override { return documents_folder_; }
    bool add_spot_row(std::string_view) override { return true; }
    void clear_spot_rows() override { spot_selection_ = -1; }

private:
    int mouse_x_ = 0, mouse_y_ = 0, wheel_ = 0, buttons_ = 0;
    std::map<int, bool> keys_;
    int desktop_height_ = 1080;
    bool init_fails_ = false;
    bool ended_ = false;
    bool focused_ = true;
    std::deque<MessageAnswer> answers_;
    std::vector<Message> messages_;
    double window_scale_ = 1.0;
    bool spot_dialog_shown_ = false;
    int spot_selection_ = -1;
    long frames_presented_ = 0;
    Pads pads_;
    std::function<void(Pads&)> pad_source_;
    std::vector<RumbleCall> rumbles_;
    bool menu_open_ = false;
    int menu_title_ = 0, menu_item_ = -1;
    std::optional<LocalDateTime> date_time_;
    std::string documents_folder_;
};

}  // namespace kelvara
