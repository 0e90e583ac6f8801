/*
 * Moves angles from a serial line to a single source node. init names the device, createNode makes
 * the source, and start opens the line and launches the thread, so it needs both. The thread in
 * run decodes bytes and store writes each triple into readings, from where pushEvent serves the
 * main program.
 */
#include "input/orientation/OrientationModule.h"

#include "tool/Format.h"
#include "tool/qv_ace_log.h"

namespace qv {
namespace {

constexpr int bitrate = 19200;
constexpr float origin[] = {0, 0, 0};

} // namespace

void OrientationModule::init(StringTable& attributes, ConfigNode* localTree)
{
    DeviceModule::init(attributes, localTree);
    line.setDevice(attributes.get("device"));
    logInfo("qv:use orientation device on port: %s\n", line.device());
}

Node* OrientationModule::createNode(const std::string& name, StringTable&)
{
    if (name != "OrientationSource")
        return nullptr;
    // The module owns the source and the thread writes to it, so a second request is refused
    // rather than replacing it.
    if (source) {
        logError("qv:OrientationSource already exists !\n");
        return nullptr;
    }

    source = std::make_unique<OrientationSource>();
    print("\n create node source:%p\n", static_cast<void*>(source.get()));
    readings.add(*source);
    logInfo("OrientationModule: Built OrientationSource for  %s\n", line.device());
    return source.get();
}

void OrientationModule::start()
{
    // store dereferences source unchecked, so the thread must not start without one.
    if (!isInitialized() || !source)
        return;
    if (!line.open(bitrate, SerialLine::Handshake::None)) {
        logError("qv:OrientationModule: error opening port %s\n", line.device());
        return;
    }
    printText("\n port opened \n");
    ThreadModule::start();
}

void OrientationModule::pushEvent()
{
    if (isInitialized() && !source)
        printText("targets empty");
    else
        DeviceModule::pushEvent();
}

void OrientationModule::close()
{
    // The thread reads from the line, so it has to end before the line is closed.
    stopThread();
    line.close();
}

void OrientationModule::run()
{
    logError("qv:Starting Orientation module thread\n");
    // Local to the run, so the kept angles start at zero each time the thread starts.
    OrientationDecoder decoder;
    // With no deadline a silent line could block the read for good, hence the stop signal passed
    // along with it.
    while (!stopRequested())
        for (const std::uint8_t byte : line.read(Deadline::never(), stopSignal()))
            if (const auto angles = decoder.feed(byte))
                store(*angles);
    logInfo("qv:Stopping Orientation module thread\n");
}

void OrientationModule::store(const OrientationDecoder::Angles& angles)
{
    const float orientation[] = {angles[0], angles[1], angles[2], 1};

    HandOver::Update update(readings);
    Event& event = update.change(*source);
    event.setOrientation(orientation);
    event.setPosition(origin);
    event.setConfidence(1);
    event.timeStamp();
}

} // namespace qv
