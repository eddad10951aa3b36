/*
 * Turns seconds, frequencies and random draws into samples at the shared rate. Random, the filters
 * and Phase carry state from one call to the next, so the result depends on the number and order
 * of calls: one extra draw changes everything drawn after it. The envelopes keep no state and need
 * only a time. Sounds are summed into a buffer, while levelling, offset removal and loop closing
 * work across a whole take.
 */
#include "synth.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

namespace kelvara::sound {

int samples_for(double seconds) { return static_cast<int>(std::floor(seconds * sample_rate + 0.5)); }

double seconds_at(int sample) { return static_cast<double>(sample) / sample_rate; }

std::uint64_t Random::next() {
    state_ += 0x9e3779b97f4a7c15ULL;
    std::uint64_t z = state_;
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
    return z ^ (z >> 31);
}

double Random::uniform() { return static_cast<double>(next() >> 11) * 0x1.0p-53; }

double Random::between(double low, double high) { return low + (high - low) * uniform(); }

void OnePole::set_cutoff(double hz) { coefficient_ = 1.0 - std::exp(-two_pi * hz / sample_rate); }

double OnePole::low_pass(double x) {
    state_ += coefficient_ * (x - state_);
    return state_;
}

void StateVariable::tune(double hz, double q) {
    // Above about half the Nyquist frequency the warped tangent runs away; nothing here needs it.
    const double w = pi * std::clamp(hz, 10.0, 0.45 * sample_rate) / sample_rate;
    g_ = std::sin(w) / std::cos(w);
    k_ = 1.0 / q;
    a1_ = 1.0 / (1.0 + g_ * (g_ + k_));
    a2_ = g_ * a1_;
    a3_ = g_ * a2_;
}

StateVariable::Out StateVariable::step(double x) {
    const double v3 = x - s2_;
    const double v1 = a1_ * s1_ + a2_ * v3;
    const double v2 = s2_ + a2_ * s1_ + a3_ * v3;
    // The two memories hold signal, not coefficients, so tune can change the a values between
    // samples without clearing them.
    s1_ = 2.0 * v1 - s1_;
    s2_ = 2.0 * v2 - s2_;
    return {v2, v1, x - k_ * v1 - v2};
}

double Phase::advance(double hz) {
    const double before = cycles_;
    cycles_ += hz / sample_rate;
    // Dropping whole cycles keeps precision over a long take. A caller may multiply the phase by a
    // whole number, as make_strain does for its partials, but a fractional multiple would jump at
    // each wrap.
    cycles_ -= std::floor(cycles_);
    return before;
}

double sin_cycles(double cycles) { return std::sin(two_pi * cycles); }

double whole_cycles_hz(double hz, int length) {
    const double seconds = seconds_at(length);
    // At least one cycle, so a low tone never rounds to 0 Hz; `length` must be above zero. With
    // 110 Hz and 100000 samples, 229.17 cycles round to 229, giving 109.92 Hz.
    return std::max(1.0, std::floor(hz * seconds + 0.5)) / seconds;
}

double note_hz(double note) { return 440.0 * std::pow(2.0, (note - 69.0) / 12.0); }

Samples wander(Random& random, int count, double hz) {
    Samples out(static_cast<std::size_t>(count), 0.0);
    // Two poles in a row: smooth enough to move a level or a pitch without a buzz of its own.
    OnePole first(hz);
    OnePole second(hz);
    // Let the filters settle so the start is no quieter than the rest.
    for (int i = 0; i < samples_for(2.0 / hz); ++i) second.low_pass(first.low_pass(random.bipolar()));
    for (double& s : out) s = second.low_pass(first.low_pass(random.bipolar()));
    // The offset goes first, or the gain would count it as movement. An empty or flat take then
    // has no power and skips the division.
    remove_offset(out);
    double sum = 0.0;
    for (const double s : out) sum += s * s;
    if (sum > 0.0) {
        const double gain = 1.0 / std::sqrt(sum / static_cast<double>(out.size()));
        for (double& s : out) s *= gain;
    }
    return out;
}

double exp_decay(double t, double seconds) { return t < 0.0 ? 0.0 : std::exp(-t / seconds); }

double attack_decay(double t, double attack, double decay) {
    if (t < 0.0) return 0.0;
    if (t < attack) {
        // The squared sine arrives at 1 with no slope, where exp_decay takes over from 1. An
        // `attack` of zero never gets here, so nothing divides by it.
        const double rise = std::sin(0.5 * pi * t / attack);
        return rise * rise;
    }
    return exp_decay(t - attack, decay);
}

double smooth_step(double edge0, double edge1, double x) {
    const double u = std::clamp((x - edge0) / (edge1 - edge0), 0.0, 1.0);
    return u * u * (3.0 - 2.0 * u);
}

void add_mode(Samples& out, int at, double hz, double amplitude, double decay_seconds) {
    // Long enough to fall below a thousandth, which is inaudible under anything else playing.
    const int length = samples_for(decay_seconds * 7.0);
    for (int i = 0; i < length && at + i < static_cast<int>(out.size()); ++i) {
        // A negative `at` loses the samples before the buffer, but time still runs from the
        // strike, so the rest keeps its phase and decay.
        if (at + i < 0) continue;
        const double t = seconds_at(i);
        out[static_cast<std::size_t>(at + i)] += amplitude * exp_decay(t, decay_seconds) * std::sin(two_pi * hz * t);
    }
}

void add_at(Samples& out, const Samples& sound, int at, double gain) {
    for (std::size_t i = 0; i < sound.size(); ++i) {
        const long long target = static_cast<long long>(at) + static_cast<long long>(i);
        if (target < 0 || target >= static_cast<long long>(out.size())) continue;
        out[static_cast<std::size_t>(target)] += gain * sound[i];
    }
}

void add_wrapped(Samples& out, const Samples& sound, int at, double gain) {
    if (out.empty()) return;
    const long long length = static_cast<long long>(out.size());
    for (std::size_t i = 0; i < sound.size(); ++i) {
        long long target = (static_cast<long long>(at) + static_cast<long long>(i)) % length;
        // The remainder takes the sign of the dividend: position -3 in a loop of 10 gives -3, then
        // 7.
        if (target < 0) target += length;
        out[static_cast<std::size_t>(target)] += gain * sound[i];
    }
}

double peak_of(const Samples& samples) {
    double peak = 0.0;
    for (const double s : samples) peak = std::max(peak, std::abs(s));
    return peak;
}

void normalise(Samples& samples, double peak) {
    const double current = peak_of(samples);
    if (current <= 0.0) return;
    const double gain = peak / current;
    for (double& s : samples) s *= gain;
}

void remove_offset(Samples& samples) {
    if (samples.empty()) return;
    double sum = 0.0;
    for (const double s : samples) sum += s;
    const double mean = sum / static_cast<double>(samples.size());
    for (double& s : samples) s -= mean;
}

void fade_edges(Samples& samples, double in_seconds, double out_seconds) {
    const int count = static_cast<int>(samples.size());
    const int in = std::min(samples_for(in_seconds), count);
    const int out = std::min(samples_for(out_seconds), count);
    for (int i = 0; i < in; ++i) {
        const double rise = std::sin(0.5 * pi * i / in);
        samples[static_cast<std::size_t>(i)] *= rise * rise;
    }
    // The last sample lands exactly on zero.
    for (int i = 0; i < out; ++i) {
        const double fall = std::sin(0.5 * pi * i / (out - 1 > 0 ? out - 1 : 1));
        samples[static_cast<std::size_t>(count - 1 - i)] *= fall * fall;
    }
}

Samples close_loop(const Samples& take, int length) {
    // `take` needs at least `length` samples, and an overhang no longer than the loop, since the
    // fade writes into the loop's head.
    Samples loop(take.begin(), take.begin() + length);
    const int fade = static_cast<int>(take.size()) - length;
    for (int i = 0; i < fade; ++i) {
        // Sample 0 is entirely the overhang's first sample, the very next one after the loop's last.
        const double angle = 0.5 * pi * i / fade;
        const std::size_t head = static_cast<std::size_t>(i);
        // The squared gains add up to 1, which holds the level steady for unrelated noise. With
        // make_strain's fade of 5760 samples, both are 0.707 at sample 2880.
        loop[head] = take[head] * std::sin(angle) + take[static_cast<std::size_t>(length + i)] * std::cos(angle);
    }
    return loop;
}

}  // namespace kelvara::sound
