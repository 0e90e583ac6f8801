#pragma once

#include "common/transform/Transformation.h"

namespace qv {

/// Turns the pose of a body in the tracker's frame into the pose of the tracker in the body's frame.
class InvertTransformation : public Transformation {
protected:
    Event* transformEvent(Event* event) override;
};

} // namespace qv
