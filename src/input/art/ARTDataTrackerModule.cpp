/*
 * Turns the datagrams of an ART tracker into events on source nodes. A node's number is fixed when
 * it is created and encodes both the kind of record and its id, so `createNode` and `updateSource`
 * must agree on the same number ranges. Each datagram is parsed into the parser's records first;
 * then one update walks over the sources and copies to each its record, or reports it lost.
 */
#include "input/art/ARTDataTrackerModule.h"

#include "core/MathUtils.h"
#include "tool/qv_ace_log.h"

#include <limits>

namespace qv {
namespace {

constexpr int usualPort = 12345;
constexpr std::size_t maxFrameSize = 2252;
constexpr float trackedConfidence = 0.5f;

// The source numbers at which each kind of record begins.
constexpr int firstMarker = 20;
constexpr int firstFlystick = 40;
constexpr int firstMeasuretarget = 60;
constexpr int firstUnused = 80;

// Moves an id into the range of its kind: id 3 of type "fly" becomes 43. A missing or unknown type
// counts as a body and keeps its id. Taking the minimum before adding keeps the sum from
// overflowing, so a huge id ends at the largest int.
int sourceNumber(int id, std::string_view type)
{
    const int first = type == "3d"    ? firstMarker
                      : type == "fly" ? firstFlystick
                      : type == "pen" ? firstMeasuretarget
                                      : 0;
    return std::min(id, std::numeric_limits<int>::max() - first) + first;
}

} // namespace

ARTDataTrackerModule::ARTDataTrackerModule() : DatagramModule(usualPort, maxFrameSize) {}

Node* ARTDataTrackerModule::createNode(const std::string& name, StringTable& attributes)
{
    if (name != "ARTDataTrackerSource")
        return nullptr;

    const std::optional<int> id = attributes.getInt("number");
    if (!id) {
        logError("qv:Error in converting ARTDataTrackerSource number !\n");
        return nullptr;
    }
    const int number = sourceNumber(*id, attributes.get("type"));
    // Compared after the mapping, so body 3 and marker 3 can both exist, as numbers 3 and 23.
    if (readings.find(number)) {
        logError("qv:Source with number %d already exists\n", number);
        return nullptr;
    }

    auto* source = new ARTDataTrackerSource(number);
    addWithInitialEvent(*source);
    logError("qv:Built ARTDataTrackerSource node. Number: %d\n", number);
    return source;
}

void ARTDataTrackerModule::convert(ARTDataTrackerChomp::PoseRecord& record)
{
    const auto& b = record.rotationMatrix;
    // The record holds columns one after another, so the first row takes elements 0, 3 and 6.
    const float matrix[3][3] = {{b[0], b[3], b[6]}, {b[1], b[4], b[7]}, {b[2], b[5], b[8]}};
    MathUtils::matrixToQuaternion(matrix, record.orientation.data());
}

void ARTDataTrackerModule::onDatagram(Bytes datagram)
{
    // A frame that fills the buffer exactly and lacks the final line feed was cut short. The size
    // test comes first, which also keeps `back` from being called on an empty datagram.
    if (datagram.size() == maxFrameSize && datagram.back() != '\n' && cutFrame.first())
        logWarning("qv:ART frames are cut at %zu bytes; the records beyond that are lost\n", maxFrameSize);
    parser.chomp(asText(datagram));

    HandOver::Update update(readings);
    for (DeviceSource* source : readings.sources())
        updateSource(update, *source);
}

void ARTDataTrackerModule::logReceiveError(int error) const
{
    logError("qv:ERROR %d receiving data\n", error);
}

// Undoes `sourceNumber`: 43 is looked up as flystick 3. Sources numbered 80 or more match no
// branch and get no update.
void ARTDataTrackerModule::updateSource(HandOver::Update& update, DeviceSource& source)
{
    const int number = source.number;
    if (number < firstMarker)
        store(update, source, parser.getBodyRecords(), number);
    else if (number < firstFlystick)
        store(update, source, parser.getMarkerRecords(), number - firstMarker);
    else if (number < firstMeasuretarget)
        store(update, source, parser.getFlystickRecords(), number - firstFlystick);
    else if (number < firstUnused)
        store(update, source, parser.getMeasuretargetRecords(), number - firstMeasuretarget);
}

template <class Record>
void ARTDataTrackerModule::store(HandOver::Update& update, DeviceSource& source,
                                 ARTDataTrackerChomp::Records<Record>& records, int id)
{
    const auto found = records.find(id);
    // Records outlive the datagram that brought them, so finding one is not enough; `valid` tells
    // whether it is current.
    if (found == records.end() || !found->second.valid) {
        reportLost(update, source);
        return;
    }

    Record& record = found->second;
    Event& event = update.change(source);
    event.setPosition(record.location.data());
    if constexpr (std::is_base_of_v<ARTDataTrackerChomp::PoseRecord, Record>) {
        // Must come before `setOrientation`, since it fills the quaternion in the stored record.
        // Plain markers have no rotation and skip this block at compile time.
        convert(record);
        event.setOrientation(record.orientation.data());
    }
    // Compiled only for records that have buttons, flysticks and measurement targets. The cast
    // keeps the low 16 bits.
    if constexpr (requires { record.buttons; })
        event.setButton(static_cast<unsigned short>(record.buttons));
    event.setConfidence(trackedConfidence);
    event.timeStamp();
}

} // namespace qv
