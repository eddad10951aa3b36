#pragma once

// The sounds the game plays, under the names it opens them by (sound/<file> in the game folder), with
// each file's length and loudness. The sound maker writes exactly these rows and the tests read them,
// so the list lives here and nowhere else.
//
// Levels: the one-shots peak between a half and four fifths of full scale; the harbour loops stay
// quiet so that the reel's clicks stand well clear of them. The game scales every sound again by a
// volume of its own when it plays it.

#include <array>
#include <cstddef>
#include <string_view>

namespace kelvara::sound {

enum class SoundId {
    nibble,
    hook_set,
    reel_fast,
    reel_slow,
    reel_out,
    rig_in_water,
    strain,
    splash,
    lift,
    landed,
    junk_landed,
    fish_off,
    line_snap,
    bait_stolen,
    leap_splash,
    harbour_day,
    harbour_night,
    cooler_lid,
    count
};

enum class Playback { once, loop };

struct SoundFile {
    SoundId id;
    std::string_view file;  // inside sound/
    Playback playback;
    double seconds;         // length of the file; a loop repeats after exactly this long
    double peak;            // largest sample, as a fraction of full scale
};

constexpr std::size_t sound_count = static_cast<std::size_t>(SoundId::count);

// clang-format off
constexpr std::array<SoundFile, sound_count> sound_files{{
    // id                      file                  playback          seconds  peak
    {SoundId::nibble,        "nibble.wav",         Playback::once,  0.030,  0.70},
    {SoundId::hook_set,      "hook_set.wav",       Playback::once,  0.360,  0.80},
    {SoundId::reel_fast,     "reel_fast.wav",      Playback::once,  0.028,  0.72},
    {SoundId::reel_slow,     "reel_slow.wav",      Playback::once,  0.040,  0.78},
    {SoundId::reel_out,      "reel_out.wav",       Playback::once,  0.042,  0.60},
    {SoundId::rig_in_water,  "rig_in_water.wav",   Playback::once,  0.250,  0.60},
    {SoundId::strain,        "strain.wav",         Playback::loop,  2.000,  0.45},
    {SoundId::splash,        "splash.wav",         Playback::once,  0.650,  0.75},
    {SoundId::lift,          "lift.wav",           Playback::once,  0.800,  0.60},
    {SoundId::landed,        "landed.wav",         Playback::once,  1.300,  0.70},
    {SoundId::junk_landed,   "junk_landed.wav",    Playback::once,  0.700,  0.65},
    {SoundId::fish_off,      "fish_off.wav",       Playback::once,  0.800,  0.60},
    {SoundId::line_snap,     "line_snap.wav",      Playback::once,  0.320,  0.80},
    {SoundId::bait_stolen,   "bait_stolen.wav",    Playback::once,  0.420,  0.50},
    {SoundId::leap_splash,   "leap_splash.wav",    Playback::once,  0.520,  0.50},
    {SoundId::harbour_day,   "harbour_day.wav",    Playback::loop,  12.000, 0.16},
    {SoundId::harbour_night, "harbour_night.wav",  Playback::loop,  12.000, 0.10},
    {SoundId::cooler_lid,    "cooler_lid.wav",     Playback::once,  0.400,  0.70},
}};
// clang-format on

constexpr bool rows_follow_ids() {
    for (std::size_t i = 0; i < sound_files.size(); ++i) {
        if (static_cast<std::size_t>(sound_files[i].id) != i) return false;
    }
    return true;
}
static_assert(rows_follow_ids(), "sound_files is indexed by SoundId");

constexpr const SoundFile& sound_file(SoundId id) { return sound_files[static_cast<std::size_t>(id)]; }

}  // namespace kelvara::sound
