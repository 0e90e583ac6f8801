#pragma once

#include <atomic>

namespace qv {

/// Guards a message that input could otherwise repeat a thousand times a second:
/// `if (tooLarge.first()) logError(...);`. Any thread may call.
class ReportOnce {
public:
    /// True on the first call only.
    bool first() { return !reported.exchange(true, std::memory_order_relaxed); }

private:
    std::atomic<bool> reported{false};
};

} // namespace qv
