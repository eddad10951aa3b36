#include "sounds.h"
#include "water.h"

#include <array>
#include <cstddef>

// Water right under the rod: the rig going in, a hooked fish thrashing, the fish lifted out, and the
// smaller splash of a fish leaping further off.

namespace kelvara::sound {

namespace {

struct TimedBurst {
    double at;     // seconds
    double gain;
    WaterBurst burst;
};

}  // namespace

Samples make_rig_in_water(int length) {
    Random random(0x7269675f696e5f77ULL);
    Samples out(static_cast<std::size_t>(length), 0.0);
    // The sinker breaks the surface with a short spit of spray, then the cavity it leaves rings as
    // one bubble: the "plop". Two stray drops follow.
    add_at(out, water_burst(random, {2600.0, 1100.0, 0.001, 0.010, 0.3}), 0, 0.8);
    add_at(out, droplet(520.0, 0.110), samples_for(0.004), 1.0);
    add_at(out, droplet(1350.0, 0.030), samples_for(0.095), 0.18);
    add_at(out, droplet(1900.0, 0.022), samples_for(0.150), 0.10);
    return out;
}

Samples make_splash(int length) {
    Random random(0x73706c6173680001ULL);
    Samples out(static_cast<std::size_t>(length), 0.0);
    // A fish beating at the surface: a run of slaps, each throwing spray, dying down as it tires.
    constexpr std::array<TimedBurst, 5> slaps{{
        {0.000, 1.00, {3200.0, 850.0, 0.004, 0.060, 0.35}},
        {0.095, 0.75, {2600.0, 750.0, 0.006, 0.050, 0.40}},
        {0.190, 0.90, {3500.0, 900.0, 0.004, 0.055, 0.30}},
        {0.285, 0.60, {2400.0, 700.0, 0.008, 0.045, 0.40}},
        {0.370, 0.45, {2900.0, 800.0, 0.006, 0.040, 0.35}},
    }};
    for (const TimedBurst& slap : slaps) {
        add_at(out, water_burst(random, slap.burst), samples_for(slap.at), slap.gain);
    }
    scatter_drops(out, random, {16, 0.03, 0.55, 900.0, 2600.0, 0.25});
    return out;
}

Samples make_lift(int length) {
    Random random(0x6c6966745f6f7574ULL);
    Samples out(static_cast<std::size_t>(length), 0.0);
    // The fish comes up through the surface, a sheet of water pours off it, and then it drips, the
    // drops coming further and further apart.
    add_at(out, water_burst(random, {2200.0, 600.0, 0.020, 0.070, 0.45}), 0, 0.9);
    add_at(out, water_burst(random, {1800.0, 1000.0, 0.060, 0.090, 0.15}), samples_for(0.030), 0.6);
    double at = 0.13;
    double gap = 0.035;
    double gain = 0.42;
    while (at < 0.70) {
        const double hz = random.between(1300.0, 3000.0);
        add_at(out, droplet(hz, random.between(0.020, 0.040)), samples_for(at), gain * random.between(0.6, 1.0));
        at += gap * random.between(0.7, 1.3);
        gap *= 1.22;
        gain *= 0.93;
    }
    return out;
}

Samples make_leap_splash(int length) {
    Random random(0x6c6561705f737073ULL);
    Samples out(static_cast<std::size_t>(length), 0.0);
    // Out and back in: a splash as the fish clears the water, a bigger one as it falls back, heard
    // across the harbour, so duller than the splashes under the rod.
    add_at(out, water_burst(random, {1900.0, 700.0, 0.006, 0.045, 0.35}), 0, 0.55);
    add_at(out, water_burst(random, {2100.0, 600.0, 0.008, 0.070, 0.45}), samples_for(0.150), 1.0);
    scatter_drops(out, random, {7, 0.18, 0.42, 800.0, 1900.0, 0.12});
    OnePole distance(2800.0);
    for (double& s : out) s = distance.low_pass(s);
    return out;
}

}  // namespace kelvara::sound
