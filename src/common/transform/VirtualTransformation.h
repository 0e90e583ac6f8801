#pragma once

#include "common/transform/StaticTransformation.h"

namespace qv {

/// Translates and rotates in the event's own frame, as from a tool's marker to its tip. The scale is not used.
class VirtualTransformation : public StaticTransformation {
public:
    using StaticTransformation::StaticTransformation;

protected:
    Event* transformEvent(Event* event) override;
};

} // namespace qv
