/*
 * Turns each valid tracker reading into an orientation event for the observers; the constructor
 * must first prepare and then connect the tracker.
 */
#include "input/xsens/XSensSource.h"

#include <algorithm>
#include <array>

namespace qv {
namespace {

using Reading = XSensServer::Tracker::Reading;

constexpr int bitRate = 115200;
constexpr int prepareOption = 0;
constexpr int readOption = 1;

} // namespace

XSensSource::XSensSource(std::unique_ptr<XSensServer::Tracker> mtObject, int port) : tracker(std::move(mtObject))
{
    tracker->prepare(prepareOption);
    tracker->connect(static_cast<std::int16_t>(port), bitRate);
}

void XSensSource::push()
{
    const Reading reading = tracker->read(readOption);
    if (reading.status != Reading::valid || reading.values.empty())
        return;

    std::array<float, 4> quaternion{};
    // Takes at most four values; a shorter reading leaves the rest at zero.
    std::copy_n(reading.values.begin(), std::min(reading.values.size(), quaternion.size()), quaternion.begin());
    const auto [w, x, y, z] = quaternion;
    // w moves from first to last: 1, 0, 0, 0 becomes 0, 0, 0, 1.
    event.setOrientation(std::array{x, y, z, w}.data());
    event.timeStamp();
    updateObservers(event);
}

} // namespace qv
