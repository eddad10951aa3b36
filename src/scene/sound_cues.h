#pragma once

// What the player hears. Sounds are told from what the frame's steps changed: the state is looked
// at before the steps and again after them, and each change that a player would hear starts its
// sound in the frame that shows it. No rule of the game plays a sound itself, so a silent game and
// a sounding one play exactly alike, and nothing here draws a random number.

#include <algorithm>
#include <array>

#include "game/fishing_game.h"
#include "scene/watched_state.h"
#include "scene/sound_manifest.h"
#include "platform/kit.h"

namespace kelvara {

// The loop channels of the continuous sounds.
enum class LoopChannel { harbour_day, harbour_night, strain };
constexpr int loop_channel_count = 3;
static_assert(loop_channel_count <= Kit::loop_channels);
// The sound each loop channel plays, in the order of LoopChannel.
constexpr std::array<Sound, loop_channel_count> loop_sounds = {Sound::harbour_day, Sound::harbour_night,
                                                               Sound::strain};
// The sounds the game loops are exactly those made to loop without a seam.
constexpr bool loops_are_made_as_loops() {
    for (const SoundFile& file : sound_files) {
        const bool looped = std::find(loop_sounds.begin(), loop_sounds.end(), file.id) != loop_sounds.end();
        if (looped != (file.playback == Playback::loop)) return false;
    }
    return true;
}
static_assert(loops_are_made_as_loops());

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
    // (before the frame is shown), the sounds of what changed, with the tick's input they were played with.
    void before_fishing_frame(const FishingGame& game);
    void after_fishing_frame(const FishingGame& game, const TickInput& in = {});
    // A full screen is shown: the harbour holds still with the game, and the cooler's lid is heard
    // in the frame that first shows the cooler.
    void full_screen(const GameGlobals& g);

private:
    using Watched = WatchedState;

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
