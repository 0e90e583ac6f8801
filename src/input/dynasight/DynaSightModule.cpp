/*
 * Listens to a serial line on its own thread, passes each byte to a decoder and stores every
 * completed reading in the source whose number is the reading's target. `init` and `createNode`
 * must come before `start`, which opens the line only if there are sources to serve. The readings
 * carry no orientation, so it is either derived from a configured point or left as no rotation.
 */
#include "input/dynasight/DynaSightModule.h"

#include "core/MathUtils.h"
#include "tool/qv_ace_log.h"

#include <cmath>

namespace qv {
namespace {

constexpr int bitrate = 19200;
/// Accepted in configurations, although packets address only 0 to 7.
constexpr int lastTarget = 8;
// A unit quaternion with w last.
constexpr std::array<float, 4> noRotation{0, 0, 0, 1};

// Derives two angles from the offset between the points, one from y and z, the other from x and z.
// An offset of (0, 0, 1) gives zero for both, and (1, 0, 1) gives 0 and a quarter of pi. Equal
// points are harmless to `atan2` and give no rotation.
std::array<float, 4> pointingFrom(const std::array<float, 3>& origin, const std::array<float, 3>& target)
{
    const float dx = target[0] - origin[0];
    const float dy = target[1] - origin[1];
    const float dz = target[2] - origin[2];
    std::array<float, 4> orientation{};
    MathUtils::eulerToQuaternion(-std::atan2(dy, dz), std::atan2(dx, dz), 0, orientation.data());
    MathUtils::normalizeQuaternion(orientation.data());
    return orientation;
}

} // namespace

void DynaSightModule::init(StringTable& attributes, ConfigNode* localTree)
{
    DeviceModule::init(attributes, localTree);
    line.setDevice(attributes.get("device"));
    logInfo("qv:use device on port: %s\n", line.device());
    // Stays empty if the attribute gives no three numbers, and `store` then uses `noRotation`.
    lookAt = attributes.getFloats<3>("lookat");
    if (lookAt)
        logInfo("qv:looking at point: %f %f %f\n", (*lookAt)[0], (*lookAt)[1], (*lookAt)[2]);
}

Node* DynaSightModule::createNode(const std::string& name, StringTable& attributes)
{
    if (name != "DynaSightSource")
        return nullptr;

    const std::optional<int> target = attributes.getInt("target");
    if (!target) {
        logError("qv:Error in converting DynaSightSource target number !\n");
        return nullptr;
    }
    if (*target < 0 || *target > lastTarget) {
        logError("qv:The DynaSightSource target number is out of range !\n");
        return nullptr;
    }
    // One source for each target, because `store` looks up a single source by number.
    if (readings.find(*target)) {
        logError("qv:DynaSight Source with number %d already exists !\n", *target);
        return nullptr;
    }

    // The vector owns the node through a pointer, so the reference given to `readings` and to the
    // caller stays good when the vector grows.
    DynaSightSource& source = *sources.emplace_back(std::make_unique<DynaSightSource>(*target));
    readings.add(source);
    logInfo("qv:Built DynaSightSource node - target %d\n", *target);
    return &source;
}

void DynaSightModule::start()
{
    if (!isInitialized() || readings.empty())
        return;
    if (line.open(bitrate, SerialLine::Handshake::None))
        ThreadModule::start();
    else
        logError("qv:DynaSightModule: error opening port %s\n", line.device());
}

void DynaSightModule::close()
{
    // The thread reads from the line, so it has to end before the line is closed.
    stopThread();
    line.close();
}

void DynaSightModule::run()
{
    logError("qv:Starting DynaSight module thread\n");
    // Lives outside the loop because a packet may be spread over several reads.
    DynaSightDecoder decoder;
    while (!stopRequested())
        for (const std::uint8_t byte : line.read(Deadline::never(), stopSignal()))
            if (const auto reading = decoder.feed(byte))
                store(*reading);
    logInfo("qv:Stopping DynaSight module thread\n");
}

void DynaSightModule::store(const DynaSightDecoder::Reading& reading)
{
    // The look-at point is the origin here, so the direction runs from it to the tracked target.
    const std::array<float, 4> orientation = lookAt ? pointingFrom(*lookAt, reading.position) : noRotation;

    HandOver::Update update(readings);
    // A reading for a target without a node is dropped.
    if (DeviceSource* source = readings.find(reading.target)) {
        Event& event = update.change(*source);
        event.setPosition(reading.position.data());
        event.setOrientation(orientation.data());
        event.setConfidence(reading.confidence);
        event.timeStamp();
    }
}

} // namespace qv
