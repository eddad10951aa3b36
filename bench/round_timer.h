#pragma once

// A small timing harness for the machines Google Benchmark is not built for here (Windows, the
// browser): a case is first run for a warm-up, which also settles how many calls make a round of
// about a quarter of a second, then timed over a number of rounds by the wall clock; a round's figure
// is its time over its calls.

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

namespace kelvara::bench {

struct RoundTimes {
    double median_ms, fastest_ms, slowest_ms;
    int rounds;
    long calls;  // a round's
};

inline RoundTimes time_rounds(int rounds, const std::function<void()>& call) {
    using Clock = std::chrono::steady_clock;
    constexpr double warm_up_seconds = 0.5;
    constexpr double round_seconds = 0.25;
    const auto seconds_since = [](Clock::time_point start) {
        return std::chrono::duration<double>(Clock::now() - start).count();
    };
    long warm_calls = 0;
    const Clock::time_point warm_start = Clock::now();
    do {
        call();
        ++warm_calls;
    } while (seconds_since(warm_start) < warm_up_seconds);
    const double warm_seconds = seconds_since(warm_start);
    const long calls = std::max(1L, static_cast<long>(static_cast<double>(warm_calls) * round_seconds / warm_seconds));

    std::vector<double> ms;
    for (int r = 0; r < std::max(1, rounds); ++r) {
        const Clock::time_point start = Clock::now();
        for (long i = 0; i < calls; ++i) call();
        ms.push_back(seconds_since(start) * 1000.0 / static_cast<double>(calls));
    }
    std::sort(ms.begin(), ms.end());
    return {ms[ms.size() / 2], ms.front(), ms.back(), static_cast<int>(ms.size()), calls};
}

// The case's line: its name, the median round, the fastest and the slowest, in ms a call.
inline void print_rounds(const std::string& name, const RoundTimes& t) {
    std::printf("%-26s %9.3f %9.3f %9.3f   %d rounds of %ld\n", name.c_str(), t.median_ms, t.fastest_ms,
                t.slowest_ms, t.rounds, t.calls);
    std::fflush(stdout);
}

}  // namespace kelvara::bench
