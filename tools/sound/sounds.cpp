/*
 * Turns one row of the sound table into finished samples: the row's id picks a generator, and its
 * raw output is then fitted to the row's length, conditioned for single or looped playback and
 * scaled to the row's peak.
 */
#include "sounds.h"

namespace kelvara::sound {

namespace {

// Short enough to keep a tick crisp, long enough that the first sample is not a step.
constexpr double one_shot_fade_in = 0.0004;
constexpr double one_shot_fade_out = 0.004;

Samples make_raw(Sound id, int length) {
    switch (id) {
        case Sound::nibble: return make_nibble(length);
        case Sound::hook_set: return make_hook_set(length);
        case Sound::reel_fast: return make_reel_fast(length);
        case Sound::reel_slow: return make_reel_slow(length);
        case Sound::reel_out: return make_reel_out(length);
        case Sound::rig_in_water: return make_rig_in_water(length);
        case Sound::strain: return make_strain(length);
        case Sound::splash: return make_splash(length);
        case Sound::lift: return make_lift(length);
        case Sound::landed: return make_landed(length);
        case Sound::junk_landed: return make_junk_landed(length);
        case Sound::fish_off: return make_fish_off(length);
        case Sound::line_snap: return make_line_snap(length);
        case Sound::bait_stolen: return make_bait_stolen(length);
        case Sound::leap_splash: return make_leap_splash(length);
        case Sound::harbour_day: return make_harbour_day(length);
        case Sound::harbour_night: return make_harbour_night(length);
        case Sound::cooler_lid: return make_cooler_lid(length);
    }
    // Reached only by an id with no case, such as count, which gives silence of the requested
    // length.
    return Samples(static_cast<std::size_t>(length), 0.0);
}

}  // namespace

Samples make_sound(const SoundFile& file) {
    const int length = samples_for(file.seconds);
    Samples samples = make_raw(file.id, length);
    // Holds the result to the table's length before the fade, so the fade-out falls on the file's
    // true end.
    samples.resize(static_cast<std::size_t>(length), 0.0);
    // Loops get no edge fade, which would leave a dip at every repeat.
    if (file.playback == Playback::loop) {
        // A constant offset would make the speaker thump as the loop starts and stops.
        remove_offset(samples);
    } else {
        fade_edges(samples, one_shot_fade_in, one_shot_fade_out);
    }
    // Comes last because the steps above can change the largest sample.
    normalise(samples, file.peak);
    return samples;
}

}  // namespace kelvara::sound
