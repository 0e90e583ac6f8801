#include "common/smoothing/FilterNode.h"

#include "core/MathUtils.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <optional>

namespace qv {
namespace {

using Quaternion = std::array<float, 4>;

/// A weighted mean of quaternions, taken over their logarithms.
class RotationMean {
public:
    /// Negates q if that brings it to the side of the first quaternion; it stays the same rotation.
    void add(std::vector<float>& q, double weight)
    {
        if (!reference)
            reference = {q[0], q[1], q[2], q[3]};
        if (MathUtils::dot(reference->data(), q.data(), 4) < 0)
            for (float& component : q)
                component = -component;

        const double cosine = std::clamp(side() * q[3], -1.0, 1.0);
        const double sine = std::sqrt(1 - cosine * cosine);
        const double factor = sine == 0 ? 0 : side() * weight * std::acos(cosine) / sine;
        for (int i = 0; i < 3; ++i)
            sum[i] += factor * q[i];
        totalWeight += weight;
        totalMagnitude += std::abs(weight);
    }

    /// None if the weights cancel, as far as floats can tell.
    std::optional<Quaternion> result() const
    {
        if (std::abs(totalWeight) <= totalMagnitude * std::numeric_limits<float>::epsilon())
            return std::nullopt;
        const double angle = std::hypot(sum[0], sum[1], sum[2]) / std::abs(totalWeight);
        const double factor = angle == 0 ? 0 : std::sin(angle) / angle;
        double mean[4] = {factor * sum[0], factor * sum[1], factor * sum[2], std::cos(angle)};
        MathUtils::normalizeQuaternion(mean);

        Quaternion q;
        std::ranges::transform(mean, q.begin(), [this](double value) { return static_cast<float>(side() * value); });
        return q;
    }

private:
    /// Near w = -1 the logarithms of close rotations lie far apart, so the mean is taken on the side of w = 1.
    double side() const { return (*reference)[3] < 0 ? -1 : 1; }

    std::optional<Quaternion> reference;
    double sum[3] = {};
    double totalWeight = 0;
    double totalMagnitude = 0;
};

unsigned filteredBy(FilterNode::Type type)
{
    if (type == FilterNode::PositionOnly)
        return Event::Position | Event::Confidence;
    if (type == FilterNode::OrientationOnly)
        return Event::Orientation | Event::Confidence;
    return Event::Pose | Event::Confidence;
}

} // namespace

FilterNode::FilterNode(std::vector<float> weights, Type type) : weights(std::move(weights)), filtered(filteredBy(type))
{}

void FilterNode::onEventGenerated(Event& event, Node&)
{
    Node* queue = getChild(0);
    if (weights.empty() || !queue || queue->getSize() != weights.size()) {
        updateObservers(event);
        return;
    }
    if (!canRead(event, filtered))
        return;

    // The event may be the output of a transformation, which each query overwrites.
    incoming = event;
    output.time = incoming.time;
    output.copyStandard(incoming);
    updateObservers(sumIntoOutput(*queue) ? output : incoming);
}

bool FilterNode::sumIntoOutput(Node& queue)
{
    double position[3] = {};
    double confidence = 0;
    RotationMean rotation;
    for (unsigned k = 0; k < weights.size(); ++k) {
        Event& past = queue.getEvent(k);
        if (&past == &Event::null || !canRead(past, filtered))
            return false;
        const double weight = weights[k];
        if (filtered & Event::Position)
            for (int i = 0; i < 3; ++i)
                position[i] += weight * past.getPosition()[i];
        if (filtered & Event::Orientation)
            rotation.add(past.getOrientation(), weight);
        confidence += weight * past.getConfidence();
    }

    if (filtered & Event::Position)
        output.getPosition().assign(std::begin(position), std::end(position));
    if (const std::optional<Quaternion> mean = rotation.result())
        output.setOrientation(mean->data());
    output.setConfidence(static_cast<float>(confidence));
    return true;
}

} // namespace qv
