/*
 * Shapes filtered noise into bursts and a gliding sine into drops, each built in a buffer of its
 * own. The randomness comes from the caller's generator, so a change in the draws here also alters
 * whatever that caller makes next.
 */
#include "water.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

namespace kelvara::sound {

Samples water_burst(Random& random, const WaterBurst& burst) {
    // Six decays leave about 0.0025 of the level at the cut. An attack of 0.004 and a decay of
    // 0.060 give 0.364 s, or 17472 samples.
    const double seconds = burst.attack + 6.0 * burst.decay;
    Samples out(static_cast<std::size_t>(samples_for(seconds)), 0.0);
    StateVariable spray(burst.from_hz, 1.1);
    OnePole body(260.0);
    // Random wobble of the level: churned water is lumpy, not a smooth hiss.
    const Samples lumps = wander(random, static_cast<int>(out.size()), 40.0);
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = seconds_at(static_cast<int>(i));
        const double settle = smooth_step(0.0, burst.attack + 2.0 * burst.decay, t);
        spray.tune(burst.from_hz + (burst.to_hz - burst.from_hz) * settle, 1.1);
        const double noise = random.bipolar();
        // A lump below -1.8 meets the floor; without it, one below -2 would turn the level
        // negative and flip the noise.
        const double lump = std::max(0.1, 1.0 + 0.5 * lumps[i]);
        const double sound = (1.0 - burst.body) * spray.band_pass(noise) * lump +
                             burst.body * 4.0 * body.low_pass(noise);
        out[i] = sound * attack_decay(t, burst.attack, burst.decay);
    }
    return out;
}

Samples droplet(double hz, double seconds) {
    Samples out(static_cast<std::size_t>(samples_for(seconds)), 0.0);
    Phase phase;
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = seconds_at(static_cast<int>(i));
        // The pitch ends at 1.9 times `hz`: 520 Hz climbs to 988 Hz.
        const double rise = 1.0 + 0.9 * smooth_step(0.0, seconds, t);
        out[i] = phase.sine(hz * rise) * attack_decay(t, 0.0015, seconds / 4.0);
    }
    return out;
}

void scatter_drops(Samples& out, Random& random, const DropScatter& scatter) {
    for (int i = 0; i < scatter.count; ++i) {
        const double at = random.between(scatter.from, scatter.to);
        const double hz = random.between(scatter.low_hz, scatter.high_hz);
        const double gain = scatter.loudness * random.between(0.35, 1.0);
        add_at(out, droplet(hz, random.between(0.018, 0.045)), samples_for(at), gain);
    }
}

}  // namespace kelvara::sound
