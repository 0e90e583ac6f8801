#pragma once

#include "core/Module.h"

#include <cstdint>

namespace qv {

/// Paces the main loop by sleeping in `stop`: a fixed time in each cycle, or as long as a fixed rate needs.
class TimeModule : public Module {
public:
    void close() override;
    void init(StringTable& attributes, ConfigNode* localTree) override;
    void start() override;
    int stop() override;

private:
    double elapsedMs() const;

    int sleepMs = 0;
    bool display = false;
    /// Cycles per millisecond; 0 for no schedule.
    double rate = 0;
    double startTime = 0;
    std::int64_t cycles = 0;
};

} // namespace qv
