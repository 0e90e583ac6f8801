/*
 * Holds a request and reply exchange with one server and stores the decoded poses for the source
 * numbered 1. The first attempt to connect is made during init, while createNode registers the
 * sources that readings are stored for. The thread then polls until the exchange breaks off,
 * closes the connection, pauses and connects again, until it is told to stop.
 */
#include "endoscout/EndoScoutModule.h"

#include "endoscout/EndoScoutSource.h"
#include "tool/FatalExit.h"
#include "tool/Format.h"
#include "tool/qv_ace_log.h"

namespace qv {
namespace {

constexpr std::string_view request = "\r";
constexpr std::chrono::seconds reconnectPause{1};
/// Every record counts as this sensor's, whichever it names.
constexpr int onlySensor = 1;

} // namespace

void EndoScoutModule::init(StringTable& attributes, ConfigNode* localTree)
{
    DeviceModule::init(attributes, localTree);
    server.configure(attributes);
    // The result is not needed here: if this attempt fails, run tries again after its pause.
    connect();
}

int EndoScoutModule::connect()
{
    if (!server.connect(stopSignal()))
        return -1;
    logInfo("qv:connected to socket nr.: %d - sending GO command\n", server.fd());
    return 0;
}

Node* EndoScoutModule::createNode(const std::string& name, StringTable& attributes)
{
    if (name != "EndoScoutSource")
        return nullptr;

    const std::optional<int> number = attributes.getInt("number");
    if (!number) {
        logError("qv:Error in converting EndoScoutSource number !\n");
        return nullptr;
    }
    print(" adding source number %d\n", *number);
    if (readings.find(*number)) {
        logError("qv:Source with number %d exists allready\n", *number);
        return nullptr;
    }
    auto* source = new EndoScoutSource(*number);
    readings.add(*source);
    logError("qv:Built EndoScoutSource node.\n");
    return source;
}

void EndoScoutModule::run()
{
    logInfo("qv:starting endoscout module thread\n");
    for (;;) {
        pollWhileConnected();
        server.close();
        // Comes after the close, so a stop during the pause ends the thread with the connection
        // already closed.
        if (!pause(reconnectPause))
            break;
        connect();
    }
    logInfo("qv:Stopping thread\n");
}

void EndoScoutModule::pollWhileConnected()
{
    // A new decoder for each connection, because its switch to long records is never undone and a
    // new connection starts with short ones.
    EndoScoutDecoder decoder;
    while (!stopRequested() && server.send(asBytes(request), stopSignal()) && awaitRecord(decoder.nextRecordLength()))
        if (const auto pose = decoder.decode(asText(server.take(decoder.nextRecordLength()))))
            store(*pose);
}

bool EndoScoutModule::awaitRecord(std::size_t length)
{
    // A failed read ends the process, whereas a closed connection returns false and leads to a
    // reconnect. A stop also returns false, but without a message.
    const IoStatus status = server.fill(length, stopSignal());
    if (status == IoStatus::Failed) {
        logError("qv:Error %d receiving data !\n", errno);
        fatalExit(-1);
    }
    if (status == IoStatus::Closed)
        logError("qv:The EndoScout server closed the connection\n");
    return status == IoStatus::Done;
}

void EndoScoutModule::store(const EndoScoutDecoder::Pose& pose)
{
    HandOver::Update update(readings);
    // If no source has that number, the pose is dropped.
    if (DeviceSource* source = readings.find(onlySensor)) {
        Event& event = update.change(*source);
        event.setPosition(pose.position.data());
        event.setOrientation(pose.orientation.data());
        event.timeStamp();
    }
}

} // namespace qv
