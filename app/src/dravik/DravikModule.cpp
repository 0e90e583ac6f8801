/*
 * Builds source and sink nodes and runs the thread that receives for the sources. The thread lists
 * the sources once, then repeats three steps: connect those that are closed, wait for input on all
 * of them, and let the ones with input receive into the shared readings. Sinks take no part in
 * this loop.
 */
#include "dravik/DravikModule.h"

#include "Image.h"
#include "dravik/DravikSink.h"
#include "dravik/DravikSource.h"
#include "tool/FatalExit.h"
#include "tool/Format.h"

#include <plox.h>

#include <cstdio>

namespace qv {
namespace {

void requireSourceService(const std::string& service)
{
    if (service == DravikSource::trackingService || service == DravikSource::imageService)
        return;
    // The last number printed is the result of the comparison with the image service. It is never
    // 0 here, because an equal name has already returned.
    print("Unknow service %s should be '%s' or '%s'. %d\n", service.c_str(), DravikSource::trackingService,
          DravikSource::imageService, service.compare(DravikSource::imageService));
    fatalExit(-1);
}

void reportAttempt(std::optional<int> descriptor)
{
    if (descriptor)
        std::fprintf(stderr, "DravikModule::run(): Reconnected successfully! (fd %i)\r\n", *descriptor);
    else
        std::fprintf(stderr, "DravikModule::run(): Reconnect failed! (sleeping for 5 sec)\r\n");
}

} // namespace

void DravikModule::init(StringTable& attributes, ConfigNode* localTree)
{
    DeviceModule::init(attributes, localTree);
    plox_init();
    Image::registerAttributeType();
}

Node* DravikModule::createNode(const std::string& name, StringTable& attributes)
{
    const bool isSource = name == "DravikSource";
    if (!isSource && name != "DravikSink")
        return nullptr;

    // Both kinds of node need a number, because duplicates are found by it.
    const std::optional<int> number = attributes.getInt("number");
    if (!number) {
        print("Error in converting DravikSource number !\n");
        return nullptr;
    }
    return isSource ? createSource(*number, attributes) : createSink(*number, attributes);
}

Node* DravikModule::createSource(int number, const StringTable& attributes)
{
    if (readings.find(number)) {
        print("Source with number %d exists allready\n", number);
        return nullptr;
    }
    // Checked before the node is created and added, so the thread never gets a source with another
    // service.
    requireSourceService(attributes.get("service"));
    auto* source = new DravikSource(number, attributes);
    addWithInitialEvent(*source);
    print("Built DravikSource node. Number: %d\n", number);
    return source;
}

Node* DravikModule::createSink(int number, const StringTable& attributes)
{
    // Only sinks are searched, so a sink may have the same number as a source.
    if (std::ranges::find(sinks, number, &DravikSink::number) != sinks.end()) {
        print("Sink with number %d exists allready\n", number);
        return nullptr;
    }
    sinks.push_back(new DravikSink(number, attributes));
    print("Built DravikSink node. Number: %d\n", number);
    return sinks.back();
}

void DravikModule::close()
{
    // The thread must have ended before the connections are closed, since it uses them without a
    // lock and a connection serves one thread at a time. The destructor calls close() too, so it
    // has to work a second time.
    stopThread();
    for (DravikSource* source : currentSources())
        source->connection.disconnect();
    for (DravikSink* sink : sinks)
        sink->connection.disconnect();
}

std::vector<DravikSource*> DravikModule::currentSources()
{
    // Held while the list is copied, so that the callers can go through their copy without it. The
    // cast below relies on the readings holding no other kind of source.
    const HandOver::Update guard(readings);
    std::vector<DravikSource*> sources;
    for (DeviceSource* source : readings.sources())
        sources.push_back(static_cast<DravikSource*>(source));
    return sources;
}

void DravikModule::run()
{
    const std::vector<DravikSource*> sources = currentSources();
    for (const DravikSource* source : sources) {
        const DravikConnection& connection = source->connection;
        print("service : %shost: %s port: %s\n", connection.service.c_str(), connection.host.c_str(),
              connection.port.c_str());
    }

    std::vector<pollfd> inputs(sources.size());
    // Entry i of the inputs belongs to source i. Anything in revents counts, not just POLLIN: poll
    // reports a hang-up or an error unasked, and the source must then try to receive for the loss
    // to be noticed and the next round to reconnect.
    while (awaitInput(sources, inputs))
        for (std::size_t i = 0; i < sources.size(); ++i)
            if (inputs[i].revents != 0)
                sources[i]->receive(readings);
}

/// Connects the sources that are not connected, then waits until one of them has input. False after a stop request.
bool DravikModule::awaitInput(std::span<DravikSource* const> sources, std::span<pollfd> inputs)
{
    for (std::size_t i = 0; i < sources.size(); ++i) {
        DravikConnection& connection = sources[i]->connection;
        if (!connection.connect(stopSignal(), reportAttempt))
            return false;
        // Filled in anew for each wait, because a reconnected source may have another descriptor.
        inputs[i] = {connection.fd(), POLLIN, 0};
    }
    // There is no time limit, so a silent service keeps the thread here until input or a stop
    // request comes. Any status but Done ends the loop in run().
    return stopSignal().waitFor(inputs, Deadline::never()) == IoStatus::Done;
}

} // namespace qv
