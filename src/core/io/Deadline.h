#pragma once

#include <algorithm>
#include <chrono>
#include <optional>

namespace qv {

/// When a wait gives up, on the steady clock. A duration converts to the deadline that far from now, so a call takes
/// `1s`, and several calls can share one Deadline.
class Deadline {
public:
    using Clock = std::chrono::steady_clock;

    template <class Rep, class Period>
    Deadline(std::chrono::duration<Rep, Period> timeout)
        : end(Clock::now() + std::chrono::duration_cast<Clock::duration>(timeout))
    {}

    static Deadline never() { return {}; }

    /// Zero once it has passed; none if it never comes.
    std::optional<Clock::duration> remaining() const
    {
        return end ? std::optional(std::max(*end - Clock::now(), Clock::duration::zero())) : std::nullopt;
    }

    bool hasPassed() const { return end && Clock::now() >= *end; }

private:
    Deadline() = default;

    std::optional<Clock::time_point> end;
};

} // namespace qv
