#pragma once

// The real window on Windows: a Win32 window with the game's menu bar, the fishing-spot dialog and
// message boxes; the frame drawn by the game's painter into the 800 × 750 back buffer, scaled on our
// side into a DIB section of the window's size and copied 1:1 where it changed; ticks paced at 60 a
// second on a high-resolution waitable timer; sounds mixed and played through WASAPI. Windows types
// stay in the implementation.

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <random>
#include <string>

#include "platform/canvas_kit.h"
#include "platform/tick_pacer.h"

namespace kelvara {

class Mixer;
class SoundOutput;
class XInputPads;

// The input the window's messages leave for the next tick. A press is latched until that tick reads
// it, so a click or a tap quicker than a tick is never lost; a release takes effect at once.
class LatchedInput {
  public:
    void press_button(int bit) { held_buttons_ |= bit, pressed_buttons_ |= bit; }
    void release_button(int bit) { held_buttons_ &= ~bit; }
    void press_key(int code);
    void release_key(int code);
    // A wheel turn in Windows' units (WHEEL_DELTA, 120, a notch); partial turns add up.
    void turn_wheel(int delta);
    // Everything let go: the window lost the keyboard, or a menu or a box took the input.
    void release_all();

    // What a tick reads: held now, or pressed since the last reading.
    int read_buttons();
    bool read_key(int code);
    int read_wheel(bool reset);

  private:
    static int key_bit(int code);
    int held_buttons_ = 0, pressed_buttons_ = 0;
    int held_keys_ = 0, pressed_keys_ = 0;
    int wheel_ = 0;            // whole notches not yet read
    int wheel_remainder_ = 0;  // part of a notch, in WHEEL_DELTA units
};

class Win32Kit : public CanvasKit<Kit> {
  public:
    // Windows' kit needs nothing of the process environment.
    static void prepare_process() {}
    // The game's files and the player's records where `folders` puts them.
    explicit Win32Kit(GameFolders folders);
    ~Win32Kit() override;
    Win32Kit(const Win32Kit&) = delete;
    Win32Kit& operator=(const Win32Kit&) = delete;

    void set_screen_mode(int, int, int, int) override {}
    void set_windowed(int) override {}
    void set_window_scale(double x_scale, double y_scale) override;
    void set_window_title(std::string_view title) override { title_ = title; }
    void set_window_icon(int icon_id) override { icon_id_ = icon_id; }
    void allow_window_resize(int allow, int) override { resizable_ = allow != 0; }
    void attach_menu(const MenuResource& menu, MenuHandler handler) override;

    int kit_init() override;
    void kit_end() override;
    int pump_messages() override;
    void check_menu_item(int command, int on) override;
    void register_dialog() override {}

    void present() override;

    void mouse_position(int& x, int& y) override;
    int mouse_wheel(int reset) override { return input_.read_wheel(reset != 0); }
    int mouse_buttons() override { return input_.read_buttons(); }
    int key_down(int code) override { return input_.read_key(code) ? 1 : 0; }
    Pads read_pads() override;
    void rumble(const Rumble& rumble) override;
    void open_menu_bar() override;
    bool desktop_has_pads() override;
    void press_nav_key(NavKey key) override;
    bool chosen_with_pad() override { return running_pad_choice_; }
    // The pads read through this instead of the system's XInput (tests); before kit_init.
    void use_pads(std::unique_ptr<XInputPads> pads);

    SoundHandle load_sound(std::string_view path) override;
    void play_sound(SoundHandle sound, double volume) override;
    void loop_sound(int channel, SoundHandle sound, double volume) override;
    void stop_sounds() override;

    int random_upto(int n) override;

    MessageAnswer message_box(std::string_view text, std::string_view caption,
                              MessageButtons buttons) override;
    int desktop_height() override;
    std::string module_path() override { return module_path_; }
    GameFolders folders() override { return folders_; }
    std::optional<std::vector<std::string>> list_folder(std::string_view folder) override;

    void create_spot_dialog(const SpotDialogResource& resource, DialogProc proc) override;
    void destroy_spot_dialog() override;
    bool spot_dialog_exists() override;
    void show_spot_dialog(bool show) override;
    void spot_list_clear() override;
    void spot_list_add(std::string_view name) override;
    int spot_list_selection() override;
    std::string spot_list_text(int index) override;

    // The window's and the dialog's message procedures.
    struct Procedures;

  private:
    struct Window;
    void build_menu();
    void toggle_full_screen();
    void fit_picture_to_window();
    void run_messages();
    // Runs game code now inside pump_messages, or keeps it for the next pump.
    void run_game_code(std::function<void()> code);
    void wait_for_tick(TickPacer::Clock::time_point deadline);
    // Windows' menus and message boxes run loops of their own, where the game's ticks stop: a
    // timer reads the pads there, and they steer what has the input.
    void start_pad_timer();
    void stop_pad_timer();
    void steer_with_pads();

    std::unique_ptr<Window> w_;
    std::string title_;
    int icon_id_ = 0;
    double scale_ = 1.0;
    bool resizable_ = true;
    MenuResource menu_;
    MenuHandler menu_handler_;
    DialogProc dialog_proc_;
    bool closed_ = false;
    bool pumping_ = false;
    std::deque<std::function<void()>> waiting_game_code_;
    LatchedInput input_;
    std::unique_ptr<XInputPads> pads_;
    int modal_loops_ = 0;         // menus and message boxes running their own loops
    bool pad_chose_ = false;      // the pad pressed Return in the menu: its command is the pad's
    bool running_pad_choice_ = false;
    bool inactive_ = false;       // another program has the desktop's focus
    int last_x_ = 0, last_y_ = 0;
    std::mt19937 random_;
    TickPacer pacer_;
    std::string module_path_;
    GameFolders folders_;
    std::unique_ptr<Mixer> mixer_;         // from the start, so sounds load before the window opens
    std::unique_ptr<SoundOutput> output_;  // while the window is open
};

}  // namespace kelvara
