#pragma once

// The one seam between the game and the machine it runs on. The game draws, reads input and draws
// random numbers only through a Kit, and reaches the desktop's services (menu bar, dialog, message
// boxes, settings file, folder listing) through it too, so that the real window, the headless renderer
// and the recording kit of the tests are interchangeable. Its drawing part is a Painter and its random
// numbers are Dice: the game's draws and updates are handed only those. What the kits of every
// machine share is written once, in KitBase (platform/kit_base.h).

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/dice.h"
#include "platform/game_folders.h"
#include "platform/local_time.h"
#include "platform/pad.h"
#include "platform/painter.h"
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
    // Window set-up, called before kit_init.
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

    // The input of one tick, read once at its top: the pointer, the wheel's notches since the last
    // reading, the buttons and the keys, with whatever other hands the kit knows (the keyboard's
    // play keys, gamepads) already turned into those.
    virtual TickInput read_tick_input() = 0;
    // Both motors of every gamepad (a kit without pads has none to rumble).
    virtual void rumble(const Rumble& rumble) { (void)rumble; }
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
    // The desktop's calendar and clock now, as the journal dates a catch (a test sets its own).
    virtual LocalDateTime local_date_time() { return local_date_time_now(); }
    // Hands the player a file the game made for them (an export) under `name`, a plain file name: a
    // desktop writes it into the player's documents folder, beside what is there (a free name is
    // found when one is taken); a page offers it as a download. What the player is told of where it
    // went; nothing when it could not be handed over.
    virtual std::optional<std::string> give_player_file(std::string_view name, std::string_view bytes) {
        (void)name, (void)bytes;
        return std::nullopt;
    }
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
};

}  // namespace kelvara
