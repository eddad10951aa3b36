#pragma once

// The browser's kit: the 800 × 750 frame drawn by the game's painter and shown in a canvas at the
// page's own device pixels, letterboxed as in a window; the menu bar, the fishing-spot dialog and
// message boxes made in HTML from the game's own tables; the pointer, wheel, buttons and keys the
// page's events leave; gamepads through the Gamepad API; the mixer played through an AudioWorklet.
// The page's script (web/page/kelvara-page.js) does what only a page can; this kit asks it through
// a handful of calls and keeps every rule of the game on this side.
//
// The game runs as on a desktop, one pass after another: the program is compiled so that it can
// wait inside a call (emscripten's Asyncify), and the kit waits there for the next tick, for a
// message box's answer, for a picture the browser decodes and for the database to keep a record. The
// page stays responsive meanwhile: every wait hands the browser its event loop.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/canvas_kit.h"
#include "platform/shown_frame.h"
#include "platform/tick_pacer.h"

namespace kelvara {

class WebKit : public CanvasKit<KitBase> {
public:
    // The game's own files are in `folders.game` of the page's file system, the player's records in
    // the folders the page restored from its database before the game started.
    explicit WebKit(GameFolders folders);
    // Nothing of the page's environment needs setting before the game starts.
    static void prepare_process() {}
    // Where the page puts the game's files (/game) and the player's records (/records).
    static GameFolders page_folders();
    ~WebKit() override;

    int kit_init() override;
    void kit_end() override;
    void present() override;
    void decode_ahead(const std::vector<std::string>& paths) override;
    // Silent at once: what the page has queued for its output goes too.
    void stop_sounds() override;
    void mouse_position(int& x, int& y) override;
    MessageAnswer message_box(std::string_view text, std::string_view caption, MessageButtons buttons) override;
    // The page's height is no desktop's: the canvas is fitted to it whatever it is.
    int desktop_height() override { return 0; }
    void create_spot_dialog(const SpotDialogResource& resource, DialogProc proc) override;
    void destroy_spot_dialog() override;
    void show_spot_dialog(bool show) override;
    int spot_list_selection() override;
    // A page has no documents folder: the file is offered as a download, and named to the player.
    std::optional<std::string> give_player_file(std::string_view name, std::string_view bytes) override;

    // --- what the page adds, having no folders the player sees ---
    // An item of the page's own at the end of the drop-down of the game's menu entry `entry_title`
    // (as the game's table names it), run as the game's commands are, between two frames. Added
    // before kit_init.
    void add_page_command(std::string_view entry_title, std::string_view text, std::function<void()> run);
    // A button of the page's own in the spot dialog, run the same way.
    void add_spot_dialog_button(std::string_view text, std::function<void()> run);
    using TakeFile = std::function<void(const std::string& name, const std::string& bytes)>;
    // The player chooses a file of theirs (`accept` as the browser's chooser filters); `take` runs
    // with its name and bytes between two frames. Nothing runs when the player chooses none.
    void choose_file(std::string_view accept, TakeFile take);
    // Chooses the spot list's row of that name, if there is one.
    void select_spot(std::string_view name);
    // The bytes handed to the player as a file of that name, as the browser downloads one.
    void offer_download(std::string_view name, std::string_view bytes);

protected:
    void run_window_events() override;
    void show_mark(int command, bool on) override;
    bool pads_have_focus() override;
    PadTarget pad_target() override;
    void open_menu_bar() override;
    void press_desktop_key(NavKey key) override;
    void choose_spot_row(int row) override;
    bool add_spot_row(std::string_view name) override;
    void clear_spot_rows() override;

private:
    // The seed the page asks for (a test's known game), or one from the clock.
    static unsigned dice_seed();
    void take_page_events();
    void take_chosen_file();
    void show_changed_parts();
    void feed_sound();
    // Waits for the page's next frame at or after the deadline, handing the browser its event loop.
    void wait_for_tick(TickPacer::Clock::time_point deadline);

    struct PageCommand {
        std::string entry_title;
        std::string text;
        std::function<void()> run;
    };
    std::vector<PageCommand> page_commands_;
    std::function<void()> spot_dialog_button_;
    std::string spot_dialog_button_text_;
    TakeFile take_file_;

    ShownFrame shown_;
    int canvas_width_ = 0, canvas_height_ = 0;  // device pixels
    double pointer_x_ = 0.0, pointer_y_ = 0.0;  // device pixels within the canvas
    std::vector<int> events_;
    std::vector<std::uint8_t> rgba_;   // a changed part, as the canvas takes it
    std::vector<float> sound_;         // a mix handed to the page
    TickPacer pacer_;
    bool started_ = false;
};

}  // namespace kelvara
