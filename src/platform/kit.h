#pragma once

// The one seam between the game and the machine it runs on. The game draws, reads input and draws
// random numbers only through a Kit, and reaches the desktop's services (menu bar, dialog, message
// boxes, settings file, folder listing) through it too, so that the real window, the headless renderer
// and the recording kit of the tests are interchangeable. Its drawing part is a Painter and its random
// numbers are Dice: the game's draws and updates are handed only those.

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/dice.h"
#include "platform/game_folders.h"
#include "platform/pad.h"
#include "platform/painter.h"
#include "platform/play_controls.h"
#include "platform/tick_input.h"

namespace kelvara {

using SoundHandle = int;            // −1 means no sound; playing −1 plays nothing
constexpr SoundHandle no_sound = -1;

// The menu bar: entries left to right; an entry is either a command itself or a drop-down of items.
struct MenuItem {
    int command;
    std::string_view text;
    bool checked;  // the mark it carries when the menu is built
};
struct MenuEntry {
    std::string_view title;
    int command;                   // the entry's own command, or 0 for a drop-down
    std::vector<MenuItem> items;   // empty for a command entry
};
using MenuResource = std::vector<MenuEntry>;
using MenuHandler = std::function<void(int command)>;

// The fishing-spot dialog's texts; its buttons report the control ids below to its procedure.
struct SpotDialogResource {
    std::string_view caption;
    std::string_view apply_text;   // default button, control id 1
    std::string_view cancel_text;  // control id 2, also sent by the close box
    std::string_view help_text;    // above the list
    std::string_view note_text;    // below the list
};
using DialogProc = std::function<void(int control)>;
constexpr int dialog_apply = 1;
constexpr int dialog_cancel = 2;

enum class MessageButtons { ok, yes_no };
enum class MessageAnswer { ok, yes, no };

class Kit : public Painter, public Dice {
public:

    // Window and screen set-up, called before kit_init.
    virtual void set_screen_mode(int width, int height, int colour_bits, int refresh_rate) = 0;
    virtual void set_windowed(int windowed) = 0;
    virtual void set_window_scale(double x_scale, double y_scale) = 0;
    virtual void set_window_title(std::string_view title) = 0;
    virtual void set_window_icon(int icon_id) = 0;
    virtual void allow_window_resize(int allow, int keep_aspect) = 0;
    virtual void attach_menu(const MenuResource& menu, MenuHandler handler) = 0;

    // 0 on success, −1 when the window or the drawing cannot be started.
    virtual int kit_init() = 0;
    virtual void kit_end() = 0;

    // Runs pending window events (menu commands and the dialog run here). 0 to go on, −1 once the
    // window has been closed.
    virtual int pump_messages() = 0;
    // Sets a menu item's check mark. Never runs the item's command.
    virtual void check_menu_item(int command, int on) = 0;
    // Hands the dialog's keyboard navigation to the message pump; GTK does this by itself.
    virtual void register_dialog() = 0;

    // Pictures. Paths are the game's own relative names ("res\\rod0.png"), resolved from the game
    // folder. Every picture is decoded once, here.
    virtual ImageHandle load_image(std::string_view path) = 0;
    // These pictures are loaded next, usually in this order: a kit may decode them on other cores
    // meanwhile. Each still becomes a picture only through load_image.
    virtual void decode_ahead(const std::vector<std::string>& paths) { (void)paths; }
    // Cuts a strip into `count` cells of cell_w × cell_h, `across` per row and `down` rows, into out.
    // 0 on success; −1 (and every out handle −1) on failure.
    virtual int load_image_strip(std::string_view path, int count, int across, int down, int cell_w,
                                 int cell_h, ImageHandle* out) = 0;
    virtual int delete_image(ImageHandle image) = 0;
    // Shows the back buffer, then waits for the next tick.
    virtual void present() = 0;

    // Input, read once at the top of every tick into a TickInput.
    virtual void mouse_position(int& x, int& y) = 0;
    // Wheel notches since the last reset, forward positive; reset 1 starts counting anew.
    virtual int mouse_wheel(int reset) = 0;
    virtual int mouse_buttons() = 0;
    virtual int key_down(int code) = 0;
    // The input of one tick, the keyboard's play keys and the pads turned into the pointer, the
    // wheel, the buttons and the keys they stand for; the wheel's notches are counted anew from here.
    TickInput read_tick_input() {
        TickInput in;
        mouse_position(in.mouse_x, in.mouse_y);
        in.wheel = mouse_wheel(1);
        in.buttons = mouse_buttons();
        in.escape = key_down(key::escape) == 1;
        in.left_ctrl = key_down(key::left_ctrl) == 1;
        in.left_shift = key_down(key::left_shift) == 1;
        in.space = key_down(key::space) == 1;
        const Pads pads = read_pads();
        const bool desktop = desktop_has_pads();
        if (play_controls_.add(in, play_keys(), pads, !desktop).open_menu) open_menu_bar();
        for (NavKey key : pad_navigation_.keys(pads, desktop)) press_nav_key(key);
        return in;
    }

