#include "sounds.h"

#include <array>
#include <cmath>
#include <cstddef>

// The rod, the line and the reel. The ticks and clicks are struck modes: a very short burst of
// noise for the contact itself and a few damped resonances for the part that rings.

namespace kelvara::sound {

namespace {

struct Mode {
    double hz;
    double amplitude;
    double decay;  // seconds, to 1/e
};

template <std::size_t N>
void strike(Samples& out, int at, const std::array<Mode, N>& modes) {
    for (const Mode& mode : modes) add_mode(out, at, mode.hz, mode.amplitude, mode.decay);
}

// The contact: noise dying within a fraction of a millisecond, above `cutoff_hz`.
void add_contact(Samples& out, Random& random, int at, double gain, double decay, double cutoff_hz) {
    StateVariable filter(cutoff_hz, 0.7);
    const int count = samples_for(decay * 6.0);
    for (int i = 0; i < count && at + i < static_cast<int>(out.size()); ++i) {
        const double t = seconds_at(i);
        out[static_cast<std::size_t>(at + i)] += gain * filter.high_pass(random.bipolar()) * exp_decay(t, decay);
    }
}

}  // namespace

Samples make_nibble(int length) {
    Random random(0x6e6962626c650001ULL);
    Samples out(static_cast<std::size_t>(length), 0.0);
    // A fingernail on a thin graphite tip: all high, gone in a few milliseconds.
    add_contact(out, random, 0, 0.9, 0.0004, 3000.0);
    strike(out, 0, std::array<Mode, 5>{{
        {3150.0, 0.60, 0.0040},
        {5400.0, 0.45, 0.0026},
        {8300.0, 0.30, 0.0016},
        {11800.0, 0.20, 0.0010},
        {900.0, 0.12, 0.0045},
    }});
    return out;
}

Samples make_reel_fast(int length) {
    Random random(0x7265656c66617374ULL);
    Samples out(static_cast<std::size_t>(length), 0.0);
    // The pawl skipping over the gear at speed: a light, high tick.
    add_contact(out, random, 0, 0.8, 0.0003, 4000.0);
    strike(out, 0, std::array<Mode, 4>{{
        {4300.0, 0.60, 0.0030},
        {6900.0, 0.50, 0.0020},
        {9700.0, 0.35, 0.0013},
        {2600.0, 0.20, 0.0035},
    }});
    return out;
}

Samples make_reel_slow(int length) {
    Random random(0x7265656c736c6f77ULL);
    Samples out(static_cast<std::size_t>(length), 0.0);
    // Wound slowly the pawl drops fully into each tooth: a fuller click with the reel body behind it.
    add_contact(out, random, 0, 0.6, 0.0006, 1500.0);
    strike(out, 0, std::array<Mode, 5>{{
        {1500.0, 0.60, 0.0060},
        {2700.0, 0.50, 0.0045},
        {4100.0, 0.35, 0.0030},
        {640.0, 0.30, 0.0055},
        {420.0, 0.25, 0.0050},
    }});
    return out;
}

Samples make_reel_out(int length) {
    Random random(0x7265656c5f6f7574ULL);
    Samples out(static_cast<std::size_t>(length), 0.0);
    // Line pulled off against the drag: the pawl chatters over several teeth at once, so a soft
    // buzz of tiny clicks (about 300 a second) over the hiss of the drag washers.
    constexpr double spacing = 0.0032;
    constexpr int chatter = 10;
    for (int k = 0; k < chatter; ++k) {
        const double at = k * spacing + random.between(-0.0003, 0.0003);
        const double level = attack_decay(at + 0.001, 0.005, 0.012);
        const int start = samples_for(at < 0.0 ? 0.0 : at);
        add_contact(out, random, start, 0.35 * level, 0.0003, 2000.0);
        strike(out, start, std::array<Mode, 3>{{
            {2300.0, 0.45 * level, 0.0014},
            {3700.0, 0.30 * level, 0.0009},
            {1100.0, 0.15 * level, 0.0020},
        }});
    }
    StateVariable drag(1800.0, 1.5);
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = seconds_at(static_cast<int>(i));
        out[i] += 0.15 * drag.band_pass(random.bipolar()) * attack_decay(t, 0.005, 0.011);
    }
    return out;
}

Samples make_hook_set(int length) {
    Random random(0x686f6f6b5f736574ULL);
    Samples out(static_cast<std::size_t>(length), 0.0);
    // The rod sweeps up (a whoosh through the air), the line comes tight with a thump in the blank,
    // and the line itself rings for a moment like a plucked string drawn tighter.
    constexpr double sweep = 0.16;
    constexpr double tight = 0.11;
    StateVariable air(600.0, 1.4);
    Phase thump;
    std::array<Phase, 6> line{};
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = seconds_at(static_cast<int>(i));
        double sample = 0.0;
        if (t < sweep) {
            const double arc = std::sin(pi * t / sweep);
            air.tune(500.0 + 2600.0 * arc, 1.4);
            sample += 0.9 * air.band_pass(random.bipolar()) * arc * arc;
        }
        const double u = t - tight;
        if (u >= 0.0) {
            const double thump_hz = 55.0 + 70.0 * exp_decay(u, 0.02);
            sample += 0.75 * thump.sine(thump_hz) * attack_decay(u, 0.002, 0.045);
            const double line_hz = 660.0 + 50.0 * smooth_step(0.0, 0.03, u);
            for (std::size_t k = 0; k < line.size(); ++k) {
                const double n = static_cast<double>(k + 1);
                // A stiff line: its overtones run slightly sharp.
                const double partial = line[k].sine(line_hz * n * (1.0 + 0.0015 * n * n));
                sample += 0.30 / n * partial * attack_decay(u, 0.001, 0.075 / std::sqrt(n));
            }
        }
        out[i] = sample;
    }
    add_contact(out, random, samples_for(tight), 0.5, 0.0008, 1200.0);
    return out;
}

Samples make_line_snap(int length) {
    Random random(0x6c696e65736e6170ULL);
    Samples out(static_cast<std::size_t>(length), 0.0);
    // The crack of the break, then the freed line whipping back: a twang whose pitch falls as the
    // tension goes, and the rush of the loose end through the air.
    add_contact(out, random, 0, 1.0, 0.0018, 2000.0);
    strike(out, 0, std::array<Mode, 2>{{
        {2800.0, 0.45, 0.0030},
        {4700.0, 0.30, 0.0020},
    }});
    std::array<Phase, 5> line{};
    StateVariable whip(4000.0, 1.2);
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = seconds_at(static_cast<int>(i));
        const double line_hz = 520.0 + 620.0 * exp_decay(t, 0.025);
        double sample = 0.0;
        for (std::size_t k = 0; k < line.size(); ++k) {
            const double n = static_cast<double>(k + 1);
            sample += 0.32 / n * line[k].sine(line_hz * n) * attack_decay(t - 0.002, 0.001, 0.055 / std::sqrt(n));
        }
        whip.tune(800.0 + 3200.0 * exp_decay(t, 0.05), 1.2);
        sample += 0.35 * whip.band_pass(random.bipolar()) * attack_decay(t - 0.004, 0.01, 0.045);
        out[i] += sample;
    }
    return out;
}

}  // namespace kelvara::sound
