// Plays a 440 Hz tone through the sound output for a while, ticking 60 times a second as the game
// does, and says what became of the output: each state it reached and when, the state it ended in,
// the longest gap between two ticks and how long closing took. sound_heard_test.sh listens to it
// through a sound server, and takes the server away under it.
//
//     play_tone [seconds]      (4 by default)

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <numbers>
#include <thread>
#include <vector>

#include "platform/mixer.h"
#include "platform/windows/sound_output.h"

namespace kelvara {
namespace {

using Clock = std::chrono::steady_clock;

// An RMS of 0.354 (−9 dBFS), below the limiter's knee, so the mixer passes it unchanged.
constexpr double tone_peak = 0.5;
constexpr double tone_hz = 440;
constexpr auto tick = std::chrono::microseconds(1'000'000 / 60);

// One second holds a whole number of the tone's periods, so the clip loops without a seam.
std::vector<float> tone() {
    std::vector<float> samples(Mixer::sample_rate);
    for (std::size_t i = 0; i < samples.size(); ++i)
        samples[i] = static_cast<float>(tone_peak * std::sin(2 * std::numbers::pi * tone_hz *
                                                             static_cast<double>(i) / Mixer::sample_rate));
    return samples;
}

const char* name_of(SoundOutput::State state) {
    switch (state) {
        case SoundOutput::State::opening:
            return "opening";
        case SoundOutput::State::playing:
            return "playing";
        case SoundOutput::State::silent:
            return "silent";
    }
    return "?";
}

double seconds_since(Clock::time_point start) {
    return std::chrono::duration<double>(Clock::now() - start).count();
}

int play(double seconds) {
    Mixer mixer;
    const int clip = mixer.add_clip(tone());
    const Clock::time_point start = Clock::now();
    auto output = std::make_unique<SoundOutput>(mixer);

    SoundOutput::State shown = SoundOutput::State::opening;
    std::printf("state opening\n");
    std::fflush(stdout);
    Clock::duration longest_gap{};
    Clock::time_point last = start;
    for (Clock::time_point next = start; Clock::now() - start < std::chrono::duration<double>(seconds);) {
        // What the game thread does each tick: say which sound is wanted, never waiting on the device.
        mixer.loop(0, clip, 1.0f);
        const SoundOutput::State state = output->state();
        if (state != shown) {
            std::printf("state %s after %.2f s\n", name_of(state), seconds_since(start));
            std::fflush(stdout);
            shown = state;
        }
        const Clock::time_point now = Clock::now();
        longest_gap = std::max(longest_gap, now - last);
        last = now;
        next += tick;
        std::this_thread::sleep_until(next);
    }
    std::printf("ended %s\n", name_of(output->state()));
    std::printf("longest gap between ticks %.0f ms\n",
                std::chrono::duration<double, std::milli>(longest_gap).count());
    const Clock::time_point closing = Clock::now();
    output.reset();
    std::printf("closed in %.0f ms\n",
                std::chrono::duration<double, std::milli>(Clock::now() - closing).count());
    return 0;
}

}  // namespace
}  // namespace kelvara

int main(int argc, char** argv) {
    const double seconds = argc > 1 ? std::strtod(argv[1], nullptr) : 4.0;
    if (argc > 2 || !(seconds > 0 && seconds <= 600)) {
        std::fprintf(stderr, "usage: play_tone [seconds, at most 600]\n");
        return 2;
    }
    return kelvara::play(seconds);
}
