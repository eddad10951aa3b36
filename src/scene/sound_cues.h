#pragma once

// What the player hears. Sounds are told from what the frame's steps changed: the state is looked
// at before the steps and again after them, and each change that a player would hear starts its
// sound in the frame that shows it. No rule of the game plays a sound itself, so a silent game and
// a sounding one play exactly alike, and nothing here draws a random number.

#include <array>
#include <string_view>

#include "game/fishing_game.h"

namespace kelvara {

enum class Sound {
    nibble,         // the rod tip drawn by a nibble, louder the further it is drawn
    hook_set,       // "HIT!"
    reel_fast,      // one click of the reel per quarter turn, by how it turns
    reel_slow,
    reel_out,
    rig_in_water,   // the sinker and bait touching the water
    strain,         // loop: the line under load, rising with the rod's bend
    splash,         // a hooked fish at the surface
    lift,           // lifted out of the water
    landed,
    junk_landed,
    fish_off,
    line_snap,      // the line or the leader broken
    bait_stolen,
    leap_splash,    // a scenery fish leaping
    harbour_day,    // loop: small waves on the wall and gulls
    harbour_night,  // loop: the waves alone
    cooler_lid,
};
constexpr std::size_t sound_count = static_cast<std::size_t>(Sound::cooler_lid) + 1;

// The file of each sound, in the order of Sound.
constexpr std::array<std::string_view, sound_count> sound_files = {
    "sound\\nibble.wav",      "sound\\hook_set.wav",    "sound\\reel_fast.wav",   "sound\\reel_slow.wav",
    "sound\\reel_out.wav",    "sound\\rig_in_water.wav", "sound\\strain.wav",     "sound\\splash.wav",
    "sound\\lift.wav",        "sound\\landed.wav",      "sound\\junk_landed.wav", "sound\\fish_off.wav",
    "sound\\line_snap.wav",   "sound\\bait_stolen.wav", "sound\\leap_splash.wav", "sound\\harbour_day.wav",
    "sound\\harbour_night.wav", "sound\\cooler_lid.wav",
};

// The loop channels of the continuous sounds.
enum class LoopChannel { harbour_day, harbour_night, strain };
constexpr int loop_channel_count = 3;
static_assert(loop_channel_count <= Kit::loop_channels);
// The sound each loop channel plays, in the order of LoopChannel.
constexpr std::array<Sound, loop_channel_count> loop_sounds = {Sound::harbour_day, Sound::harbour_night,
                                                               Sound::strain};

// How loud a nibble ticks for the rod picture it draws the tip to, and how loud the line strains
// at a bend: both rise with the picture, so patterns and pulls are told apart by ear.
double nibble_volume(RodPicture picture);
double strain_volume(RodPicture picture);

// The harbour's two loops at a fishing time: gulls by day, fewer at dusk, only the waves at night.
struct AmbientLevels {
    double day, night;
};
AmbientLevels ambient_levels(int effective_time);

class SoundCues {
public:
    explicit SoundCues(Kit& kit) : kit_(kit) {}

    // Reads every sound once (start-up).
    void load();

    // The fishing frame: before its steps, what they are to be compared with; after its steps
    // (before the frame is shown), the sounds of what changed.
    void before_fishing_frame(const FishingGame& game);
    void after_fishing_frame(const FishingGame& game);
    // A full screen is shown: the harbour holds still with the game, and the cooler's lid is heard
    // in the frame that first shows the cooler.
    void full_screen(const GameGlobals& g);

private:
    // The part of the state whose changes are heard.
    struct Watched {
        int hooked = 0, junk_hooked = 0, snagged = 0;
        int bite_running = 0;
        RodPicture rod_picture = 0;
        int reel_cell = 0;
        double line_out = 0.0;
        double sinker_depth = 0.0;
        int splash_tick = -1;
        int unhooked_anim = 0;
        int catch_screen_open = 0;
        int spot_changed = 0;
        BaitCode bait = none;
        HookCode hook = none;
    };
    static Watched watch(const FishingGame& game);

    void play(Sound sound, double volume);
    void loop(LoopChannel channel, double volume);
    // Every loop silent where it stands: sound off, or the game held still by a full screen.
    void hold_loops();
    void reel_clicks(const Watched& was, const Watched& now);
    void losses(const Watched& was, const Watched& now);

    Kit& kit_;
    std::array<SoundHandle, sound_count> handles_{};
    Watched before_;
    Sound reel_click_ = Sound::reel_fast;          // how the reel turned at its last line-moving tick
    std::array<double, loop_channel_count> loop_volumes_{-1, -1, -1};  // as last set; −1 never set
    bool cooler_shown_ = false;
};

}  // namespace kelvara
