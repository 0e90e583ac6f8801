/*
 * Builds sinks and groups them by destination, so that those with equal keys share one sender and
 * its datagrams. The senders live in two lists, multicast and unicast, and each later step of the
 * module runs over both.
 */
#include "network/NetworkSinkModule.h"

#include "network/FindOrAdd.h"
#include "network/StationAttributes.h"
#include "tool/qv_ace_log.h"

namespace qv {

void NetworkSinkModule::init(StringTable& attributes, ConfigNode* localTree)
{
    Module::init(attributes, localTree);
    // Without the attribute, serverName keeps its value.
    if (attributes.containsKey("name"))
        serverName = attributes.get("name");
}

Node* NetworkSinkModule::createNode(const std::string& name, StringTable& attributes)
{
    const auto station = name == "NetworkSink" ? StationAttributes::read(name, attributes) : std::nullopt;
    if (!station)
        return nullptr;

    const std::string& interface = attributes.get("interface");
    NetworkSender* sender = nullptr;
    if (station->multicast)
        sender = &findOrAdd(multicastSenders, {attributes.get("multicast-address"), station->port, interface});
    else
        sender = &findOrAdd(unicastSenders, {"", station->port, interface});
    auto* sink = new NetworkSink(attributes.get("name"), static_cast<std::int16_t>(station->number), sender);
    logInfo("qv:Built NetworkSink node %s .\n", sink->stationName.c_str());
    return sink;
}

// The call through the member pointer is still virtual, so start and close reach the subclass's
// version.
void NetworkSinkModule::forEachSender(void (NetworkSender::*step)())
{
    for (const auto& sender : multicastSenders)
        (*sender.*step)();
    for (const auto& sender : unicastSenders)
        (*sender.*step)();
}

void NetworkSinkModule::start()
{
    forEachSender(&NetworkSender::start);
}

void NetworkSinkModule::pullEvent()
{
    forEachSender(&NetworkSender::sendChanged);
}

void NetworkSinkModule::close()
{
    forEachSender(&NetworkSender::close);
}

} // namespace qv
