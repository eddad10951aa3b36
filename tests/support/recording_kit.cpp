/*
 * Answers the game's picture, drawing, sound and random calls from tables and lists instead of
 * doing the work. Loading or making a picture issues a handle and notes a size, which later size
 * queries and deletions go by. Drawing calls are appended to one log in call order, while sounds
 * are kept by name, stamped with the frame they started in. Random draws pass through to the
 * scripted kit until a test scripts some; from then on each is checked against the script. Misuse
 * is reported as a test failure and the call still returns, so a test runs on.
 */
#include "support/recording_kit.h"

#include <gtest/gtest.h>

namespace kelvara::testing {

RecordingKit::RecordingKit(std::string game_folder) : ScriptedKit(std::move(game_folder)) {}
RecordingKit::RecordingKit(GameFolders folders) : ScriptedKit(std::move(folders), 1) {}

void RecordingKit::set_picture_size(std::string_view path, int width, int height) {
    sizes_by_path_[std::string(path)] = {width, height};
}

void RecordingKit::refuse_picture(std::string_view path) { refused_[std::string(path)] = true; }

ImageHandle RecordingKit::handle_of(std::string_view path) const {
    const auto found = handles_by_path_.find(path);
    return found == handles_by_path_.end() ? no_image : found->second;
}

// Strictness is never switched off again, so even an empty list makes the next draw a failure.
// Further calls add to the end of what is still unused.
void RecordingKit::script_draws(std::vector<ScriptedDraw> draws) {
    strict_draws_ = true;
    script_.insert(script_.end(), draws.begin(), draws.end());
}

std::vector<DrawCall> RecordingKit::calls_named(std::string_view op) const {
    std::vector<DrawCall> named;
    for (const DrawCall& call : calls_)
        if (call.op == op) named.push_back(call);
    return named;
}

// Handles only count up and are not reused after a deletion, so a stale handle cannot come to mean
// a newer picture.
ImageHandle RecordingKit::new_picture(int width, int height) {
    const ImageHandle handle = next_handle_++;
    pictures_[handle] = {width, height};
    return handle;
}

ImageHandle RecordingKit::load_image(std::string_view path) {
    // Noted before the refusal check, so loaded_paths() also lists refused pictures and repeated
    // loads.
    loaded_.emplace_back(path);
    if (refused_.count(path)) return no_image;
    const auto size = sizes_by_path_.find(path);
    const auto [w, h] = size == sizes_by_path_.end() ? std::pair{100, 100} : size->second;
    const ImageHandle handle = new_picture(w, h);
    // Loading the same path again gives a new handle, and handle_of() then answers with the
    // latest.
    handles_by_path_[std::string(path)] = handle;
    return handle;
}

// The cells take their size from the call, not from set_picture_size(), and their handles go only
// to `out`: handle_of() does not know them. A refused path fills all `count` places with no_image.
int RecordingKit::load_image_strip(std::string_view path, int count, int, int, int cell_w, int cell_h,
                                   ImageHandle* out) {
    loaded_.emplace_back(path);
    for (int i = 0; i < count; ++i) out[i] = refused_.count(path) ? no_image : new_picture(cell_w, cell_h);
    return refused_.count(path) ? -1 : 0;
}

int RecordingKit::delete_image(ImageHandle image) {
    log("delete_image", {}, image);
    // Deleting twice, or deleting an unknown handle, gives −1, but the attempt is in the log
    // either way.
    return pictures_.erase(image) ? 0 : -1;
}

int RecordingKit::image_size(ImageHandle image, int& width, int& height) {
    const auto picture = pictures_.find(image);
    width = picture == pictures_.end() ? 0 : picture->second.first;
    height = picture == pictures_.end() ? 0 : picture->second.second;
    return picture == pictures_.end() ? -1 : 0;
}

ImageHandle RecordingKit::sub_image(int x, int y, int width, int height, ImageHandle src) {
    log("sub_image", {double(x), double(y), double(width), double(height)}, src);
    // The part gets a size and handle of its own, so it outlives the deletion of its source. The
    // log holds the source's handle, not the new one.
    return pictures_.count(src) ? new_picture(width, height) : no_image;
}

ImageHandle RecordingKit::make_screen(int width, int height) {
    // Made before the log entry, which carries the new screen's handle.
    const ImageHandle screen = new_picture(width, height);
    log("make_screen", {double(width), double(height)}, screen);
    return screen;
}

void RecordingKit::set_draw_target(ImageHandle target) { log("set_draw_target", {}, target); }

void RecordingKit::draw_image(int x, int y, ImageHandle image, int transparent) {
    log("draw_image", {double(x), double(y), double(transparent)}, image);
}

void RecordingKit::draw_image_rotated(double x, double y, double cx, double cy, double scale, double angle,
                                      ImageHandle image, int transparent, int flip) {
    log("draw_image_rotated", {x, y, cx, cy, scale, angle, double(transparent), double(flip)}, image);
}

void RecordingKit::draw_image_centred(int x, int y, double scale, double angle, ImageHandle image, int transparent,
                                      int flip) {
    log("draw_image_centred", {double(x), double(y), scale, angle, double(transparent), double(flip)}, image);
}

void RecordingKit::draw_line(int x1, int y1, int x2, int y2, Colour colour, int thickness) {
    log("draw_line", {double(x1), double(y1), double(x2), double(y2), double(colour), double(thickness)});
}

void RecordingKit::set_blend(int mode, int value) { log("set_blend", {double(mode), double(value)}); }

void RecordingKit::draw_text(int x, int y, Colour colour, std::string_view text) {
    log("draw_text", {double(x), double(y), double(colour)}, no_image, std::string(text));
}

void RecordingKit::set_font_size(int size) { log("set_font_size", {double(size)}); }
void RecordingKit::set_font_thickness(int thickness) { log("set_font_thickness", {double(thickness)}); }
void RecordingKit::set_font_name(std::string_view name) { log("set_font_name", {}, no_image, std::string(name)); }
void RecordingKit::set_font_type(int type) { log("set_font_type", {double(type)}); }
void RecordingKit::clear_screen() { log("clear_screen", {}); }

void RecordingKit::present() {
    log("present", {});
    ScriptedKit::present();
}

int RecordingKit::random_upto(int n) {
    // Counted in both modes, so the number in a failure message is this draw's place among all
    // draws, starting from 1.
    ++draws_made_;
    if (!strict_draws_) return ScriptedKit::random_upto(n);
    if (script_.empty()) {
        ADD_FAILURE() << "unexpected draw random_upto(" << n << ") after " << draws_made_ - 1 << " scripted draws";
        return 0;
    }
    // The entry is used up even when its bound is wrong, so later draws stay in step with the
    // script. With {6, 2} and {10, 7} scripted, random_upto(6) gives 2; random_upto(8) then fails
    // the test but still gets 7.
    const ScriptedDraw draw = script_.front();
    script_.pop_front();
    EXPECT_EQ(draw.bound, n) << "draw " << draws_made_ << " asked for another bound";
    return draw.value;
}

std::vector<SoundCall> RecordingKit::sounds_named(std::string_view name) const {
    std::vector<SoundCall> named;
    for (const SoundCall& sound : sounds_)
        if (sound.name == name) named.push_back(sound);
    return named;
}

std::string RecordingKit::loop_name(int channel) const {
    const auto loop = loops_.find(channel);
    return loop == loops_.end() ? std::string() : loop->second.first;
}

double RecordingKit::loop_volume(int channel) const {
    const auto loop = loops_.find(channel);
    return loop == loops_.end() ? 0.0 : loop->second.second;
}

SoundHandle RecordingKit::load_sound(std::string_view path) {
    // The folder goes first, so a dot in a folder's name cannot cut the file's name short.
    // "sounds/reel_fast.wav" becomes "reel_fast"; a path without a separator is taken whole, since
    // npos + 1 is 0, and a name without a dot stays as it is.
    std::string name(path.substr(path.find_last_of("\\/") + 1));
    name = name.substr(0, name.rfind('.'));
    sound_names_.push_back(std::move(name));
    // The handle is the index in sound_names_: the first sound loaded gets 0.
    return static_cast<SoundHandle>(sound_names_.size() - 1);
}

// A volume outside 0..1 fails the test but the sound is still recorded; a handle that was never
// given out is not.
void RecordingKit::play_sound(SoundHandle sound, double volume) {
    EXPECT_GE(volume, 0.0);
    EXPECT_LE(volume, 1.0);
    if (sound < 0 || sound >= static_cast<SoundHandle>(sound_names_.size())) {
        ADD_FAILURE() << "play_sound with handle " << sound << ", which is no sound";
        return;
    }
    sounds_.push_back(SoundCall{tick(), sound_names_[static_cast<std::size_t>(sound)], volume});
}

void RecordingKit::loop_sound(int channel, SoundHandle sound, double volume) {
    EXPECT_GE(channel, 0);
    EXPECT_LT(channel, loop_channels);
    EXPECT_GE(volume, 0.0);
    EXPECT_LE(volume, 1.0);
    // An unknown handle is stored as an empty name with the given volume, without a failure of its
    // own.
    const bool known = sound >= 0 && sound < static_cast<SoundHandle>(sound_names_.size());
    loops_[channel] = {known ? sound_names_[static_cast<std::size_t>(sound)] : std::string(), volume};
}

void RecordingKit::stop_sounds() {
    ++stops_;
    // The names stay, so loop_name() still tells what a channel last played while loop_volume()
    // gives 0.
    for (auto& [channel, loop] : loops_) loop.second = 0.0;
}

void RecordingKit::log(std::string op, std::vector<double> args, ImageHandle image, std::string text) {
    calls_.push_back(DrawCall{std::move(op), std::move(args), image, std::move(text)});
}

}  // namespace kelvara::testing
