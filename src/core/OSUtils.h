#pragma once

namespace qv {

/// The clock of event time stamps. Any thread may call.
class OSUtils {
public:
    /// The time of day in milliseconds since the epoch, to the microsecond.
    static double currentTime();

    /// Suspends the calling thread. Worker threads use StopSignal::pause, which a stop request ends.
    static void sleep(double milliseconds);
};

} // namespace qv
