/*
 * Turns desktop input, queued game code, sound calls and spot list edits into what the game sees,
 * leaving the machine's part to virtual hooks. Menu and dialog choices go through run_game_code,
 * which holds them until pump_messages drains the queue ahead of the window's events. A tick's
 * reading gathers mouse, keys and pads, then lets the pads play or steer the desktop, and a
 * steering step can feed a dialog button back into run_game_code. Reading through the latch uses
 * up presses and wheel turns, so a second reading in the same tick would miss them.
 */
#include "platform/kit_base.h"

#include <chrono>
#include <cmath>
#include <utility>

#include "platform/file.h"
#include "platform/mixer.h"
#include "platform/paths.h"
#include "platform/picture_files.h"
#include "platform/wav_file.h"

namespace kelvara {

// For a silent kit the mixer pointer stays null, which every sound method below tests before using
// it.
KitBase::KitBase(GameFolders folders, std::string module_path, unsigned seed, Sound sound)
    : module_path_(std::move(module_path)),
      folders_(std::move(folders)),
      random_(seed),
      mixer_(sound == Sound::mixed ? std::make_unique<Mixer>() : nullptr) {}

// Defaulted here, where Mixer is a complete type: the header only declares it, and unique_ptr
// cannot delete an incomplete one.
KitBase::~KitBase() = default;

unsigned KitBase::seed_from_clock() {
    return static_cast<unsigned>(std::chrono::high_resolution_clock::now().time_since_epoch().count());
}

// --- the window's set-up and the menu table ---

void KitBase::set_window_scale(double x_scale, double) {
    // NaN, infinity and anything up to 0.05 leave the earlier scale standing; the vertical scale
    // is ignored.
    if (std::isfinite(x_scale) && x_scale > 0.05) scale_ = x_scale;
}

void KitBase::allow_window_resize(int allow, int) { resizable_ = allow != 0; }

void KitBase::attach_menu(const MenuResource& menu, MenuHandler handler) {
    menu_ = menu;
    menu_handler_ = std::move(handler);
    // No mark survives from an earlier menu. Where two items share a command, the later one's mark
    // stands.
    marks_.clear();
    for (const MenuEntry& entry : menu_)
        for (const MenuItem& item : entry.items) marks_[item.command] = item.checked;
}

void KitBase::check_menu_item(int command, int on) {
    // Recorded before it is shown, so a show_mark that asks marked() gets the new state.
    marks_[command] = on != 0;
    show_mark(command, on != 0);
}

bool KitBase::marked(int command) const {
    const auto mark = marks_.find(command);
    return mark != marks_.end() && mark->second;
}

// --- game code chosen on the desktop ---

int KitBase::pump_messages() {
    // While this is set run_game_code calls directly, so a command chosen by the window events
    // below runs within this pump.
    pumping_ = true;
    while (!waiting_game_code_.empty() && !closed_) {
        // Moved out and popped before the call, so the queue no longer holds the entry while its
        // code runs.
        const std::function<void()> code = std::move(waiting_game_code_.front());
        waiting_game_code_.pop_front();
        code();
    }
    if (!closed_) run_window_events();
    pumping_ = false;
    // Tested after the events, so a close among them is reported by this same pump.
    return closed_ || !window_open() ? -1 : 0;
}

void KitBase::run_game_code(std::function<void()> code) {
    if (pumping_)
        code();
    else
        waiting_game_code_.push_back(std::move(code));
}

void KitBase::run_menu_command(int command, bool by_pad) {
    // The menu and the dialog are looked up as the code runs: what was chosen may come before them.
    run_game_code([this, command, by_pad] {
        if (!menu_handler_) return;
        // Set only around the handler, so chosen_with_pad answers for the command now running.
        running_pad_choice_ = by_pad;
        menu_handler_(command);
        running_pad_choice_ = false;
    });
}

void KitBase::press_dialog_button(int control) {
    if (control != dialog_apply && control != dialog_cancel) return;
    run_game_code([this, control] {
        // Tested when the code runs, since the dialog may have ended while the press waited.
        if (dialog_proc_) dialog_proc_(control);
    });
}

// --- the input of a tick ---

TickInput KitBase::read_tick_input() {
    TickInput in;
    mouse_position(in.mouse_x, in.mouse_y);
    in.pointer_x = in.mouse_x;
    in.pointer_y = in.mouse_y;
    // Reset on reading, so a tick gets only the notches turned since the one before.
    in.wheel = mouse_wheel(1);
    in.buttons = mouse_buttons();
    in.escape = key_down(key::escape) == 1;
    in.left_ctrl = key_down(key::left_ctrl) == 1;
    in.left_shift = key_down(key::left_shift) == 1;
    in.space = key_down(key::space) == 1;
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
    const Pads& pads = read_pads();
    // Asked once, before open_menu_bar can change the answer: play and navigation then agree on
    // who has the pads for this whole tick.
    const bool steering = desktop_has_pads();
    if (play_controls_.add(in, keys, pads, !steering).open_menu) open_menu_bar();
    steer(pad_navigation_.keys(pads, steering));
    return in;
}

void KitBase::steer_desktop_with_pads() {
    TickInput unused;
    const Pads& pads = read_pads();
    // The result is thrown away, but play_controls_ still sees the pads, which keeps its record of
    // what is held up to date.
    play_controls_.add(unused, {}, pads, false);
    steer(pad_navigation_.keys(pads, true));
}

void KitBase::steer(const std::vector<NavKey>& keys) {
    for (const NavKey key : keys) {
        // Target and selection are asked again for each key, because the step before may have
        // moved the row or closed the dialog.
        const PadStep step = pad_step(key, pad_target(), spot_list_selection(), static_cast<int>(spot_names_.size()));
        switch (step.kind) {
            case PadStep::Kind::nothing: break;
            case PadStep::Kind::press_key: press_desktop_key(step.key); break;
            case PadStep::Kind::choose_row: choose_spot_row(step.row); break;
            case PadStep::Kind::confirm: press_dialog_button(dialog_apply); break;
            case PadStep::Kind::cancel: press_dialog_button(dialog_cancel); break;
        }
    }
}

int KitBase::mouse_wheel(int reset) { return input_.read_wheel(reset != 0); }
int KitBase::mouse_buttons() { return input_.read_buttons(); }
int KitBase::key_down(int code) { return input_.read_key(code) ? 1 : 0; }

void KitBase::use_pad_reader(std::unique_ptr<PadReader> reader) {
    if (pad_reader_) pad_reader_->rumble({});
    pad_reader_ = std::move(reader);
}

void KitBase::read_machine_pads(Pads& pads) {
    if (pad_reader_)
        pad_reader_->read(pads);
    else
        pads.clear();
}

void KitBase::rumble_machine_pads(const Rumble& rumble) {
    if (pad_reader_) pad_reader_->rumble(rumble);
}

const Pads& KitBase::read_pads() {
    // Read even without focus: the test below needs to know whether there is a pad to still. The
    // returned buffer is overwritten by the next reading.
    read_machine_pads(pads_);
    // Another program has the focus: the pads let go of everything, and what rumbles stops, once.
    if (!pads_have_focus()) {
        if (!pads_stilled_ && !pads_.empty()) {
            // Goes straight to the machine, as rumble() sends nothing without focus.
            rumble_machine_pads({});
            pads_stilled_ = true;
        }
        pads_.clear();
    } else {
        pads_stilled_ = false;
    }
    return pads_;
}

void KitBase::rumble(const Rumble& rumble) {
    if (pads_have_focus()) rumble_machine_pads(rumble);
}

// --- sound ---

SoundHandle KitBase::load_sound(std::string_view path) {
    if (!mixer_) return no_sound;
    auto samples = read_wav(game_file(folders_, path));
    if (!samples) return no_sound;
    return mixer_->add_clip(std::move(*samples));
}

void KitBase::play_sound(SoundHandle sound, double volume) {
    if (mixer_) mixer_->play(sound, static_cast<float>(volume));
}

void KitBase::loop_sound(int channel, SoundHandle sound, double volume) {
    if (mixer_) mixer_->loop(channel, sound, static_cast<float>(volume));
}

void KitBase::stop_sounds() {
    if (mixer_) mixer_->stop_all();
}

// --- the dice, the folders and the spot list ---

int KitBase::random_upto(int n) {
    // Both ends count: n = 5 gives 0 to 5, six outcomes. Zero or less draws nothing, so the dice
    // sequence does not advance.
    if (n <= 0) return 0;
    return std::uniform_int_distribution<int>(0, n)(random_);
}

std::optional<std::vector<std::string>> KitBase::list_folder(std::string_view folder) {
    return list_picture_files(folders_, folder);
}

std::optional<std::string> KitBase::give_player_file(std::string_view name, std::string_view bytes) {
    const std::string folder = documents_folder();
    // A name with either slash is refused, so it cannot lead into another folder.
    if (folder.empty() || name.empty() || name.find_first_of("/\\") != std::string_view::npos || !is_folder(folder))
        return std::nullopt;
    // A file of that name already there is the player's: the new one takes a name of its own beside
    // it, "journal (2).csv".
    const std::size_t dot = std::min(name.rfind('.'), name.size());
    // Every machine names its folders with forward slashes, as the game keeps paths.
    const std::string base = folder.back() == '/' ? folder : folder + '/';
    // The first free name is taken, plain and then (2) to (99). A failed write ends the search at
    // once.
    for (int n = 1; n <= 99; ++n) {
        const std::string path = base + std::string(name.substr(0, dot)) +
                                 (n == 1 ? "" : " (" + std::to_string(n) + ")") + std::string(name.substr(dot));
        if (entry_exists(path)) continue;
        if (!replace_file_atomically(path, bytes)) return std::nullopt;
        return path;
    }
    return std::nullopt;
}

void KitBase::spot_list_clear() {
    clear_spot_rows();
    spot_names_.clear();
}

void KitBase::spot_list_add(std::string_view name) {
    // Kept only if the machine took the row, so indexes here match the rows shown, and steer
    // counts rows by these names.
    if (add_spot_row(name)) spot_names_.emplace_back(name);
}

std::string KitBase::spot_list_text(int index) {
    if (index < 0 || static_cast<std::size_t>(index) >= spot_names_.size()) return {};
    return spot_names_[static_cast<std::size_t>(index)];
}

}  // namespace kelvara
