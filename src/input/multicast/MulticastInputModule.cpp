/*
 * Feeds the stations of received datagrams to the nodes that ask for them. createNode registers at
 * most one source per station number in readings; onDatagram decodes into the table and then goes
 * through those sources, so stations without a node are decoded but passed to nobody. The
 * decoder's table persists between datagrams.
 */
#include "input/multicast/MulticastInputModule.h"

#include "core/MathUtils.h"
#include "tool/FatalExit.h"
#include "tool/Format.h"
#include "tool/qv_ace_log.h"

namespace qv {
namespace {

constexpr int usualPort = 12348;
constexpr int lastStation = MulticastInputDecoder::stationCount - 1;

void fill(Event& event, const MulticastInputDecoder::StationRecord& record)
{
    const auto [aboutX, aboutY, aboutZ] = record.eulerAngles;
    event.setPosition(record.position.data());
    MathUtils::eulerToQuaternion(aboutX, aboutY, aboutZ, event.getOrientation());
    event.setConfidence(record.confidence);
    event.timeStamp();
}

} // namespace

MulticastInputModule::MulticastInputModule() : DatagramModule(usualPort, MulticastInputDecoder::maxSize) {}

Node* MulticastInputModule::createNode(const std::string& name, StringTable& attributes)
{
    if (name != "MulticastInputSource")
        return nullptr;

    const std::optional<int> station = attributes.getInt("number");
    if (!station) {
        logError("qv:Error in converting MulticastInputSource number !\n");
        return nullptr;
    }
    // onDatagram looks the number up with a checked at(), which would throw for 8 or more.
    if (*station < 0 || *station > lastStation) {
        logError("qv:MulticastInputSource number %d is out of range 0 to %d\n", *station, lastStation);
        return nullptr;
    }
    if (readings.find(*station)) {
        logError("qv:Source with number %d exists allready\n", *station);
        return nullptr;
    }

    auto* source = new MulticastInputSource(*station);
    addWithInitialEvent(*source);
    logInfo("qv:Built MulticastInputSource node. Number: %d\n", *station);
    return source;
}

void MulticastInputModule::onDatagram(Bytes datagram)
{
    // A refused datagram has changed no record, and the process ends before any source is updated.
    if (const std::optional<std::string> complaint = decoder.parseString(datagram)) {
        printText(*complaint);
        fatalExit(1);
    }

    HandOver::Update update(readings);
    for (DeviceSource* source : readings.sources()) {
        const MulticastInputDecoder::StationRecord& record = decoder.station(source->number);
        // A station that no datagram has covered yet is invalid by default and is reported lost.
        // If 5 stations are followed by a datagram of 3, stations 3 and 4 hand over their earlier
        // records again, with a new time stamp.
        if (record.valid)
            fill(update.change(*source), record);
        else
            reportLost(update, *source);
    }
}

} // namespace qv
