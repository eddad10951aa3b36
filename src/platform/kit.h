#pragma once

// The one seam between the game and the machine it runs on. The game draws, reads input and draws
// random numbers only through a Kit, and reaches the desktop's services (menu bar, dialog, message
// boxes, settings file, folder listing) through it too, so that the real window, the headless renderer
// and the recording kit of the tests are interchangeable.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/game_folders.h"

namespace kelvara {

using ImageHandle = int;            // −1 means no picture; drawing −1 draws nothing
constexpr ImageHandle no_image = -1;
constexpr ImageHandle back_buffer = 0;  // the draw target shown by present; never a picture

using SoundHandle = int;            // −1 means no sound; playing −1 plays nothing
constexpr SoundHandle no_sound = -1;

using Colour = std::uint32_t;  // 0xRRGGBB
constexpr Colour rgb(int r, int g, int b) {
    return (static_cast<Colour>(r & 0xff) << 16) | (static_cast<Colour>(g & 0xff) << 8) |
           static_cast<Colour>(b & 0xff);
}

// Key codes of the keys the game reads (the classic keyboard scan codes).
namespace key {
constexpr int escape = 1;
constexpr int left_ctrl = 29;
constexpr int left_shift = 42;
constexpr int space = 57;
}  // namespace key

// Mouse button bits.
namespace button {
constexpr int left = 1;
constexpr int right = 2;
constexpr int middle = 4;
}  // namespace button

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

class Kit {
public:
    virtual ~Kit() = default;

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
    // 0 and the size, or −1 (and 0 × 0) for a handle that is no picture.
    virtual int image_size(ImageHandle image, int& width, int& height) = 0;
    // A new picture holding a rectangle of src; −1 when src is no picture or the rectangle is empty.
    virtual ImageHandle sub_image(int x, int y, int width, int height, ImageHandle src) = 0;
    // A new, fully transparent picture that can be drawn into (see set_draw_target).
    virtual ImageHandle make_screen(int width, int height) = 0;

    // Drawing into the back buffer. `transparent` 1 draws with the picture's transparency; 0 draws its
    // whole rectangle opaque. Angles are radians, clockwise on the screen positive. `flip` mirrors the
    // picture left-right within its own rectangle before it is placed.
    virtual void draw_image(int x, int y, ImageHandle image, int transparent) = 0;
    // Picture point (cx, cy) placed on (x, y), scaled and turned about it.
    virtual void draw_image_rotated(double x, double y, double cx, double cy, double scale, double angle,
                                    ImageHandle image, int transparent, int flip) = 0;
    // The same about the picture's centre.
    virtual void draw_image_centred(int x, int y, double scale, double angle, ImageHandle image,
                                    int transparent, int flip) = 0;
    virtual void draw_line(int x1, int y1, int x2, int y2, Colour colour, int thickness) = 0;
    // Mode 1: pictures drawn with opacity value / 255; mode 0: opaque.
    virtual void set_blend(int mode, int value) = 0;
    // One line of text, top-left at (x, y), in the font set by the four calls below.
    virtual void draw_text(int x, int y, Colour colour, std::string_view text) = 0;
    virtual void set_font_size(int size) = 0;
    virtual void set_font_thickness(int thickness) = 0;
    virtual void set_font_name(std::string_view name) = 0;
    virtual void set_font_type(int type) = 0;
    // Where the drawing operations draw: back_buffer, or a picture made by make_screen.
    virtual void set_draw_target(ImageHandle target) = 0;
    virtual void clear_screen() = 0;
    // Shows the back buffer, then waits for the next tick.
    virtual void present() = 0;

    // Input, sampled once per tick by the game.
    virtual void mouse_position(int& x, int& y) = 0;
    // Wheel notches since the last reset, forward positive; reset 1 starts counting anew.
    virtual int mouse_wheel(int reset) = 0;
    virtual int mouse_buttons() = 0;
    virtual int key_down(int code) = 0;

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

    // Uniform integer 0..n inclusive.
    virtual int random_upto(int n) = 0;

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
};

}  // namespace kelvara
