#include "sounds.h"
#include "water.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>

// The harbour around the player, as loops: small waves washing along the foot of the concrete wall
// and slapping against it now and then, gulls by day, and by night calmer water over the far hum of
// the harbour. Everything that goes on over the loop is scattered round its seam, and the endless
// wash underneath is crossfaded across it.

namespace kelvara::sound {

namespace {

struct Waves {
    double wash;          // level of the continuous wash
    double wash_hz;       // its brightness
    double slap;          // level of a slap against the wall
    double slap_every;    // seconds between slaps, on average
    double swell_hz;      // how quickly the wash swells and ebbs
};

constexpr Waves day_waves{0.55, 420.0, 0.75, 1.9, 0.35};
constexpr Waves night_waves{0.45, 300.0, 0.45, 2.9, 0.22};

// A wave running up the wall and falling back: a soft slosh, brighter for a moment as it breaks on
// the concrete, then a trickle running off.
Samples wall_slap(Random& random) {
    const double size = random.between(0.6, 1.0);
    Samples slap = water_burst(random, {1100.0 * size + 300.0, 380.0, random.between(0.04, 0.08),
                                        random.between(0.10, 0.18), 0.55});
    const Samples trickle = water_burst(random, {2600.0, 1700.0, 0.10, 0.16, 0.0});
    add_at(slap, trickle, samples_for(0.06), 0.30);
    for (double& s : slap) s *= size;
    return slap;
}

Samples lapping_water(Random& random, const Waves& waves, int length) {
    const int fade = samples_for(1.0);
    Samples take(static_cast<std::size_t>(length + fade), 0.0);
    const Samples swell = wander(random, static_cast<int>(take.size()), waves.swell_hz);
    const Samples fizz_level = wander(random, static_cast<int>(take.size()), 3.0);
    StateVariable body(waves.wash_hz, 0.6);
    StateVariable fizz(3200.0, 0.7);
    for (std::size_t i = 0; i < take.size(); ++i) {
        // Slow random swelling, never quite still: water at a wall keeps moving.
        const double level = std::max(0.3, 0.7 + 0.3 * swell[i]);
        const double sparkle = std::max(0.0, 0.5 + 0.4 * fizz_level[i]);
        const double hiss = fizz.band_pass(random.bipolar()) * sparkle;
        take[i] = waves.wash * level * (body.low_pass(random.bipolar()) + 0.08 * hiss);
    }
    Samples loop = close_loop(take, length);

    const double loop_seconds = seconds_at(length);
    double at = random.between(0.2, 0.8) * waves.slap_every;
    while (at < loop_seconds - 0.4 * waves.slap_every) {
        add_wrapped(loop, wall_slap(random), samples_for(at), waves.slap);
        at += waves.slap_every * random.between(0.55, 1.45);
    }
    return loop;
}

// A herring gull's cry: a harsh, nasal voice, rich in harmonics, that jumps up and slides down,
// with a fast flutter in it.
struct Cry {
    double start_hz, top_hz, end_hz;
    double seconds;
};

Samples gull_cry(Random& random, const Cry& cry) {
    Samples out(static_cast<std::size_t>(samples_for(cry.seconds)), 0.0);
    constexpr std::array<double, 7> harmonics{1.0, 0.75, 0.55, 0.35, 0.22, 0.12, 0.06};
    Phase phase;
    Phase flutter(random.uniform());
    const Samples roughness = wander(random, static_cast<int>(out.size()), 90.0);
    OnePole air(3500.0);
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double u = seconds_at(static_cast<int>(i)) / cry.seconds;
        const double climb = smooth_step(0.0, 0.22, u);
        const double fall = smooth_step(0.22, 1.0, u);
        double hz = cry.start_hz + (cry.top_hz - cry.start_hz) * climb - (cry.top_hz - cry.end_hz) * fall;
        hz *= 1.0 + 0.025 * flutter.sine(28.0);
        const double p = phase.advance(hz);
        double voice = 0.0;
        for (std::size_t k = 0; k < harmonics.size(); ++k) {
            voice += harmonics[k] * sin_cycles(static_cast<double>(k + 1) * p);
        }
        const double rasp = 1.0 + 0.3 * roughness[i];
        const double shape = std::pow(std::sin(pi * u), 0.6);
        out[i] = air.low_pass(voice * rasp * shape);
    }
    return out;
}

struct GullCall {
    double at;        // seconds into the loop
    double distance;  // 1 close, smaller further off
    int cries;
    Cry cry;
};

}  // namespace

Samples make_harbour_day(int length) {
    Random random(0x686172626f757201ULL);
    Samples out = lapping_water(random, day_waves, length);
    constexpr std::array<GullCall, 4> calls{{
        {1.4, 1.00, 2, {950.0, 1550.0, 820.0, 0.42}},
        {5.1, 0.45, 1, {1050.0, 1700.0, 900.0, 0.50}},
        {7.6, 0.70, 3, {1150.0, 1500.0, 1000.0, 0.24}},
        {10.6, 0.35, 1, {900.0, 1450.0, 780.0, 0.46}},
    }};
    for (const GullCall& call : calls) {
        double at = call.at;
        for (int i = 0; i < call.cries; ++i) {
            add_wrapped(out, gull_cry(random, call.cry), samples_for(at), 0.10 * call.distance);
            at += call.cry.seconds + random.between(0.08, 0.16);
        }
    }
    return out;
}

Samples make_harbour_night(int length) {
    Random random(0x686172626f757202ULL);
    Samples out = lapping_water(random, night_waves, length);
    // Far off, a ship's generator: two low hums a little apart, beating slowly. Both fit the loop.
    const double hum_a = whole_cycles_hz(55.0, length);
    const double hum_b = whole_cycles_hz(55.4, length);
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = seconds_at(static_cast<int>(i));
        const double hum = std::sin(two_pi * hum_a * t) + 0.4 * std::sin(two_pi * 2.0 * hum_a * t) +
                           0.7 * std::sin(two_pi * hum_b * t);
        out[i] += 0.007 * hum;
    }
    return out;
}

}  // namespace kelvara::sound
