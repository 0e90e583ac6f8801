#include "network/NetworkSourceModule.h"

#include "network/FindOrAdd.h"
#include "network/StationAttributes.h"
#include "tool/qv_ace_log.h"

namespace qv {

Node* NetworkSourceModule::createNode(const std::string& name, StringTable& attributes)
{
    const auto station = name == "NetworkSource" ? StationAttributes::read(name, attributes) : std::nullopt;
    if (!station)
        return nullptr;

    const NetworkReceiver::Key key{attributes.get(station->multicast ? "multicast-address" : "address"), station->port};
    NetworkSource* source = station->multicast ? findOrAdd(multicastReceivers, key).addSource(station->number)
                                               : findOrAdd(unicastReceivers, key).addSource(station->number);
    if (source)
        logError("qv:Built NetworkSource node.\n");
    else
        logError("qv:There is already a node for station %d in %s%s:%hu !\n", station->number,
                 station->multicast ? "group " : "", key.host.c_str(), key.port);
    return source;
}

void NetworkSourceModule::forEachReceiver(void (NetworkReceiver::*step)())
{
    // By index, because a callback in the graph may create a source.
    for (std::size_t i = 0; i < multicastReceivers.size(); ++i)
        (*multicastReceivers[i].*step)();
    for (std::size_t i = 0; i < unicastReceivers.size(); ++i)
        (*unicastReceivers[i].*step)();
}

void NetworkSourceModule::start()
{
    forEachReceiver(&NetworkReceiver::start);
}

void NetworkSourceModule::pushEvent()
{
    forEachReceiver(&NetworkReceiver::passOn);
}

void NetworkSourceModule::close()
{
    forEachReceiver(&NetworkReceiver::close);
}

} // namespace qv
