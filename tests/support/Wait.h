#pragma once

#include "core/io/Deadline.h"

#include <ctime>
#include <thread>

namespace qv::test {

using namespace std::chrono_literals;

/// How long a test waits for something that should happen. Generous, because only a failing test waits it out.
inline constexpr std::chrono::seconds patience{30};

/// Polls the condition; false if it never held.
[[nodiscard]] bool waitUntil(auto condition, const Deadline& deadline = patience)
{
    while (!condition()) {
        if (deadline.hasPassed())
            return false;
        std::this_thread::sleep_for(1ms);
    }
    return true;
}

/// Sleeps for a second; false if another thread of the process was spinning meanwhile.
[[nodiscard]] inline bool staysIdle()
{
    const std::clock_t before = std::clock();
    std::this_thread::sleep_for(1s);
    return std::clock() - before < CLOCKS_PER_SEC / 4;
}

} // namespace qv::test
