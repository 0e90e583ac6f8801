#pragma once

#include "core/io/Deadline.h"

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

} // namespace qv::test
