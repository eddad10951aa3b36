#pragma once

// The real window: GTK 3 for the window, its menu bar, the fishing-spot dialog and message boxes;
// the frame drawn by the game's painter into the 800 × 750 back buffer and shown letterboxed in a
// resizable window; ticks paced at 60 a second; sounds mixed and played on the desktop's sound
// device. GTK and SDL types stay in the implementation.

#include <memory>
#include <string>

#include "platform/canvas_kit.h"
#include "platform/tick_pacer.h"

namespace kelvara {

class SoundOutput;

// The connection to the display, opened as the kit is made, before any part of the kit can start a
// thread (its text's font loading does): GDK changes the process environment as it opens the display.
struct GtkDisplay {
    GtkDisplay();
    bool display_open = false;
};

class GtkKit : private GtkDisplay, public CanvasKit<KitBase> {
public:
    // What GTK needs of the process environment, set by the program first thing, while it has one
    // thread.
    static void prepare_process();
    // The game's files and the player's records where `folders` puts them.
    explicit GtkKit(GameFolders folders);
    ~GtkKit() override;

    int kit_init() override;
    void kit_end() override;
    void present() override;
    void mouse_position(int& x, int& y) override;
    MessageAnswer message_box(std::string_view text, std::string_view caption, MessageButtons buttons) override;
    int desktop_height() override;
    void create_spot_dialog(const SpotDialogResource& resource, DialogProc proc) override;
    void destroy_spot_dialog() override;
    void show_spot_dialog(bool show) override;
    int spot_list_selection() override;

    // Called from the GTK signal handlers.
    struct Signals;

protected:
    void run_window_events() override;
    bool window_open() override;
    void show_mark(int command, bool on) override;
    // The pads: they play while the game, its menu or its dialog is the active window; a menu or a
    // box holding GTK's grab gets synthesized keys; the spot list is selected directly.
    bool pads_have_focus() override;
    PadTarget pad_target() override;
    void open_menu_bar() override;
    void press_desktop_key(NavKey key) override;
    void choose_spot_row(int row) override;
    // The spot list's rows, in a GtkListStore.
    bool add_spot_row(std::string_view name) override;
    void clear_spot_rows() override;

private:
    struct Widgets;
    void build_window();
    void build_menu();
    void wait_for_tick(TickPacer::Clock::time_point deadline);
    void send_key(unsigned keyval);

    std::unique_ptr<Widgets> w_;
    bool setting_marks_ = false;  // a mark set by the game must not run its command
    double smooth_wheel_ = 0.0;  // a touchpad's scrolling, in parts of a notch not yet counted
    int last_x_ = 0, last_y_ = 0;
    bool lost_focus_ = false;
    bool sending_pad_key_ = false;
    TickPacer pacer_;
    std::unique_ptr<SoundOutput> output_;  // while the window is open
};

}  // namespace kelvara
