#pragma once

#include "core/ProcessingNode.h"

#include <cmath>

namespace qv {

/// Passes or blocks the events that lie within a time frame of the last event of its port, which itself never passes.
class TimeGateNode : public ProcessingNode {
public:
    enum Mode { Pass, Block };

    /// The time frame is in milliseconds, and reaches to both sides.
    TimeGateNode(double timeFrame, Mode mode) : timeFrame(timeFrame), mode(mode) {}

    void onEventGenerated(Event& event, Node& generator) override
    {
        if (generator.isNodePort() == 1) {
            gateTime = event.time;
            return;
        }
        const double distance = std::abs(gateTime - event.time);
        if (mode == Pass ? distance < timeFrame : distance >= timeFrame)
            updateObservers(event);
    }

private:
    double timeFrame;
    Mode mode;
    double gateTime = 0;
};

} // namespace qv
