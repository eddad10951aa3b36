#pragma once

// What every kit shares, whatever machine it runs on: the window's set-up kept for the kit to build
// its window with; the menu table and its marks; game code chosen on the desktop (a menu command, a
// dialog button) queued to run inside pump_messages, between two frames; the sounds forwarded to the
// game's mixer; the dice; the folders and their listing; the spot list's names; and the input of a
// tick: the kit's pointer, wheel, buttons and keys, with the keyboard's play keys and the pads turned
// into those (PlayControls), and the pads steering a menu, the spot dialog or a message box while one
// has them (PadNavigation, pad_step). The window kits (GTK, Win32) and the scripted kit of the tests
// are built on it and keep only what their machine does differently.

#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "platform/kit.h"
#include "platform/latched_input.h"
#include "platform/pad_steering.h"
#include "platform/play_controls.h"

namespace kelvara {

class Mixer;

class KitBase : public Kit {
public:
    ~KitBase() override;
    KitBase(const KitBase&) = delete;
    KitBase& operator=(const KitBase&) = delete;

    void set_window_scale(double x_scale, double y_scale) override;
    void set_window_title(std::string_view title) override { title_ = title; }
    void set_window_icon(int icon_id) override { icon_id_ = icon_id; }
    void allow_window_resize(int allow, int keep_aspect) override;
    void attach_menu(const MenuResource& menu, MenuHandler handler) override;
    // Runs the game code chosen since the last pump, in the order it was chosen, then the window's
    // events (a bounded number of them); −1 once the window has been closed.
    int pump_messages() override;
    void check_menu_item(int command, int on) override;

    TickInput read_tick_input() override;
    // The machine's own input, as a tick reads it (a press latched since the last reading counts
    // once): the pointer in the game's 800 × 750; the wheel's notches since the last reset (reset 1
    // counts anew), forward positive; the button bits; whether a key of the key codes is down (1).
    // A window kit reads the latch its events leave (latched_input()); the scripted kit, its script.
    virtual void mouse_position(int& x, int& y) = 0;
    virtual int mouse_wheel(int reset);
    virtual int mouse_buttons();
    virtual int key_down(int code);
    // The pads plugged in now, read into a buffer that is kept: none while the game, its menu or
    // its dialog does not have the desktop's focus (they are stilled once as it goes).
    const Pads& read_pads();
    // Sent only while the game has the focus.
    void rumble(const Rumble& rumble) override;
    // Whether a menu, the spot dialog or a message box has the pads now; they then press its keys.
    bool desktop_has_pads() { return pad_target() != PadTarget::game; }
    // The machine's pads from here on (none: no pads); the reader it replaces is stilled first.
    void use_pad_reader(std::unique_ptr<PadReader> reader);
    bool chosen_with_pad() override { return running_pad_choice_; }

    SoundHandle load_sound(std::string_view path) override;
    void play_sound(SoundHandle sound, double volume) override;
    void loop_sound(int channel, SoundHandle sound, double volume) override;
    void stop_sounds() override;

    int random_upto(int n) override;
    std::string module_path() override { return module_path_; }
    GameFolders folders() override { return folders_; }
    std::optional<std::vector<std::string>> list_folder(std::string_view folder) override;
    // Writes the file whole into documents_folder(), beside what is there.
    std::optional<std::string> give_player_file(std::string_view name, std::string_view bytes) override;

    bool spot_dialog_exists() override { return static_cast<bool>(dialog_proc_); }
    void spot_list_clear() override;
    void spot_list_add(std::string_view name) override;
    std::string spot_list_text(int index) override;

protected:
    // Sound is mixed only by a kit made with a mixer.
    enum class Sound { silent, mixed };
    KitBase(GameFolders folders, std::string module_path, unsigned seed, Sound sound);
    // A seed from the clock, for a kit whose dice are not scripted.
    static unsigned seed_from_clock();

    // Where this player keeps documents; empty where the machine names none.
    virtual std::string documents_folder() { return documents_folder_of_process(); }

    // The window's set-up, as the game asked for it.
    double window_scale() const { return scale_; }
    const std::string& window_title() const { return title_; }
    int window_icon() const { return icon_id_; }
    bool resizable() const { return resizable_; }
    const MenuResource& menu() const { return menu_; }
    bool marked(int command) const;
    Mixer* mixer() { return mixer_.get(); }
    LatchedInput& latched_input() { return input_; }
    const std::vector<std::string>& spot_names() const { return spot_names_; }

    // Game code from the desktop runs now inside pump_messages, or waits for the next one: the
    // game's menu commands and dialog run only between two frames, and one chosen while present
    // waits for the tick waits with it.
    void run_game_code(std::function<void()> code);
    // A menu command chosen; `by_pad` when a pad chose it.
    void run_menu_command(int command, bool by_pad);
    // A button of the spot dialog (dialog_apply or dialog_cancel), its close box being cancel.
    void press_dialog_button(int control);
    // The spot dialog's procedure, from its making (spot_dialog_exists) to its end.
    void keep_dialog_proc(DialogProc proc) { dialog_proc_ = std::move(proc); }
    void forget_dialog_proc() { dialog_proc_ = nullptr; }
    // The player closed the window: the next pump says so.
    void window_closed() { closed_ = true; }
    bool closing() const { return closed_; }

    // For a kit whose desktop runs a loop of its own (a modal message box, a Win32 menu): the pads
    // steer what has them from there, and what they held meanwhile is not taken for play afterwards.
    void steer_desktop_with_pads();

    // --- what each machine does its own way ---
    // The window's pending events, a bounded number of them.
    virtual void run_window_events() {}
    // Whether the window is there (pump_messages says −1 once it is gone).
    virtual bool window_open() { return true; }
    // A menu item's mark shown as the game set it, without running its command.
    virtual void show_mark(int command, bool on) { (void)command, (void)on; }
    // The machine's pads, read into `pads` (emptied first): the pad reader's, if any.
    virtual void read_machine_pads(Pads& pads);
    virtual void rumble_machine_pads(const Rumble& rumble);
    // Whether the game, its menu or its dialog has the desktop's focus, so that the pads may act.
    virtual bool pads_have_focus() { return true; }
    // What has the pads, and how a step is carried out there.
    virtual PadTarget pad_target() { return PadTarget::game; }
    virtual void open_menu_bar() {}
    virtual void press_desktop_key(NavKey key) { (void)key; }
    virtual void choose_spot_row(int row) { (void)row; }
    // The spot list's rows as the machine shows them; the names themselves are kept here.
    virtual bool add_spot_row(std::string_view name) = 0;
    virtual void clear_spot_rows() {}

private:
    void steer(const std::vector<NavKey>& keys);

    std::string module_path_;
    GameFolders folders_;
    std::mt19937 random_;
    std::unique_ptr<Mixer> mixer_;

    std::string title_;
    int icon_id_ = 0;
    double scale_ = 1.0;
    bool resizable_ = true;
    MenuResource menu_;
    MenuHandler menu_handler_;
    std::map<int, bool> marks_;
    DialogProc dialog_proc_;
    std::vector<std::string> spot_names_;  // the names as listed, byte for byte

    bool closed_ = false;
    bool pumping_ = false;
    std::deque<std::function<void()>> waiting_game_code_;
    bool running_pad_choice_ = false;

    LatchedInput input_;
    std::unique_ptr<PadReader> pad_reader_;
    Pads pads_;
    bool pads_stilled_ = false;  // told to stop as the focus went
    PlayControls play_controls_;
    PadNavigation pad_navigation_;
};

}  // namespace kelvara
