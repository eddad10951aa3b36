#pragma once

// What the tests of hostile files and faults share on every machine: a watchdog that turns a hang into
// a failure, hostile pictures made byte by byte, and the catch log and settings file read back
// independently of the game's own readers. What only Linux can do (a disk that fills up, permissions
// that bind or not, forking): linux/posix_faults.h.

#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "platform/kit.h"

namespace kelvara::testing {

// Ends the test process with a message naming what it was doing when it has not finished within
// `seconds`: a blocked open or an endless read must fail the test, not hold the whole run still. One
// at a time; each machine defines it in its own folder.
class Watchdog {
public:
    Watchdog(const std::string& doing, unsigned seconds = 20);
    ~Watchdog();
    Watchdog(const Watchdog&) = delete;
    Watchdog& operator=(const Watchdog&) = delete;
};

// The desktop services the game's writers use (the program's path, random draws, message boxes),
// with no window and nothing drawn. Unlike the kits that draw, it starts no font machinery (and none
// of its threads), so a child process makes one in no time.
class WriterKit final : public Kit {
public:
    explicit WriterKit(std::string game_folder, unsigned seed = 1)
        : module_path_(std::move(game_folder) + "/kelvara"), random_(seed) {}
    int messages_shown() const { return messages_shown_; }

    int random_upto(int n) override { return n <= 0 ? 0 : std::uniform_int_distribution<int>(0, n)(random_); }
    MessageAnswer message_box(std::string_view, std::string_view, MessageButtons buttons) override {
        ++messages_shown_;
        return buttons == MessageButtons::ok ? MessageAnswer::ok : MessageAnswer::no;
    }
    std::string module_path() override { return module_path_; }

    void set_window_scale(double, double) override {}
    void set_window_title(std::string_view) override {}
    void set_window_icon(int) override {}
    void allow_window_resize(int, int) override {}
    void attach_menu(const MenuResource&, MenuHandler) override {}
    int kit_init() override { return 0; }
    void kit_end() override {}
    int pump_messages() override { return 0; }
    void check_menu_item(int, int) override {}
    ImageHandle load_image(std::string_view) override { return no_image; }
    int load_image_strip(std::string_view, int, int, int, int, int, ImageHandle*) override { return -1; }
    int delete_image(ImageHandle) override { return -1; }
    int image_size(ImageHandle, int& width, int& height) override { return width = height = 0, -1; }
    ImageHandle sub_image(int, int, int, int, ImageHandle) override { return no_image; }
    ImageHandle make_screen(int, int) override { return no_image; }
    void draw_image(int, int, ImageHandle, int) override {}
    void draw_image_rotated(double, double, double, double, double, double, ImageHandle, int, int) override {}
    void draw_image_centred(int, int, double, double, ImageHandle, int, int) override {}
    void draw_line(int, int, int, int, Colour, int) override {}
    void set_blend(int, int) override {}
    void draw_text(int, int, Colour, std::string_view) override {}
    void set_font_size(int) override {}
    void set_font_thickness(int) override {}
    void set_font_name(std::string_view) override {}
    void set_font_type(int) override {}
    void set_draw_target(ImageHandle) override {}
    void clear_screen() override {}
    void present() override {}
    TickInput read_tick_input() override { return {}; }
    int desktop_height() override { return 0; }
    std::optional<std::vector<std::string>> list_folder(std::string_view) override { return std::nullopt; }
    void create_spot_dialog(const SpotDialogResource&, DialogProc) override {}
    void destroy_spot_dialog() override {}
    bool spot_dialog_exists() override { return false; }
    void show_spot_dialog(bool) override {}
    void spot_list_clear() override {}
    void spot_list_add(std::string_view) override {}
    int spot_list_selection() override { return -1; }
    std::string spot_list_text(int) override { return {}; }

private:
    std::string module_path_;
    std::mt19937 random_;
    int messages_shown_ = 0;
};

// --- pictures made byte by byte ---

// An 8-bit run-length BMP of w × h: a few bytes whatever its size, since one run and an end mark
// make a whole picture (the rest is transparent). A negative h is stored top-down.
std::string rle_bmp(int w, int h);
// A real JPEG of 16 × 16 whose frame header then claims w × h: it decodes to a picture of that size
// (grey where the data ran out), so it stands for a huge picture in a few hundred bytes.
std::string stretched_jpeg(int w, int h);
// A real PNG of 16 × 16 whose header then claims w × h (its checksum made right).
std::string stretched_png(int w, int h);
// A real w × h PNG of one colour.
std::string plain_png(int w, int h);

// --- the files as stored ---

// The lines of a text, each without its line end (LF, and a CR before it).
std::vector<std::string> lines_of(std::string_view text);

// One record of the log as its six lines; whole() when each line is a number written the way the
// game writes it.
struct StoredRecord {
    std::vector<std::string> lines;
    bool whole() const;
    int size_cm() const;
};
// The log split into its six-line records as the game reads them (a last line without its line end
// is still a line); `torn` holds the lines after the last whole record.
struct StoredLog {
    std::vector<StoredRecord> records;
    std::vector<std::string> torn;
    std::size_t whole_bytes = 0;  // where the last whole record ends
};
StoredLog split_log(std::string_view log);

std::string read_file(const std::string& path);
void write_file(const std::string& path, std::string_view contents);

}  // namespace kelvara::testing
