#pragma once

// The game's sounds: every file it opens at start-up, in the order of Sound, under the name it opens it
// by, with each file's length and loudness. The game loads from these rows, the sound maker writes
// exactly these and the sound tests read them, so a sound's file name is written here and nowhere else.
// Nothing here needs more than the standard library: the sound maker, built apart from the game, reads
// it too.
//
// Levels: the one-shots peak between a half and four fifths of full scale; the harbour loops stay
// quiet so that the reel's clicks stand well clear of them. The game scales every sound again by a
// volume of its own when it plays it.

#include <algorithm>
#include <array>
#include <cstddef>
#include <string>
#include <string_view>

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

enum class Playback { once, loop };

struct SoundFile {
    Sound id;
    std::string_view file;  // below the game folder, as the game opens it: "sound\\nibble.wav"
    Playback playback;
    double seconds;         // length of the file; a loop repeats after exactly this long
    double peak;            // largest sample, as a fraction of full scale
};

// clang-format off
constexpr std::array<SoundFile, sound_count> sound_files{{
    // id                  file                        playback        seconds peak
    {Sound::nibble,        "sound\\nibble.wav",        Playback::once,  0.030, 0.70},
    {Sound::hook_set,      "sound\\hook_set.wav",      Playback::once,  0.360, 0.80},
    {Sound::reel_fast,     "sound\\reel_fast.wav",     Playback::once,  0.028, 0.72},
    {Sound::reel_slow,     "sound\\reel_slow.wav",     Playback::once,  0.040, 0.78},
    {Sound::reel_out,      "sound\\reel_out.wav",      Playback::once,  0.042, 0.60},
    {Sound::rig_in_water,  "sound\\rig_in_water.wav",  Playback::once,  0.250, 0.60},
    {Sound::strain,        "sound\\strain.wav",        Playback::loop,  2.000, 0.45},
    {Sound::splash,        "sound\\splash.wav",        Playback::once,  0.650, 0.75},
    {Sound::lift,          "sound\\lift.wav",          Playback::once,  0.800, 0.60},
    {Sound::landed,        "sound\\landed.wav",        Playback::once,  1.300, 0.70},
    {Sound::junk_landed,   "sound\\junk_landed.wav",   Playback::once,  0.700, 0.65},
    {Sound::fish_off,      "sound\\fish_off.wav",      Playback::once,  0.800, 0.60},
    {Sound::line_snap,     "sound\\line_snap.wav",     Playback::once,  0.320, 0.80},
    {Sound::bait_stolen,   "sound\\bait_stolen.wav",   Playback::once,  0.420, 0.50},
    {Sound::leap_splash,   "sound\\leap_splash.wav",   Playback::once,  0.520, 0.50},
    {Sound::harbour_day,   "sound\\harbour_day.wav",   Playback::loop, 12.000, 0.16},
    {Sound::harbour_night, "sound\\harbour_night.wav", Playback::loop, 12.000, 0.10},
    {Sound::cooler_lid,    "sound\\cooler_lid.wav",    Playback::once,  0.400, 0.70},
}};
// clang-format on

constexpr bool rows_follow_sounds() {
    for (std::size_t i = 0; i < sound_files.size(); ++i)
        if (static_cast<std::size_t>(sound_files[i].id) != i) return false;
    return true;
}
static_assert(rows_follow_sounds(), "sound_files is indexed by Sound");

constexpr const SoundFile& sound_file(Sound id) { return sound_files[static_cast<std::size_t>(id)]; }

// "sound/nibble.wav": where the maker writes a sound, below the game folder.
inline std::string sound_path(std::string_view file) {
    std::string path(file);
    std::replace(path.begin(), path.end(), '\\', '/');
    return path;
}

}  // namespace kelvara
