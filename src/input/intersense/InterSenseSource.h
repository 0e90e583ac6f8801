#pragma once

#include "core/SourceNode.h"
#include "input/intersense/InterSenseSdk.h"

namespace qv {

/// One station of an InterSense tracker. It emits only when the station's values differ from its last event.
class InterSenseSource final : public SourceNode {
public:
    /// The station is counted from 0.
    explicit InterSenseSource(unsigned station) : station(station) {}

    void push(const InterSenseSdk::TrackerData& data, int trackerType);

private:
    // Both answer whether the event changed.
    bool takeEulerAngles(const InterSenseSdk::StationState& state);
    bool takePoseAndButtons(const InterSenseSdk::StationState& state);

    unsigned station;
};

} // namespace qv
