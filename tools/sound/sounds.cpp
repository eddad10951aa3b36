#include "sounds.h"

namespace kelvara::sound {

namespace {

// Short enough to keep a tick crisp, long enough that the first sample is not a step.
constexpr double one_shot_fade_in = 0.0004;
constexpr double one_shot_fade_out = 0.004;

Samples make_raw(SoundId id, int length) {
    switch (id) {
        case SoundId::nibble: return make_nibble(length);
        case SoundId::hook_set: return make_hook_set(length);
        case SoundId::reel_fast: return make_reel_fast(length);
        case SoundId::reel_slow: return make_reel_slow(length);
        case SoundId::reel_out: return make_reel_out(length);
        case SoundId::rig_in_water: return make_rig_in_water(length);
        case SoundId::strain: return make_strain(length);
        case SoundId::splash: return make_splash(length);
        case SoundId::lift: return make_lift(length);
        case SoundId::landed: return make_landed(length);
        case SoundId::junk_landed: return make_junk_landed(length);
        case SoundId::fish_off: return make_fish_off(length);
        case SoundId::line_snap: return make_line_snap(length);
        case SoundId::bait_stolen: return make_bait_stolen(length);
        case SoundId::leap_splash: return make_leap_splash(length);
        case SoundId::harbour_day: return make_harbour_day(length);
        case SoundId::harbour_night: return make_harbour_night(length);
        case SoundId::cooler_lid: return make_cooler_lid(length);
        case SoundId::count: break;
    }
    return Samples(static_cast<std::size_t>(length), 0.0);
}

}  // namespace

Samples make_sound(const SoundFile& file) {
    const int length = samples_for(file.seconds);
    Samples samples = make_raw(file.id, length);
    samples.resize(static_cast<std::size_t>(length), 0.0);
    if (file.playback == Playback::loop) {
        // A constant offset would make the speaker thump as the loop starts and stops.
        remove_offset(samples);
    } else {
        fade_edges(samples, one_shot_fade_in, one_shot_fade_out);
    }
    normalise(samples, file.peak);
    return samples;
}

}  // namespace kelvara::sound
