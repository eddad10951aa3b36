#pragma once

// A sound output's opening, waited for by its tests on every machine: the state it settles in once
// its opener is done (playing, or silent with no device).

#include <chrono>
#include <thread>

namespace kelvara::testing {

// Far longer than opening takes (milliseconds, or a failure at once with no device): only a guard
// against a test that would wait for ever.
constexpr auto settle_limit = std::chrono::seconds(20);

template <class Output>
typename Output::State settled(const Output& output) {
    const auto give_up = std::chrono::steady_clock::now() + settle_limit;
    while (output.state() == Output::State::opening && std::chrono::steady_clock::now() < give_up)
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    return output.state();
}

}  // namespace kelvara::testing
