#pragma once
// Bounded waiting for the network tests: nothing waits for ever.

#include <chrono>
#include <thread>

namespace game::testing {

using namespace std::chrono_literals;
inline constexpr auto WaitLimit = 5s;

// Waits until `done` holds or the limit passes; returns whether it holds.
template <class Predicate>
bool waitFor(Predicate done, std::chrono::milliseconds limit = WaitLimit) {
    const auto deadline = std::chrono::steady_clock::now() + limit;
    while (!done()) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        std::this_thread::sleep_for(1ms);
    }
    return true;
}

}  // namespace game::testing
