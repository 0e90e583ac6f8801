/*
 * Converts one station's record into the node's event and notifies the observers if something
 * changed; the event itself holds the last values, so it serves both as output and as the basis
 * for comparison.
 */
#include "input/intersense/InterSenseSource.h"

#include "core/MathUtils.h"

#include <algorithm>
#include <span>
#include <utility>

namespace qv {
namespace {

/// Answers whether the values were new.
bool update(std::vector<float>& stored, std::span<const float> values)
{
    // Lengths are compared too, so a vector of another size counts as new. So does a NaN, which
    // equals nothing, not even itself.
    if (std::ranges::equal(stored, values))
        return false;
    stored.assign(values.begin(), values.end());
    return true;
}

} // namespace

void InterSenseSource::push(const InterSenseSdk::TrackerData& data, int trackerType)
{
    const bool isEuler = trackerType == InterSenseSdk::TrackerConfig::eulerType;
    const bool changed = isEuler ? takeEulerAngles(data[station]) : takePoseAndButtons(data[station]);
    if (changed) {
        event.timeStamp();
        updateObservers(event);
    }
}

bool InterSenseSource::takeEulerAngles(const InterSenseSdk::StationState& state)
{
    const auto& degrees = state.orientation;
    std::array<float, 4> orientation;
    // The first and third angles change sign: 90, 0, 0 degrees go in as minus a quarter turn.
    MathUtils::eulerToQuaternion(-degrees[0] * MathUtils::GradToRad, degrees[1] * MathUtils::GradToRad,
                                 -degrees[2] * MathUtils::GradToRad, MathUtils::YXZ, orientation.data());
    return update(event.getOrientation(), orientation);
}

bool InterSenseSource::takePoseAndButtons(const InterSenseSdk::StationState& state)
{
    const auto [x, y, z, w] = state.orientation;
    // The words are not shifted to a bit each, so buttons that report the same word cannot be told apart.
    unsigned short buttons = 0;
    for (const int word : state.buttons)
        buttons |= word;

    // Negating w alone gives the inverse rotation. The three updates run as separate statements
    // because || would stop at the first change and leave the later values unstored.
    const bool turned = update(event.getOrientation(), std::array{x, y, z, -w});
    const bool moved = update(event.getPosition(), state.position);
    const bool switched = std::exchange(event.getButton(), buttons) != buttons;
    return turned || moved || switched;
}

} // namespace qv
