// The mixer's share of one core while the game is at its noisiest: one second of sound (48000
// frames, asked for in 512-frame buffers as the device does) with eight sounds at once, six
// one-shots started again as each ends and two loops whose volumes the game moves every tick.
// Reported as the counter `core_percent`: the time one second of sound takes to mix, as a
// percentage of that second (budget 0.5 %).

#include <benchmark/benchmark.h>
#include <time.h>

#include <array>
#include <random>
#include <vector>

#include "platform/mixer.h"

namespace {

using kelvara::Mixer;

double thread_cpu_seconds() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

std::vector<float> noise(std::size_t frames, unsigned seed) {
    std::mt19937 random(seed);
    std::uniform_real_distribution<float> sample(-0.3f, 0.3f);
    std::vector<float> clip(frames);
    for (float& s : clip) s = sample(random);
    return clip;
}

void mixer_second(benchmark::State& state) {
    constexpr int buffer = 512;
    constexpr int frames_per_tick = Mixer::sample_rate / 60;
    Mixer mixer;
    // One-shots from a click to a splash, loops of the reel and the sea.
    const std::array<std::size_t, 6> shot_lengths = {2400, 4800, 9600, 14400, 24000, 48000};
    std::array<int, 6> shots{};
    for (std::size_t i = 0; i < shots.size(); ++i)
        shots[i] = mixer.add_clip(noise(shot_lengths[i], static_cast<unsigned>(i)));
    const int reel = mixer.add_clip(noise(12000, 10)), sea = mixer.add_clip(noise(96000, 11));

    std::array<long, 6> left{};  // frames each one-shot has still to play
    std::vector<float> out(buffer);
    long tick_frames = 0;
    int tick = 0;
    double cpu_seconds = 0;
    for (auto _ : state) {
        const double start = thread_cpu_seconds();
        for (int done = 0; done < Mixer::sample_rate; done += buffer) {
            for (std::size_t i = 0; i < shots.size(); ++i) {
                if (left[i] <= 0) {
                    mixer.play(shots[i], 0.3f);
                    left[i] = static_cast<long>(shot_lengths[i]);
                }
                left[i] -= buffer;
            }
            // The game sets its loops every tick, and the reel's volume follows the player's hand.
            for (tick_frames += buffer; tick_frames >= frames_per_tick;
                 tick_frames -= frames_per_tick, ++tick) {
                mixer.loop(0, reel, 0.2f + 0.2f * static_cast<float>(tick % 30) / 30);
                mixer.loop(1, sea, 0.3f);
            }
            mixer.mix(out.data(), buffer);
            benchmark::DoNotOptimize(out.data());
            benchmark::ClobberMemory();
        }
        cpu_seconds += thread_cpu_seconds() - start;
    }
    // CPU seconds per iteration (one second of sound) × 100; the thread's own CPU time, so that other
    // work on a busy machine does not count.
    state.counters["core_percent"] =
        benchmark::Counter(100.0 * cpu_seconds, benchmark::Counter::kAvgIterations);
}
BENCHMARK(mixer_second)
    ->Unit(benchmark::kMillisecond)
    ->MinTime(0.5)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

}  // namespace

BENCHMARK_MAIN();