    // Gamepads: the pads plugged in now, each read once a tick (a kit without pads has none), and
    // a rumble for all of them. A pad plugged in is taken up at once and one pulled out let go.
    virtual Pads read_pads() { return {}; }
    virtual void rumble(const Rumble& rumble) { (void)rumble; }
    // The menu bar opened for a pad's Start, as F10 opens it.
    virtual void open_menu_bar() {}
    // Whether a menu, the spot dialog or a message box has the pads now; they then press its keys.
    virtual bool desktop_has_pads() { return false; }
    virtual void press_nav_key(NavKey key) { (void)key; }
    // Whether the menu command being run was chosen with a pad (a pad's choice to end the game is
    // asked about first: no slip of a thumb ends it).
    virtual bool chosen_with_pad() { return false; }

    // Sounds. Paths are the game's own relative names ("sound\\reel_fast.wav"), resolved from the
    // game folder, each read once, here. A kit without sound, or with no sound device, plays nothing
    // and says nothing: the game runs the same either way.
    virtual SoundHandle load_sound(std::string_view path) {
        (void)path;
        return no_sound;
    }
    // Starts a sound once, mixed over whatever else is playing; volume 0..1.
    virtual void play_sound(SoundHandle sound, double volume) {
        (void)sound;
        (void)volume;
    }
    // A continuous sound on loop channel 0..loop_channels−1, repeating without a seam. Volume 0
    // holds it silent where it stands, and it goes on from there when it is raised again; a change
    // of volume glides over a few milliseconds so that it never clicks.
    virtual void loop_sound(int channel, SoundHandle sound, double volume) {
        (void)channel;
        (void)sound;
        (void)volume;
    }
    static constexpr int loop_channels = 4;
    // Silences every sound at once, loops included (the player muted the game).
    virtual void stop_sounds() {}

    // Desktop services.
    virtual MessageAnswer message_box(std::string_view text, std::string_view caption,
                                      MessageButtons buttons) = 0;
    // Height of the work area of the monitor that holds the window (0 when unknown).
    virtual int desktop_height() = 0;
    // Full path of the running program.
    virtual std::string module_path() = 0;
    // Where the game's own files are and where this player's options and catch log are kept; by
    // default all beside the program, as in the portable game folder.
    virtual GameFolders folders() { return folders_beside(module_path()); }
    // Names in a folder of the game folder ("background") that could be opened as pictures: regular
    // files of sane size this player may read (no "." or "..", folders, FIFOs or devices), the
    // player's own spot pictures among them; nullopt when the folders cannot be read or hold none.
    virtual std::optional<std::vector<std::string>> list_folder(std::string_view folder) = 0;

    // The fishing-spot dialog: created hidden, shown and hidden by the game, its list filled by it.
    virtual void create_spot_dialog(const SpotDialogResource& resource, DialogProc proc) = 0;
    virtual void destroy_spot_dialog() = 0;
    virtual bool spot_dialog_exists() = 0;
    virtual void show_spot_dialog(bool show) = 0;
    virtual void spot_list_clear() = 0;
    virtual void spot_list_add(std::string_view name) = 0;
    // Index of the selected row, or −1.
    virtual int spot_list_selection() = 0;
    virtual std::string spot_list_text(int index) = 0;

protected:
    PlayKeys play_keys() {
        PlayKeys keys;
        keys.up = key_down(key::up) == 1;
        keys.down = key_down(key::down) == 1;
        keys.left = key_down(key::left) == 1;
        keys.right = key_down(key::right) == 1;
        keys.tilt_up = key_down(key::q) == 1;
        keys.tilt_down = key_down(key::a) == 1;
        keys.let_out = key_down(key::z) == 1;
        keys.wind_slow = key_down(key::x) == 1;
        keys.wind_fast = key_down(key::c) == 1;
        return keys;
    }
    // For a kit whose desktop runs its own loop (a modal message box): the pads steer it from there,
    // and what they held meanwhile is not taken for play afterwards.
    void pads_steer_desktop(const Pads& pads) {
        TickInput unused;
        play_controls_.add(unused, {}, pads, false);
        for (NavKey key : pad_navigation_.keys(pads, true)) press_nav_key(key);
    }

private:
    PlayControls play_controls_;
    PadNavigation pad_navigation_;
};

}  // namespace kelvara
