#pragma once

#include "common/transform/StaticTransformation.h"

namespace qv {

/// Takes its translation, rotation and confidence factor from the events of a port, the base, and so maps poses that
/// are given relative to the base into the base's frame of reference.
class DynamicTransformation : public StaticTransformation {
public:
    /// With baseEvent 1, each event of the base emits the last input event again, under the new base pose.
    explicit DynamicTransformation(int baseEvent = 1, bool usePosition = true, bool useOrientation = true);

    void onEventGenerated(Event& event, Node& generator) override;

private:
    bool takeBase(const Event& base);

    bool emitsOnBase;
    Event lastInput;
};

} // namespace qv
