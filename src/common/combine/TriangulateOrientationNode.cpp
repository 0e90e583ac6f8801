/*
 * Each accepted event overwrites the corner that its sender's name selects, and a result is
 * computed at once from all three stored corners. A corner that has not been received yet counts
 * as the origin.
 */
#include "common/combine/TriangulateOrientationNode.h"

#include <algorithm>

namespace qv {

void TriangulateOrientationNode::onEventGenerated(Event& event, Node& generator)
{
    Point* corner = cornerNamed(generator.getName());
    if (!corner || !canRead(event, Event::Position))
        return;
    std::copy_n(event.getPosition().begin(), corner->size(), corner->begin());

    float centroid[3];
    float direction[4] = {};
    for (int i = 0; i < 3; ++i) {
        centroid[i] = (top[i] + bottomRight[i] + bottomLeft[i]) / 3;
        // Top (0, 2, 0) over bottom corners (-1, 0, 0) and (1, 0, 0) gives (0, 2, 0).
        direction[i + 1] = top[i] - (bottomRight[i] + bottomLeft[i]) / 2;
    }
    output.setPosition(centroid);
    output.setOrientation(direction);
    output.time = event.time;
    updateObservers(output);
}

auto TriangulateOrientationNode::cornerNamed(const std::string& inputName) -> Point*
{
    if (inputName == "top")
        return &top;
    if (inputName == "bLeft")
        return &bottomLeft;
    return inputName == "bRight" ? &bottomRight : nullptr;
}

} // namespace qv
