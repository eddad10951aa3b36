#pragma once

// One maker per sound. Each returns exactly `length` samples at whatever level suits its own mixing;
// make_sound brings the result to the level its row in sound_files asks for and, for a one-shot,
// ramps its ends so it starts and stops on silence.

#include "scene/sound_manifest.h"
#include "synth.h"

namespace kelvara::sound {

Samples make_sound(const SoundFile& file);

// The rod, the line and the reel.
Samples make_nibble(int length);
Samples make_hook_set(int length);
Samples make_reel_fast(int length);
Samples make_reel_slow(int length);
Samples make_reel_out(int length);
Samples make_strain(int length);
Samples make_line_snap(int length);

// Water close by.
Samples make_rig_in_water(int length);
Samples make_splash(int length);
Samples make_lift(int length);
Samples make_leap_splash(int length);

// The harbour around the player: loops.
Samples make_harbour_day(int length);
Samples make_harbour_night(int length);

// The catch, the cooler and the cues of what went wrong.
Samples make_landed(int length);
Samples make_junk_landed(int length);
Samples make_fish_off(int length);
Samples make_bait_stolen(int length);
Samples make_cooler_lid(int length);

}  // namespace kelvara::sound
