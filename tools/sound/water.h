#pragma once

// Pieces of water shared by the splashes, the lift and the harbour: a burst of churned water and the
// bubble "plink" of a single drop. Each comes back as its own short take, to be added where it lands.

#include "synth.h"

namespace kelvara::sound {

// Water thrown about: noise through a band that falls from `from_hz` to `to_hz` as the spray settles,
// with a lower body under it and a gurgling flutter on top.
struct WaterBurst {
    double from_hz;
    double to_hz;
    double attack;  // seconds
    double decay;   // seconds, to 1/e
    double body;    // share of the low thump under the spray, 0..1
};
Samples water_burst(Random& random, const WaterBurst& burst);

// A drop falling in: a small bubble ringing at about `hz`, its pitch rising as it reaches the surface.
Samples droplet(double hz, double seconds);

// Scatters `count` drops over [from, to) seconds of `out`, each at a random pitch and loudness.
struct DropScatter {
    int count;
    double from, to;          // seconds
    double low_hz, high_hz;
    double loudness;          // largest drop's gain
};
void scatter_drops(Samples& out, Random& random, const DropScatter& scatter);

}  // namespace kelvara::sound
