#pragma once

#include "common/transform/Transformation.h"

#include <array>

namespace qv {

/// Rotates, scales and translates a pose, in that order, and stamps the result with the current time.
class StaticTransformation : public Transformation {
public:
    /// The flags say which parts of the pose are changed.
    StaticTransformation(const float translation[3], const float scale[3], const float rotation[4], bool usePosition,
                         bool useOrientation);

    const float* getTranslation() const { return translation.data(); }
    const float* getScale() const { return scale.data(); }
    const float* getRotation() const { return rotation.data(); }

    // The setters also write the element's attributes, so that a saved configuration has the new values. The first
    // two do nothing in a node that leaves positions alone.
    void setTranslation(const float xyz[3]);
    void setScale(const float xyz[3]);
    void setRotation(const float xyzw[4]);

protected:
    StaticTransformation() = default;

    Event* transformEvent(Event* event) override;

    /// The standard attributes that transformEvent reads.
    unsigned neededAttributes() const;

    std::array<float, 3> translation{0, 0, 0};
    std::array<float, 3> scale{1, 1, 1};
    std::array<float, 4> rotation{0, 0, 0, 1};
    float confidenceFactor = 1;
    bool usePosition = false;
    bool useOrientation = false;
};

} // namespace qv
