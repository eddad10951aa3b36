#include "sounds.h"

#include <array>
#include <cmath>
#include <cstddef>

// Cues for what happened: the catch landed, junk landed, the fish lost, the bait gone, and the
// cooler opened to look at the catch.

namespace kelvara::sound {

namespace {

struct Partial {
    double ratio;
    double amplitude;
    double decay;  // share of the note's decay
};

// A small bell or glockenspiel bar: a bright strike, mostly harmonic, with two slightly stretched
// upper partials that die first.
constexpr std::array<Partial, 5> bell{{
    {1.00, 1.00, 1.00},
    {2.00, 0.45, 0.60},
    {3.00, 0.20, 0.40},
    {4.16, 0.12, 0.25},
    {5.43, 0.07, 0.18},
}};

void add_bell(Samples& out, double at, double note, double gain, double decay) {
    for (const Partial& partial : bell) {
        add_mode(out, samples_for(at), note_hz(note) * partial.ratio, gain * partial.amplitude, decay * partial.decay);
    }
}

// A held tone made of a few harmonics, with a soft attack and release so it starts and stops cleanly.
struct Tone {
    double at, seconds;
    double from_note, to_note;  // glides between the two
    double vibrato;             // depth in semitones
};

template <std::size_t N>
void add_tone(Samples& out, const Tone& tone, const std::array<double, N>& harmonics, double gain) {
    Phase phase;
    Phase wobble;
    const int start = samples_for(tone.at);
    const int count = samples_for(tone.seconds);
    for (int i = 0; i < count && start + i < static_cast<int>(out.size()); ++i) {
        const double u = static_cast<double>(i) / count;
        const double t = seconds_at(i);
        const double bend = tone.vibrato * smooth_step(0.2, 0.7, u) * wobble.sine(5.5);
        const double p = phase.advance(note_hz(tone.from_note + (tone.to_note - tone.from_note) * u + bend));
        double sample = 0.0;
        for (std::size_t k = 0; k < N; ++k) sample += harmonics[k] * sin_cycles(static_cast<double>(k + 1) * p);
        const double envelope = smooth_step(0.0, 0.015, t) * (1.0 - smooth_step(0.55, 1.0, u));
        out[static_cast<std::size_t>(start + i)] += gain * envelope * sample;
    }
}

}  // namespace

Samples make_landed(int length) {
    Samples out(static_cast<std::size_t>(length), 0.0);
    // Up a C major arpeggio to the octave, then the top two notes again together, ringing out.
    constexpr std::array<double, 4> arpeggio{72.0, 76.0, 79.0, 84.0};
    for (std::size_t i = 0; i < arpeggio.size(); ++i) {
        add_bell(out, 0.11 * static_cast<double>(i), arpeggio[i], 0.55, 0.30);
    }
    add_bell(out, 0.48, 84.0, 0.45, 0.27);
    add_bell(out, 0.48, 88.0, 0.35, 0.25);
    add_bell(out, 0.48, 79.0, 0.30, 0.27);
    return out;
}

Samples make_junk_landed(int length) {
    Random random(0x6a756e6b00000001ULL);
    Samples out(static_cast<std::size_t>(length), 0.0);
    // Something heavy and useless hits the wall: a dull clunk. Then a flat "wah-wah" going down.
    add_mode(out, 0, 140.0, 0.80, 0.050);
    add_mode(out, 0, 310.0, 0.40, 0.030);
    add_mode(out, 0, 720.0, 0.25, 0.015);
    OnePole thud(500.0);
    for (int i = 0; i < samples_for(0.03); ++i) {
        out[static_cast<std::size_t>(i)] += 2.0 * thud.low_pass(random.bipolar()) * exp_decay(seconds_at(i), 0.006);
    }
    // Odd harmonics through a muffling filter: a muted horn, a little under the note it aims for.
    constexpr std::array<double, 7> horn{1.0, 0.0, 0.33, 0.0, 0.20, 0.0, 0.14};
    Samples wah(out.size(), 0.0);
    add_tone(wah, {0.13, 0.20, 54.65, 54.55, 0.0}, horn, 0.5);
    add_tone(wah, {0.35, 0.32, 50.65, 49.9, 0.15}, horn, 0.5);
    OnePole muffle(1400.0);
    for (std::size_t i = 0; i < out.size(); ++i) out[i] += muffle.low_pass(wah[i]) * 1.4;
    return out;
}

Samples make_fish_off(int length) {
    Random random(0x666973686f666601ULL);
    Samples out(static_cast<std::size_t>(length), 0.0);
    // The line falls slack: a quick "fwip" as it springs loose and a soft low thrum. Then a sad slide
    // down an octave.
    StateVariable fwip(2500.0, 1.3);
    for (int i = 0; i < samples_for(0.15); ++i) {
        const double t = seconds_at(i);
        fwip.tune(300.0 + 2200.0 * exp_decay(t, 0.04), 1.3);
        out[static_cast<std::size_t>(i)] += 0.7 * fwip.band_pass(random.bipolar()) * attack_decay(t, 0.005, 0.035);
    }
    add_mode(out, 0, 180.0, 0.25, 0.07);
    constexpr std::array<double, 3> soft{1.0, 0.22, 0.08};
    add_tone(out, {0.12, 0.66, 67.0, 55.0, 0.25}, soft, 0.5);
    return out;
}

Samples make_bait_stolen(int length) {
    Samples out(static_cast<std::size_t>(length), 0.0);
    // Two low, rounded blips going down: something took the bait, no fuss.
    // A touch of overtone keeps them audible on small speakers that drop the fundamental.
    constexpr std::array<double, 3> round{1.0, 0.35, 0.12};
    add_tone(out, {0.00, 0.15, 62.0, 62.0, 0.0}, round, 0.6);
    add_tone(out, {0.18, 0.20, 57.0, 56.8, 0.0}, round, 0.6);
    return out;
}

Samples make_cooler_lid(int length) {
    Random random(0x636f6f6c65720001ULL);
    Samples out(static_cast<std::size_t>(length), 0.0);
    // The latch snaps open (two small clicks), the lid swings up with a breath of air and knocks on its
    // hinge stop: a hollow plastic "bok" with the box ringing under it.
    add_mode(out, 0, 3200.0, 0.50, 0.0015);
    add_mode(out, 0, 5100.0, 0.35, 0.0010);
    add_mode(out, samples_for(0.013), 2700.0, 0.30, 0.0012);
    const int knock = samples_for(0.07);
    add_mode(out, knock, 210.0, 0.70, 0.060);
    add_mode(out, knock, 470.0, 0.55, 0.040);
    add_mode(out, knock, 950.0, 0.30, 0.020);
    add_mode(out, knock, 1600.0, 0.15, 0.010);
    StateVariable hollow(700.0, 2.5);
    OnePole air(700.0);
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = seconds_at(static_cast<int>(i));
        const double noise = random.bipolar();
        out[i] += 0.6 * hollow.band_pass(noise) * attack_decay(t - seconds_at(knock), 0.001, 0.015);
        out[i] += 0.25 * air.low_pass(noise) * std::sin(pi * smooth_step(0.01, 0.09, t));
    }
    return out;
}

}  // namespace kelvara::sound

