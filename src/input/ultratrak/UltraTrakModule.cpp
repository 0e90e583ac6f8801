/*
 * Turns tracker datagrams into position and orientation events for the sources that have been
 * built. createNode registers each source under its station number. DatagramModule does the
 * receiving, and onDatagram decodes the bytes, maps the axes as init configured them and stores
 * the result through readings. Sources and records meet only there, by number.
 */
#include "input/ultratrak/UltraTrakModule.h"

#include "tool/qv_ace_log.h"

namespace qv {
namespace {

constexpr int usualPort = 12345;

/// False, and the values stay, unless the text has three integers from 0 to 2.
bool parseVector(std::string_view text, AxisMapping::Triple& values)
{
    const auto inRange = [](int value) { return value >= 0 && value <= AxisMapping::lastAxis; };
    const std::optional<AxisMapping::Triple> parsed = AxisMapping::parseTriple(text);
    // Only the range is tested: 0, 0 and 2 pass although one repeats, while 0, 1 and 3 fail.
    if (!parsed || !std::ranges::all_of(*parsed, inRange))
        return false;
    values = *parsed;
    return true;
}

} // namespace

UltraTrakModule::UltraTrakModule() : DatagramModule(usualPort, UltraTrakDecoder::maxSize) {}

void UltraTrakModule::init(StringTable& attributes, ConfigNode* localTree)
{
    DatagramModule::init(attributes, localTree);
    // Reset first: a triple that fails to parse below then keeps its default, not the value of an
    // earlier init.
    positionMapping = orientationMapping = AxisMapping();
    if (!parseVector(attributes.get("positionMapping"), positionMapping.axes))
        logError("qv:Error parsing positionMapping !\n");
    if (!parseVector(attributes.get("orientationMapping"), orientationMapping.axes))
        logError("qv:Error parsing orientationMapping !\n");
    if (!parseVector(attributes.get("invertPosition"), positionMapping.inverted))
        logError("qv:Error parsing invertPosition !\n");
    if (!parseVector(attributes.get("invertOrientation"), orientationMapping.inverted))
        logError("qv:Error parsing invertOrientation!\n");
}

Node* UltraTrakModule::createNode(const std::string& name, StringTable& attributes)
{
    if (name != "UltraTrakSource")
        return nullptr;

    const std::optional<int> station = attributes.getInt("number");
    if (!station) {
        logError("qv:Error in converting UltratrakSource number !\n");
        return nullptr;
    }
    // onDatagram finds a source by this number alone, so it must be unique.
    if (readings.find(*station)) {
        logError("qv:Source with number %d exists allready\n", *station);
        return nullptr;
    }

    auto* source = new UltraTrakSource(*station);
    readings.add(*source);
    logError("qv:Built UltratrakSource node.\n");
    return source;
}

void UltraTrakModule::run()
{
    logInfo("qv:starting ultratrak module thread\n");
    DatagramModule::run();
    logInfo("qv:Stopping thread\n");
}

void UltraTrakModule::onDatagram(Bytes datagram)
{
    const auto records = decoder.decode(datagram);

    HandOver::Update update(readings);
    // Copied, because correctData works in place and the decoder hands out const records.
    for (UltraTrakDecoder::Record record : records) {
        DeviceSource* source = readings.find(record.station);
        // Stations for which no node was built are skipped.
        if (!source)
            continue;
        positionMapping.correctData(record.position.data());
        orientationMapping.correctData(record.orientation.data());
        Event& event = update.change(*source);
        event.setPosition(record.position.data());
        event.setOrientation(record.orientation.data());
        event.timeStamp();
    }
}

} // namespace qv
