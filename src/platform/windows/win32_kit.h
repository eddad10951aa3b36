#pragma once

// The real window on Windows: a Win32 window with the game's menu bar, the fishing-spot dialog and
// message boxes; the frame drawn by the game's painter into the 800 × 750 back buffer, scaled on our
// side into a DIB section of the window's size and copied 1:1 where it changed; ticks paced at 60 a
// second on a high-resolution waitable timer; sounds mixed and played through WASAPI. Windows types
// stay in the implementation.

#include <memory>
#include <string>

#include "platform/canvas_kit.h"
#include "platform/tick_pacer.h"

namespace kelvara {

class SoundOutput;
class XInputPads;

class Win32Kit : public CanvasKit<KitBase> {
  public:
    // Windows' kit needs nothing of the process environment.
    static void prepare_process() {}
    // The game's files and the player's records where `folders` puts them.
    explicit Win32Kit(GameFolders folders);
    ~Win32Kit() override;

    int kit_init() override;
    void kit_end() override;
    void present() override;

    void mouse_position(int& x, int& y) override;
    // The pads read through this instead of the system's XInput (tests); before kit_init.
    void use_pads(std::unique_ptr<XInputPads> pads);

    MessageAnswer message_box(std::string_view text, std::string_view caption,
                              MessageButtons buttons) override;
    int desktop_height() override;

    void create_spot_dialog(const SpotDialogResource& resource, DialogProc proc) override;
    void destroy_spot_dialog() override;
    void show_spot_dialog(bool show) override;
    int spot_list_selection() override;

    // The window's and the dialog's message procedures.
    struct Procedures;

  protected:
    void run_window_events() override;
    bool window_open() override;
    void show_mark(int command, bool on) override;
    // The spot list's rows, in a list box, chosen by LB_SETCURSEL.
    bool add_spot_row(std::string_view name) override;
    void clear_spot_rows() override;
    void choose_spot_row(int row) override;
    // The pads: they play while the game is the active application; Windows' menu and message-box
    // loops get posted keys.
    bool pads_have_focus() override { return !inactive_; }
    PadTarget pad_target() override;
    void open_menu_bar() override;
    void press_desktop_key(NavKey key) override;

  private:
    struct Window;
    void build_menu();
    void toggle_full_screen();
    void fit_picture_to_window();
    void wait_for_tick(TickPacer::Clock::time_point deadline);
    // Windows' menus and message boxes run loops of their own, where the game's ticks stop: a
    // timer reads the pads there, and they steer what has the input.
    void start_pad_timer();
    void stop_pad_timer();

    std::unique_ptr<Window> w_;
    XInputPads* xinput_ = nullptr;  // the pad reader, while it is XInput's
    int modal_loops_ = 0;         // menus and message boxes running their own loops
    bool pad_chose_ = false;      // the pad pressed Return in the menu: its command is the pad's
    bool inactive_ = false;       // another program has the desktop's focus
    int last_x_ = 0, last_y_ = 0;
    TickPacer pacer_;
    std::unique_ptr<SoundOutput> output_;  // while the window is open
};

}  // namespace kelvara
