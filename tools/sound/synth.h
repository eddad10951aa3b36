#pragma once

// Small synthesis kit shared by every sound of the sound maker: a seeded random generator, filters
// that can move while they run, envelopes, oscillators and the mixing and finishing steps. Nothing
// here reads the clock or the standard random distributions, so the same calls give the same samples
// on every run and every build.

#include <cstdint>
#include <numbers>
#include <vector>

namespace kelvara::sound {

constexpr int sample_rate = 48000;
constexpr double pi = std::numbers::pi;
constexpr double two_pi = 2.0 * std::numbers::pi;

// Mono samples, full scale at ±1.
using Samples = std::vector<double>;

int samples_for(double seconds);
double seconds_at(int sample);

// splitmix64: tiny, fast, and the same sequence everywhere for the same seed.
class Random {
public:
    explicit Random(std::uint64_t seed) : state_(seed) {}
    std::uint64_t next();
    double uniform();                         // [0, 1)
    double between(double low, double high);  // [low, high)
    double bipolar() { return between(-1.0, 1.0); }

private:
    std::uint64_t state_;
};

// Filters work one sample at a time so that a sound can sweep them while they run.

// One-pole smoother: a gentle 6 dB/octave slope.
class OnePole {
public:
    explicit OnePole(double cutoff_hz) { set_cutoff(cutoff_hz); }
    void set_cutoff(double hz);
    double low_pass(double x);
    double high_pass(double x) { return x - low_pass(x); }

private:
    double coefficient_ = 0.0;
    double state_ = 0.0;
};

// Zero-delay state-variable filter (12 dB/octave): stays stable when its frequency sweeps quickly,
// which the whooshes and splashes rely on.
class StateVariable {
public:
    StateVariable(double hz, double q) { tune(hz, q); }
    void tune(double hz, double q);
    struct Out {
        double low, band, high;
    };
    Out step(double x);
    double band_pass(double x) { return step(x).band; }
    double low_pass(double x) { return step(x).low; }
    double high_pass(double x) { return step(x).high; }

private:
    double g_ = 0.0, k_ = 0.0, a1_ = 0.0, a2_ = 0.0, a3_ = 0.0;
    double s1_ = 0.0, s2_ = 0.0;
};

// sin of a phase given in cycles rather than radians.
double sin_cycles(double cycles);

// An oscillator's phase in cycles, advanced by a frequency that may glide from sample to sample.
class Phase {
public:
    Phase() = default;
    explicit Phase(double start) : cycles_(start) {}
    double advance(double hz);  // returns the phase before the step, in [0, 1)
    double sine(double hz) { return sin_cycles(advance(hz)); }

private:
    double cycles_ = 0.0;
};

// The frequency nearest `hz` that fits a whole number of cycles into `length` samples, so a tone
// running through a loop meets itself at the seam.
double whole_cycles_hz(double hz, int length);

// Equal-tempered pitch of a MIDI note number (69 is the A at 440 Hz); fractions bend it.
double note_hz(double note);

// Smoothed noise for slow random movement (a swell, a flutter): about `hz` at its fastest, with zero
// mean and a root-mean-square of 1, so callers choose its depth directly.
Samples wander(Random& random, int count, double hz);

// Envelopes of time in seconds: zero before 0.
double exp_decay(double t, double seconds);                       // 1 at 0, 1/e after `seconds`
double attack_decay(double t, double attack, double decay);        // smooth rise, then exp_decay
double smooth_step(double edge0, double edge1, double x);          // 0 below edge0, 1 above edge1

// A struck mode: a sine that starts at zero and dies away, added to `out` from sample `at`.
void add_mode(Samples& out, int at, double hz, double amplitude, double decay_seconds);

// Adds `sound` into `out` from sample `at`; past the end is cut off, or with wrapping carried round
// to the start, which keeps a loop seamless whatever is scattered over it.
void add_at(Samples& out, const Samples& sound, int at, double gain);
void add_wrapped(Samples& out, const Samples& sound, int at, double gain);

// Finishing.
double peak_of(const Samples& samples);
void normalise(Samples& samples, double peak);
void remove_offset(Samples& samples);
// Raised-cosine ramps at both ends, so a one-shot starts and ends on silence.
void fade_edges(Samples& samples, double in_seconds, double out_seconds);
// Folds a take longer than `length` into a loop of exactly `length`: the overhang is crossfaded into
// the head with equal power, so the last sample runs on into the first like any other neighbour.
Samples close_loop(const Samples& take, int length);

}  // namespace kelvara::sound
