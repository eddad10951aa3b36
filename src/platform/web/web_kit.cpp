#include "platform/web/web_kit.h"

#include <emscripten/emscripten.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>

#include "platform/language.h"
#include "platform/letterbox.h"
#include "platform/mixer.h"
#include "platform/picture_files.h"
#include "platform/picture_header.h"
#include "platform/web/web_pads.h"
#include "platform/web/web_pictures.h"

namespace kelvara {
namespace {

// What the page's events leave for the kit, three numbers each: what happened and two values.
namespace page_event {
constexpr int pointer = 1;         // device pixels in the canvas, in eighths
constexpr int button_down = 2;     // the game's button bit
constexpr int button_up = 3;
constexpr int wheel = 4;           // parts of a notch (LatchedInput::wheel_step a notch), forward positive
constexpr int key_down = 5;        // the game's key code
constexpr int key_up = 6;
constexpr int release_all = 7;     // the page lost the keyboard, or a menu or box took the input
constexpr int menu_command = 8;    // a command, and 1 when a pad chose it
constexpr int dialog_button = 9;   // dialog_apply or dialog_cancel
constexpr int canvas_size = 10;    // width and height in device pixels
constexpr int file_chosen = 11;    // the player chose a file: page_take_file has it
constexpr int page_button = 12;    // the spot dialog's button of the page's own
}  // namespace page_event

// The page's own menu items carry commands from here on, clear of the game's.
constexpr int first_page_command = 0x10000;

// What has the page's input besides the game, as the page reports it.
constexpr int page_has_menu_or_box = 1, page_has_spot_dialog = 2;

// The texts of the page itself; the rest are the game's.
constexpr std::string_view ok_text = N_("OK");
constexpr std::string_view yes_text = N_("はい");
constexpr std::string_view no_text = N_("いいえ");
constexpr std::string_view play_again_text = N_("もう一度遊ぶ");
constexpr std::string_view ended_text = N_("オプションを保存して終了しました。");
constexpr std::string_view full_screen_text = N_("全画面");
constexpr std::string_view spot_note_text =
    N_("★ 新たに釣り場を追加する場合は、画像のサイズを 800X750pixels にトリミングして、\"釣り場を追加…\"ボタンで画像ファイルを選択して下さい。(BMP/JPEG/PNG形式の画像ファイル以外は無効です。)");

// The keys the game reads, by the page's names for them (KeyboardEvent.code): the left Ctrl and
// Shift only, as the game tells them from the right ones.
constexpr std::pair<std::string_view, int> page_keys[] = {
    {"Escape", key::escape}, {"ControlLeft", key::left_ctrl}, {"ShiftLeft", key::left_shift},
    {"Space", key::space},   {"ArrowUp", key::up},            {"ArrowDown", key::down},
    {"ArrowLeft", key::left}, {"ArrowRight", key::right},     {"KeyQ", key::q},
    {"KeyA", key::a},        {"KeyZ", key::z},                {"KeyX", key::x},
    {"KeyC", key::c},
};

}  // namespace

// --- the page's side, each call one line of the page's script ---

EM_JS(void, page_set_window, (const char* title, const char* language, int resizable), {
    Module.kelvaraPage.setWindow(UTF8ToString(title), UTF8ToString(language), resizable !== 0);
});
EM_JS(void, page_map_key, (const char* name, int code), {
    Module.kelvaraPage.mapKey(UTF8ToString(name), code);
});
EM_JS(void, page_set_text, (const char* which, const char* text), {
    Module.kelvaraPage.setText(UTF8ToString(which), UTF8ToString(text));
});
EM_JS(void, page_add_menu_entry, (const char* title, int command), {
    Module.kelvaraPage.addMenuEntry(UTF8ToString(title), command);
});
EM_JS(void, page_add_menu_item, (const char* text, int command, int checked), {
    Module.kelvaraPage.addMenuItem(UTF8ToString(text), command, checked !== 0);
});
EM_JS(void, page_show_mark, (int command, int on), { Module.kelvaraPage.showMark(command, on !== 0); });
EM_JS(int, page_take_events, (int* into, int capacity), {
    const taken = Module.kelvaraPage.takeEvents(capacity);
    HEAP32.set(taken, into >> 2);
    return taken.length;
});
EM_JS(void, page_put_pixels, (int x, int y, int width, int height, const std::uint8_t* rgba), {
    Module.kelvaraPage.putPixels(x, y, width, height, HEAPU8.subarray(rgba, rgba + width * height * 4));
});
EM_ASYNC_JS(void, page_next_frame, (double wait_ms), { await Module.kelvaraPage.nextFrame(wait_ms); });
EM_JS(int, page_input_owner, (), { return Module.kelvaraPage.inputOwner(); });
EM_JS(int, page_has_focus, (), { return Module.kelvaraPage.hasFocus() ? 1 : 0; });
EM_JS(void, page_open_menu_bar, (), { Module.kelvaraPage.openMenuBar(); });
EM_JS(void, page_press_key, (int key), { Module.kelvaraPage.pressNavKey(key); });
EM_JS(void, page_show_message, (const char* text, const char* caption, int yes_no), {
    Module.kelvaraPage.showMessage(UTF8ToString(text), UTF8ToString(caption), yes_no !== 0);
});
EM_JS(int, page_message_answer, (), { return Module.kelvaraPage.messageAnswer(); });
EM_JS(void, page_create_spot_dialog, (const char* caption, const char* apply, const char* cancel,
                                      const char* help, const char* note), {
    Module.kelvaraPage.createSpotDialog(UTF8ToString(caption), UTF8ToString(apply), UTF8ToString(cancel),
                                        UTF8ToString(help), UTF8ToString(note));
});
EM_JS(void, page_destroy_spot_dialog, (), { Module.kelvaraPage.destroySpotDialog(); });
EM_JS(void, page_show_spot_dialog, (int show), { Module.kelvaraPage.showSpotDialog(show !== 0); });
EM_JS(void, page_spot_rows_clear, (), { Module.kelvaraPage.clearSpotRows(); });
EM_JS(void, page_spot_row_add, (const char* name), { Module.kelvaraPage.addSpotRow(UTF8ToString(name)); });
EM_JS(int, page_spot_selection, (), { return Module.kelvaraPage.spotSelection(); });
EM_JS(void, page_choose_spot_row, (int row), { Module.kelvaraPage.chooseSpotRow(row); });
EM_JS(int, page_sound_wanted, (int sample_rate), { return Module.kelvaraPage.soundWanted(sample_rate); });
EM_JS(void, page_play_sound, (const float* samples, int frames), {
    Module.kelvaraPage.playSound(HEAPF32.subarray(samples >> 2, (samples >> 2) + frames));
});
EM_JS(void, page_end, (), { Module.kelvaraPage.end(); });
EM_JS(void, page_silence, (), { Module.kelvaraPage.silence(); });
EM_JS(void, page_add_dialog_button, (const char* text), {
    Module.kelvaraPage.addSpotDialogButton(UTF8ToString(text));
});
EM_JS(void, page_choose_file, (const char* accept), { Module.kelvaraPage.chooseFile(UTF8ToString(accept)); });
// The file the player chose, in memory of malloc's that the caller frees, its size in *size and its
// name in *name (malloc's too); 0 when there is none.
EM_JS(char*, page_take_file, (int* size, char** name), {
    const file = Module.kelvaraPage.takeFile();
    if (!file) return 0;
    const bytes = _malloc(Math.max(1, file.bytes.length));
    const nameBytes = lengthBytesUTF8(file.name) + 1;
    const namePointer = _malloc(nameBytes);
    if (!bytes || !namePointer) return 0;
    HEAPU8.set(file.bytes, bytes);
    stringToUTF8(file.name, namePointer, nameBytes);
    HEAP32[size >> 2] = file.bytes.length;
    HEAPU32[name >> 2] = namePointer;
    return bytes;
});
EM_JS(void, page_download, (const char* name, const char* bytes, int size), {
    Module.kelvaraPage.download(UTF8ToString(name), HEAPU8.slice(bytes, bytes + size));
});
// The dice's seed the page was asked for (a test's known game), or 0 for one from the clock.
EM_JS(unsigned, page_seed, (), { return Module.kelvaraPage.seed() >>> 0; });

// --- the kit ---

unsigned WebKit::dice_seed() {
    const unsigned asked = page_seed();
    return asked != 0 ? asked : seed_from_clock();
}

GameFolders WebKit::page_folders() {
    GameFolders folders;
    folders.game = "/game";
    folders.settings_file = "/records/kelvara.ini";
    folders.catch_log = "/records/data.kvr";
    folders.player_spots = "/records/background";
    folders.records_in_player_folders = true;
    return folders;
}

WebKit::WebKit(GameFolders folders)
    : CanvasKit<KitBase>(folders, folders.game + "/kelvara", dice_seed(), Sound::mixed) {}

WebKit::~WebKit() = default;

int WebKit::kit_init() {
    for (const auto& [name, code] : page_keys) page_map_key(std::string(name).c_str(), code);
    for (const auto& [which, text] : {std::pair{"ok", ok_text}, {"yes", yes_text}, {"no", no_text},
                                      {"play_again", play_again_text}, {"ended", ended_text},
                                      {"full_screen", full_screen_text}})
        page_set_text(which, translated(text).c_str());
    page_set_window(window_title().c_str(), spoken_language() == Language::japanese ? "ja" : "en", resizable());
    for (const MenuEntry& entry : menu()) {
        page_add_menu_entry(translated(entry.title).c_str(), entry.command);
        for (const MenuItem& item : entry.items)
            page_add_menu_item(translated(item.text).c_str(), item.command, marked(item.command));
        for (std::size_t i = 0; i < page_commands_.size(); ++i)
            if (page_commands_[i].entry_title == entry.title)
                page_add_menu_item(translated(page_commands_[i].text).c_str(),
                                   first_page_command + static_cast<int>(i), 0);
    }
    use_pad_reader(make_web_pads());
    started_ = true;
    take_page_events();
    return 0;
}

void WebKit::kit_end() {
    stop_sounds();
    destroy_spot_dialog();
    use_pad_reader(nullptr);
    page_end();
    started_ = false;
}

// --- events ---

void WebKit::take_page_events() {
    constexpr int capacity = 3 * 256;
    events_.resize(capacity);
    // Bounded, as a window's events are: a flood of them can never hold the game still.
    for (int round = 0; round < 4; ++round) {
        const int count = page_take_events(events_.data(), capacity);
        for (int i = 0; i + 2 < count; i += 3) {
            const int a = events_[static_cast<std::size_t>(i + 1)], b = events_[static_cast<std::size_t>(i + 2)];
            switch (events_[static_cast<std::size_t>(i)]) {
                case page_event::pointer: pointer_x_ = a / 8.0, pointer_y_ = b / 8.0; break;
                case page_event::button_down: latched_input().press_button(a); break;
                case page_event::button_up: latched_input().release_button(a); break;
                case page_event::wheel: latched_input().turn_wheel(a); break;
                case page_event::key_down: latched_input().press_key(a); break;
                case page_event::key_up: latched_input().release_key(a); break;
                case page_event::release_all: latched_input().release_all(); break;
                case page_event::menu_command:
                    if (a >= first_page_command &&
                        static_cast<std::size_t>(a - first_page_command) < page_commands_.size())
                        run_game_code(page_commands_[static_cast<std::size_t>(a - first_page_command)].run);
                    else
                        run_menu_command(a, b != 0);
                    break;
                case page_event::file_chosen: take_chosen_file(); break;
                case page_event::page_button:
                    if (spot_dialog_button_) run_game_code(spot_dialog_button_);
                    break;
                case page_event::dialog_button: press_dialog_button(a); break;
                case page_event::canvas_size:
                    if (a != canvas_width_ || b != canvas_height_) {
                        canvas_width_ = a, canvas_height_ = b;
                        shown_.resize(a, b);
                    }
                    break;
                default: break;
            }
        }
        if (count < capacity) break;
    }
}

void WebKit::run_window_events() {
    take_page_events();
    // A menu or a box open has the keyboard and the buttons: nothing is held for the game meanwhile.
    if (page_input_owner() == page_has_menu_or_box) latched_input().release_all();
}

void WebKit::mouse_position(int& x, int& y) {
    const Letterbox box = Letterbox::fit(canvas_width_, canvas_height_);
    box.to_screen(pointer_x_, pointer_y_, x, y);
}

// --- the frame ---

void WebKit::present() {
    take_page_events();
    show_changed_parts();
    feed_sound();
    wait_for_tick(pacer_.next_tick(TickPacer::Clock::now()));
}

void WebKit::show_changed_parts() {
    // Only what differs from the frame shown goes to the canvas: a still harbour costs it nothing.
    const TileMask& drawn = canvas().take_changes();
    if (canvas_width_ <= 0 || canvas_height_ <= 0) return;
    const std::vector<PixelRect>& parts = shown_.update(canvas().back_buffer(), drawn);
    const PixelPicture& picture = shown_.picture();
    for (const PixelRect& part : parts) {
        // The canvas takes bytes R, G, B, A; the picture holds 0xAARRGGBB words, opaque.
        rgba_.resize(static_cast<std::size_t>(part.width) * static_cast<std::size_t>(part.height) * 4);
        std::uint8_t* out = rgba_.data();
        for (int y = part.y; y < part.y + part.height; ++y) {
            const std::uint32_t* row = picture.row(y) + part.x;
            for (int x = 0; x < part.width; ++x) {
                const std::uint32_t p = row[x];
                *out++ = static_cast<std::uint8_t>(p >> 16);
                *out++ = static_cast<std::uint8_t>(p >> 8);
                *out++ = static_cast<std::uint8_t>(p);
                *out++ = 0xff;
            }
        }
        page_put_pixels(part.x, part.y, part.width, part.height, rgba_.data());
    }
}

void WebKit::feed_sound() {
    // The page asks for what keeps its queue a few ticks ahead of what it plays; nothing before a
    // first click or key has let it start its audio.
    const int wanted = page_sound_wanted(Mixer::sample_rate);
    if (wanted <= 0 || !mixer()) return;
    sound_.resize(static_cast<std::size_t>(wanted));
    mixer()->mix(sound_.data(), wanted);
    page_play_sound(sound_.data(), wanted);
}

void WebKit::stop_sounds() {
    CanvasKit<KitBase>::stop_sounds();
    page_silence();
}

void WebKit::wait_for_tick(TickPacer::Clock::time_point deadline) {
    const auto left = std::chrono::duration<double, std::milli>(deadline - TickPacer::Clock::now());
    page_next_frame(std::max(0.0, left.count()));
}

void WebKit::decode_ahead(const std::vector<std::string>& paths) {
    // The browser decodes them on its own threads while the game loads the others in order.
    for (const std::string& path : paths) start_decoding_picture(game_file(folders(), path));
}

// --- what the page adds ---

void WebKit::add_page_command(std::string_view entry_title, std::string_view text, std::function<void()> run) {
    page_commands_.push_back({std::string(entry_title), std::string(text), std::move(run)});
}

void WebKit::add_spot_dialog_button(std::string_view text, std::function<void()> run) {
    spot_dialog_button_text_ = text;
    spot_dialog_button_ = std::move(run);
}

void WebKit::choose_file(std::string_view accept, TakeFile take) {
    take_file_ = std::move(take);
    page_choose_file(std::string(accept).c_str());
}

void WebKit::take_chosen_file() {
    int size = 0;
    char* name = nullptr;
    char* bytes = page_take_file(&size, &name);
    if (!bytes) return;
    std::string file_name(name), data(bytes, static_cast<std::size_t>(size));
    std::free(bytes);
    std::free(name);
    if (take_file_)
        run_game_code([take = take_file_, file_name = std::move(file_name), data = std::move(data)] {
            take(file_name, data);
        });
}

void WebKit::select_spot(std::string_view name) {
    const std::vector<std::string>& names = spot_names();
    for (std::size_t row = 0; row < names.size(); ++row)
        if (names[row] == name) page_choose_spot_row(static_cast<int>(row));
}

void WebKit::offer_download(std::string_view name, std::string_view bytes) {
    page_download(std::string(name).c_str(), bytes.data(), static_cast<int>(bytes.size()));
}

std::optional<std::string> WebKit::give_player_file(std::string_view name, std::string_view bytes) {
    offer_download(name, bytes);
    return std::string(name);
}

// --- the desktop's parts ---

void WebKit::show_mark(int command, bool on) {
    if (started_) page_show_mark(command, on ? 1 : 0);
}

MessageAnswer WebKit::message_box(std::string_view text, std::string_view caption, MessageButtons buttons) {
    // The box holds the game still until it is answered, as a desktop's does: the pass waits here,
    // frame after frame, the pads steering the box and the sound kept fed.
    page_show_message(translated(text).c_str(), std::string(caption).c_str(), buttons == MessageButtons::yes_no);
    int answer = -1;
    while ((answer = page_message_answer()) < 0) {
        steer_desktop_with_pads();
        feed_sound();
        wait_for_tick(pacer_.next_tick(TickPacer::Clock::now()));
    }
    // Keys and buttons let go while the box had the input never reached the game.
    take_page_events();
    latched_input().release_all();
    if (buttons == MessageButtons::ok) return MessageAnswer::ok;
    return answer == 1 ? MessageAnswer::yes : MessageAnswer::no;
}

void WebKit::create_spot_dialog(const SpotDialogResource& resource, DialogProc proc) {
    if (spot_dialog_exists()) return;
    keep_dialog_proc(std::move(proc));
    // The page has no folder the player sees: its note tells how a spot is added here instead.
    page_create_spot_dialog(translated(resource.caption).c_str(), translated(resource.apply_text).c_str(),
                            translated(resource.cancel_text).c_str(), translated(resource.help_text).c_str(),
                            translated(spot_note_text).c_str());
    if (spot_dialog_button_) page_add_dialog_button(translated(spot_dialog_button_text_).c_str());
}

void WebKit::destroy_spot_dialog() {
    if (!spot_dialog_exists()) return;
    page_destroy_spot_dialog();
    forget_dialog_proc();
}

void WebKit::show_spot_dialog(bool show) {
    if (spot_dialog_exists()) page_show_spot_dialog(show ? 1 : 0);
}

int WebKit::spot_list_selection() { return spot_dialog_exists() ? page_spot_selection() : -1; }

bool WebKit::add_spot_row(std::string_view name) {
    page_spot_row_add(std::string(name).c_str());
    return true;
}

void WebKit::clear_spot_rows() { page_spot_rows_clear(); }

void WebKit::choose_spot_row(int row) { page_choose_spot_row(row); }

// --- the pads ---

bool WebKit::pads_have_focus() { return page_has_focus() != 0; }

PadTarget WebKit::pad_target() {
    switch (page_input_owner()) {
        case page_has_menu_or_box: return PadTarget::menu_or_box;
        case page_has_spot_dialog: return PadTarget::spot_dialog;
        default: return PadTarget::game;
    }
}

void WebKit::open_menu_bar() { page_open_menu_bar(); }

void WebKit::press_desktop_key(NavKey key) { page_press_key(static_cast<int>(key)); }

}  // namespace kelvara
