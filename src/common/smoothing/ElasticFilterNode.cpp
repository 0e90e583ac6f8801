/*
 * Separates input from output: an event only sets the target, and each push moves the current pose
 * one step towards it and emits the result. The position carries a velocity from push to push, the
 * orientation does not. Speed depends on how often push is called, not on time stamps.
 */
#include "common/smoothing/ElasticFilterNode.h"

#include "core/MathUtils.h"

#include <algorithm>
#include <cmath>

namespace qv {
namespace {

constexpr double forceScale = 0.1;

} // namespace

bool ElasticFilterNode::Pose::isFinite() const
{
    const auto finite = [](float value) { return std::isfinite(value); };
    return std::ranges::all_of(position, finite) && std::ranges::all_of(orientation, finite);
}

void ElasticFilterNode::onEventGenerated(Event& event, Node&)
{
    if (!canRead(event, Event::Pose))
        return;
    std::copy_n(event.getPosition().begin(), 3, target.position.begin());
    std::copy_n(event.getOrientation().begin(), 4, target.orientation.begin());

    // A NaN that has got into the state would never leave it, so the filter starts afresh.
    if (!started || !current.isFinite()) {
        started = true;
        current = target;
        velocity = {};
        // The whole event is taken over only at a start. Later ones refresh confidence and button,
        // and push sets pose and time.
        output = event;
    }
    output.copyStandard(event, Event::Confidence | Event::Button);
}

void ElasticFilterNode::push()
{
    if (!started)
        return;
    const double stiffness = force * forceScale;
    for (int i = 0; i < 3; ++i) {
        const double distance = target.position[i] - current.position[i];
        // With force 0.02 and damp 0.5 the stiffness is 0.002, so from rest at distance 100 the
        // first step is (0 + 0.2) * 0.5 = 0.1.
        velocity[i] = static_cast<float>((velocity[i] + distance * stiffness) * (1 - damp));
        current.position[i] += velocity[i];
    }
    MathUtils::slerp(current.orientation.data(), target.orientation.data(), static_cast<float>((1 - damp) * stiffness),
                     current.orientation.data());

    output.setPosition(current.position.data());
    output.setOrientation(current.orientation.data());
    output.timeStamp();
    updateObservers(output);
}

} // namespace qv
