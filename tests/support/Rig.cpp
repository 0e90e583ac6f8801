/*
 * Drives a Context from a test: it writes a configuration file, has it parsed and runs the main
 * loop pass by pass. As a node factory the Rig makes the Probe and Feed nodes and records them by
 * name, so that a test can send events in at one end and look at them at the other.
 */
#include "support/Rig.h"

#include "core/SourceNode.h"
#include "registration.h"
#include "support/Files.h"

namespace qv::test {

std::string writeConfiguration(std::string_view configuration, std::string_view graph)
{
    static int written = 0;
    return writeFile("configuration" + std::to_string(++written) + ".xml",
                     "<Quorvane><configuration>" + std::string(configuration) + "</configuration>" +
                         std::string(graph) + "</Quorvane>");
}

void Probe::onEventGenerated(Event& event, Node&)
{
    ++count;
    if (keep)
        events.push_back(event);
    updateObservers(event);
}

Rig::Rig()
{
    addKTXModules(&context);
    addKTXCommonNodeFactory(&context);
    context.addFactory(*this);
}

void Rig::load(std::string_view configuration, std::string_view graph)
{
    context.parseConfiguration(writeConfiguration(configuration, graph));
}

int Rig::cycle()
{
    const int answer = context.stop();
    if (answer == 0) {
        context.pushEvents();
        context.pullEvents();
    }
    return answer;
}

Event Rig::nextEvent(const std::string& probeName)
{
    const std::vector<Event>& received = events(probeName);
    // Events from earlier cycles do not count. `received` is a reference, so its size grows as the
    // probe collects.
    const std::size_t before = received.size();
    if (!cycleUntil([&] { return received.size() > before; }))
        throw std::runtime_error("no event reached the probe '" + probeName + "'");
    return received.back();
}

Node* Rig::createNode(const std::string& name, StringTable& attributes)
{
    // The maps only refer to the nodes, and a later node of the same name replaces the entry.
    if (name == "Probe")
        return probes[attributes.get("name")] = new Probe;
    if (name == "Feed")
        return feeds[attributes.get("name")] = new SourceNode;
    return nullptr;
}

void Rig::discardModule(const std::string& name)
{
    // Deletes the module on return, after both registrations are gone. A module that is no
    // NodeFactory makes the cast below throw.
    const std::unique_ptr<Module> module(context.getModule(name));
    context.removeFactory(dynamic_cast<NodeFactory&>(*module));
    context.removeModule(*module);
}

} // namespace qv::test
