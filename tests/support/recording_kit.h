#pragma once

// The kit of the logic tests: the scripted kit's input and desktop services, with pictures that are
// only names and sizes, every drawing call written to a log instead of drawn, and random draws that
// a test scripts one by one. A draw the script did not expect (missing, extra, or with another
// bound) fails the test. Nothing is drawn or decoded: it makes no Cairo surface, loads no fonts and
// starts no thread, and builds without Cairo at all.

#include <deque>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/scripted_kit.h"

namespace kelvara::testing {

struct DrawCall {
    std::string op;            // "draw_image", "draw_line", "present", ...
    std::vector<double> args;  // the numeric arguments in call order
    ImageHandle image = no_image;
    std::string text;          // draw_text's text, set_font_name's name
};

// A sound started, in the frame it was started for: tick n is the frame of the n-th present (from 0).
struct SoundCall {
    long tick;
    std::string name;  // the file's name without folder and extension ("reel_fast")
    double volume;
};

struct ScriptedDraw {
    int bound;  // the n of random_upto(n) the game must ask for
    int value;  // what it gets
};

class RecordingKit : public ScriptedKit {
public:
    explicit RecordingKit(std::string game_folder = "/nonexistent-kelvara");
    // The records kept where `folders` puts them.
    explicit RecordingKit(GameFolders folders);

    // --- pictures ---
    // Every picture loads unless it is refused here; sizes default to 100 × 100.
    void set_picture_size(std::string_view path, int width, int height);
    void refuse_picture(std::string_view path);
    // The handle a picture was given (−1 when it was never loaded or was refused).
    ImageHandle handle_of(std::string_view path) const;
    const std::vector<std::string>& loaded_paths() const { return loaded_; }

    // --- random draws ---
    // From now on every draw must be scripted: the game must ask for exactly these, in order.
    void script_draws(std::vector<ScriptedDraw> draws);
    bool all_draws_used() const { return script_.empty(); }
    int draws_made() const { return draws_made_; }

    // --- sounds ---
    const std::vector<SoundCall>& sounds() const { return sounds_; }
    std::vector<SoundCall> sounds_named(std::string_view name) const;
    void clear_sounds() { sounds_.clear(); }
    // A loop channel as last set: its sound's name ("" when none was set) and volume.
    std::string loop_name(int channel) const;
    double loop_volume(int channel) const;
    int stops() const { return stops_; }
    // The frame being built: the number of presents so far.
    long tick() const { return frames_presented(); }

    // --- the log ---
    const std::vector<DrawCall>& calls() const { return calls_; }
    std::vector<DrawCall> calls_named(std::string_view op) const;
    void clear_log() { calls_.clear(); }

    ImageHandle load_image(std::string_view path) override;
    int load_image_strip(std::string_view path, int count, int across, int down, int cell_w, int cell_h,
                         ImageHandle* out) override;
    int delete_image(ImageHandle image) override;
    int image_size(ImageHandle image, int& width, int& height) override;
    ImageHandle sub_image(int x, int y, int width, int height, ImageHandle src) override;
    ImageHandle make_screen(int width, int height) override;
    void set_draw_target(ImageHandle target) override;
    void draw_image(int x, int y, ImageHandle image, int transparent) override;
    void draw_image_rotated(double x, double y, double cx, double cy, double scale, double angle,
                            ImageHandle image, int transparent, int flip) override;
    void draw_image_centred(int x, int y, double scale, double angle, ImageHandle image, int transparent,
                            int flip) override;
    void draw_line(int x1, int y1, int x2, int y2, Colour colour, int thickness) override;
    void set_blend(int mode, int value) override;
    void draw_text(int x, int y, Colour colour, std::string_view text) override;
    void set_font_size(int size) override;
    void set_font_thickness(int thickness) override;
    void set_font_name(std::string_view name) override;
    void set_font_type(int type) override;
    void clear_screen() override;
    void present() override;
    int random_upto(int n) override;
    SoundHandle load_sound(std::string_view path) override;
    void play_sound(SoundHandle sound, double volume) override;
    void loop_sound(int channel, SoundHandle sound, double volume) override;
    void stop_sounds() override;

private:
    ImageHandle new_picture(int width, int height);
    void log(std::string op, std::vector<double> args, ImageHandle image = no_image, std::string text = {});

    std::map<std::string, std::pair<int, int>, std::less<>> sizes_by_path_;
    std::map<std::string, bool, std::less<>> refused_;
    std::map<std::string, ImageHandle, std::less<>> handles_by_path_;
    std::map<ImageHandle, std::pair<int, int>> pictures_;
    std::vector<std::string> loaded_;
    ImageHandle next_handle_ = 1;
    bool strict_draws_ = false;
    std::deque<ScriptedDraw> script_;
    int draws_made_ = 0;
    std::vector<DrawCall> calls_;
    std::vector<std::string> sound_names_;  // by handle
    std::vector<SoundCall> sounds_;
    std::map<int, std::pair<std::string, double>> loops_;
    int stops_ = 0;
};

// The input as the kit holds it now, for a step that comes after the rod has read the wheel in the
// tick: the wheel's notches are left for the next reading.
inline TickInput held(ScriptedKit& kit) {
    const TickInput in = kit.read_tick_input();
    kit.turn_wheel(in.wheel);
    return in;
}

}  // namespace kelvara::testing
