/*
 * Emits either the configured event itself or a second event that holds random deviations from it.
 * The second is filled afresh from the configured pose each time, so deviations do not add up over
 * emissions.
 */
#include "core/TestSource.h"

#include "core/MathUtils.h"

#include <atomic>
#include <cstdint>
#include <cstdlib>

namespace qv {
namespace {

/// Shared by all test sources of the process.
std::atomic<std::int64_t> noisyEmissions{0};

double uniform()
{
    return static_cast<double>(std::rand()) / RAND_MAX;
}

} // namespace

void TestSource::push()
{
    // A reference, so the time stamp lands in the member that is emitted. The default noise of -1
    // selects the configured event.
    Event& emitted = noise > 0 ? perturb() : event;
    emitted.timeStamp();
    updateObservers(emitted);
}

Event& TestSource::perturb()
{
    constexpr int firstPrintable = 33;
    constexpr int printableCount = 92;
    const std::int64_t count = ++noisyEmissions;
    const double fraction = static_cast<double>(count) / 7.3;
    noisyEvent.setAttribute("intAttr", static_cast<int>(count - 1));
    // The remainder is 0 to 91, so the characters run from 33 to 124 and then repeat.
    noisyEvent.setAttribute("chrAttr", static_cast<char>(count % printableCount + firstPrintable));
    noisyEvent.setAttribute("dblAttr", fraction);
    noisyEvent.setAttribute("fltAttr", static_cast<float>(fraction));

    // Spreads evenly over a range of width noise: 1 with noise 0.2 gives 0.9 to 1.1.
    const auto near = [this](double value) { return static_cast<float>(uniform() * noise + value - noise / 2); };
    float position[3];
    float orientation[4];
    for (int i = 0; i < 3; ++i) {
        position[i] = near(event.getPosition()[i]);
        orientation[i] = near(event.getOrientation()[i]);
    }
    orientation[3] = near(event.getOrientation()[3]);
    MathUtils::normalizeQuaternion(orientation);
    // A quaternion and its negative describe the same rotation, so this changes the numbers but
    // not the orientation.
    if (uniform() < noise)
        for (float& component : orientation)
            component = -component;

    noisyEvent.setPosition(position);
    noisyEvent.setOrientation(orientation);
    noisyEvent.setConfidence(near(0));
    noisyEvent.setButton(static_cast<unsigned short>(count % 16));
    return noisyEvent;
}

} // namespace qv
