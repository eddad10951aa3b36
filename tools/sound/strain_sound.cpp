#include "sounds.h"

#include <array>
#include <cmath>
#include <cstddef>

// A taut line under load: the rod blank and the line hum low and tense, with a raspy, bowed edge,
// and now and then the blank creaks in a short run of stick-slip ticks. The game loops it and turns
// it up as the rod bends, so every tone in it fits the loop a whole number of times and everything
// random is either crossfaded across the seam or scattered round it.

namespace kelvara::sound {

namespace {

constexpr double hum_hz = 110.0;
constexpr int partial_count = 12;

// Slow modulators, each repeating a whole number of times per loop: {repeats, depth, phase}.
struct Wobble {
    double repeats;
    double depth;
    double phase;  // cycles
};
constexpr std::array<Wobble, 3> pitch_wobble{{{1.0, 0.006, 0.10}, {3.0, 0.004, 0.55}, {7.0, 0.002, 0.80}}};
constexpr std::array<Wobble, 3> level_wobble{{{2.0, 0.15, 0.30}, {5.0, 0.10, 0.70}, {11.0, 0.05, 0.15}}};

double wobble(const std::array<Wobble, 3>& wobbles, double loop_position) {
    double sum = 0.0;
    for (const Wobble& w : wobbles) sum += w.depth * sin_cycles(w.repeats * loop_position + w.phase);
    return sum;
}

// Partials of the hum, loudest around a nasal band near 900 Hz that makes it sound strained.
double partial_weight(int k, double fundamental) {
    const double f = k * fundamental;
    const double band = (f - 900.0) / 450.0;
    return (0.35 + 1.0 / (1.0 + band * band)) / k;
}

Samples creak_tick(Random& random) {
    Samples tick(static_cast<std::size_t>(samples_for(0.015)), 0.0);
    const double pitch = random.between(0.85, 1.2);
    add_mode(tick, 0, 760.0 * pitch, 1.0, 0.0025);
    add_mode(tick, 0, 1900.0 * pitch, 0.5, 0.0010);
    return tick;
}

void scatter_creaks(Samples& loop, Random& random) {
    constexpr int runs = 4;
    const double run_spacing = static_cast<double>(loop.size()) / runs;
    for (int run = 0; run < runs; ++run) {
        const double start = (run + random.between(0.05, 0.75)) * run_spacing;
        const int ticks = 10 + static_cast<int>(random.uniform() * 13.0);
        double at = start;
        for (int i = 0; i < ticks; ++i) {
            const double shape = std::sin(pi * (i + 0.5) / ticks);
            add_wrapped(loop, creak_tick(random), static_cast<int>(at), 0.22 * shape * random.between(0.5, 1.0));
            at += random.between(0.005, 0.014) * sample_rate;
        }
    }
}

}  // namespace

Samples make_strain(int length) {
    Random random(0x73747261696e0001ULL);
    const int fade = samples_for(0.12);
    const double fundamental = whole_cycles_hz(hum_hz, length);

    Samples hum(static_cast<std::size_t>(length), 0.0);
    Samples grit(static_cast<std::size_t>(length + fade), 0.0);
    Phase phase;
    StateVariable rasp(1200.0, 0.8);
    StateVariable rumble(150.0, 0.7);
    for (int i = 0; i < length + fade; ++i) {
        const double position = static_cast<double>(i) / length;
        const double level = 0.7 + wobble(level_wobble, position);
        const double p = phase.advance(fundamental * (1.0 + wobble(pitch_wobble, position)));
        if (i < length) {
            double tone = 0.0;
            for (int k = 1; k <= partial_count; ++k) tone += partial_weight(k, fundamental) * sin_cycles(k * p);
            hum[static_cast<std::size_t>(i)] = level * tone;
        }
        // Noise pulsing once per cycle of the hum: the bowed, gritty edge of a string under load.
        const double pulse = std::pow(0.5 + 0.5 * std::cos(two_pi * p), 4.0);
        grit[static_cast<std::size_t>(i)] =
            level * (1.4 * rasp.band_pass(random.bipolar()) * pulse + 0.8 * rumble.low_pass(random.bipolar()));
    }

    Samples loop = close_loop(grit, length);
    for (std::size_t i = 0; i < loop.size(); ++i) loop[i] += 0.45 * hum[i];
    scatter_creaks(loop, random);
    return loop;
}

}  // namespace kelvara::sound
