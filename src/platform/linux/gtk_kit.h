#pragma once

// The real window: GTK 3 for the window, its menu bar, the fishing-spot dialog and message boxes;
// the frame drawn by the game's painter into the 800 × 750 back buffer and shown letterboxed in a
// resizable window; ticks paced at 60 a second; sounds mixed and played on the desktop's sound
// device. GTK and SDL types stay in the implementation.

#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <random>
#include <set>
#include <string>

#include "platform/canvas_kit.h"
#include "platform/letterbox.h"
#include "platform/tick_pacer.h"

namespace kelvara {

class Mixer;
class SdlPads;
class SoundOutput;

// The connection to the display, opened as the kit is made, before any part of the kit can start a
// thread (its text's font loading does): GDK changes the process environment as it opens the display.
struct GtkDisplay {
    GtkDisplay();
    bool display_open = false;
};

class GtkKit : private GtkDisplay, public CanvasKit<Kit> {
public:
    // What GTK needs of the process environment, set by the program first thing, while it has one
    // thread.
    static void prepare_process();
    // The game's files and the player's records where `folders` puts them.
    explicit GtkKit(GameFolders folders);
    ~GtkKit() override;
    GtkKit(const GtkKit&) = delete;
    GtkKit& operator=(const GtkKit&) = delete;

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
    int mouse_wheel(int reset) override;
    int mouse_buttons() override { return buttons_; }
    int key_down(int code) override { return keys_.count(code) || tapped_.count(code) ? 1 : 0; }
    Pads read_pads() override;
    void rumble(const Rumble& rumble) override;
    void open_menu_bar() override;
    bool desktop_has_pads() override;
    void press_nav_key(NavKey key) override;
    bool chosen_with_pad() override { return running_pad_choice_; }
    SoundHandle load_sound(std::string_view path) override;
    void play_sound(SoundHandle sound, double volume) override;
    void loop_sound(int channel, SoundHandle sound, double volume) override;
    void stop_sounds() override;
    int random_upto(int n) override;
    MessageAnswer message_box(std::string_view text, std::string_view caption, MessageButtons buttons) override;
    int desktop_height() override;
    std::string module_path() override;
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

    // Called from the GTK signal handlers.
    struct Signals;

private:
    struct Widgets;
    void build_window();
    void build_menu();
    void release_input();
    // Runs game code now inside pump_messages, or keeps it for the next pump.
    void run_game_code(std::function<void()> code);
    void wait_for_tick(TickPacer::Clock::time_point deadline);
    // Whether the pads may act: the game, its menu or its dialog has the desktop's focus.
    bool pads_have_focus();
    void send_key(unsigned keyval);

    std::unique_ptr<Widgets> w_;
    std::string title_;
    int icon_id_ = 0;
    double scale_ = 1.0;
    bool resizable_ = true;
    MenuResource menu_;
    MenuHandler menu_handler_;
    bool setting_marks_ = false;  // a mark set by the game must not run its command
    DialogProc dialog_proc_;
    bool closed_ = false;
    bool pumping_ = false;
    std::deque<std::function<void()>> waiting_game_code_;

    int last_x_ = 0, last_y_ = 0;
    int wheel_ = 0;
    double smooth_wheel_ = 0.0;
    int buttons_ = 0;
    std::set<int> keys_;
    std::set<int> tapped_;  // pressed since the last frame, held or not: a quick tap is not lost
    std::unique_ptr<SdlPads> pads_;
    bool lost_focus_ = false;
    bool sending_pad_key_ = false;
    bool running_pad_choice_ = false;
    std::mt19937 random_;
    TickPacer pacer_;
    std::string module_path_;
    GameFolders folders_;
    std::unique_ptr<Mixer> mixer_;          // from the start, so sounds load before the window opens
    std::unique_ptr<SoundOutput> output_;   // while the window is open
};

}  // namespace kelvara
