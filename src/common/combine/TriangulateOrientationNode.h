#pragma once

#include "core/ProcessingNode.h"

#include <array>

namespace qv {

/// Combines the positions of the inputs whose "DEF" names are "top", "bLeft" and "bRight". It emits their centroid,
/// and as the orientation not a quaternion but 0 followed by the vector from the middle of the bottom edge to the top.
class TriangulateOrientationNode : public ProcessingNode {
public:
    void onEventGenerated(Event& event, Node& generator) override;

private:
    using Point = std::array<float, 3>;

    Point* cornerNamed(const std::string& inputName);

    Point top{};
    Point bottomLeft{};
    Point bottomRight{};
    Event output;
};

} // namespace qv
