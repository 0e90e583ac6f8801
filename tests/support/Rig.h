#pragma once

#include "core/Context.h"
#include "support/Capture.h"
#include "support/Wait.h"

#include <map>
#include <memory>

namespace qv::test {

/// Writes a configuration file with that configuration section and graph, and answers its path.
std::string writeConfiguration(std::string_view configuration, std::string_view graph);

/// A node that keeps a copy of every event and passes it on.
class Probe : public Node {
public:
    int isEventGenerator() override { return 1; }
    void onEventGenerated(Event& event, Node&) override;

    std::vector<Event> events;
    /// Counts on while `keep` is off, for tests of allocation.
    std::size_t count = 0;
    bool keep = true;
};

/// The program's context, driven by a test. Its graph can also hold `<Probe name="…">`, and `<Feed name="…"/>`, a
/// source through which the test sends events. The name may be left out where there is only one.
class Rig : private NodeFactory {
public:
    /// For a test that replaces a module before it calls `load`.
    Rig();
    Rig(std::string_view configuration, std::string_view graph) : Rig() { load(configuration, graph); }

    /// Puts a module, made with a stand-in for its platform, in place of the registered one.
    template <class M>
    M& replaceModule(const std::string& name, std::unique_ptr<M> module)
    {
        discardModule(name);
        context.addFactory(*module);
        context.addModule(name, *module);
        return *module.release();
    }

    void load(std::string_view configuration, std::string_view graph);

    void start() { context.start(); }
    /// One pass of the main loop; answers what `stop` answered, and pushes and pulls only if that was 0.
    int cycle();
    /// Cycles until the condition holds; false if it never did.
    [[nodiscard]] bool cycleUntil(auto condition, const Deadline& deadline = patience)
    {
        return waitUntil(
            [&] {
                cycle();
                return condition();
            },
            deadline);
    }
    /// Cycles until the probe gets an event, and answers the last one; throws if none comes.
    Event nextEvent(const std::string& probeName = "");

    /// One module, for instance to close it without the context's pause of a second.
    template <class M = Module>
    M& module(const std::string& name)
    {
        return dynamic_cast<M&>(*context.getModule(name));
    }

    Probe& probe(const std::string& name = "") { return *probes.at(name); }
    std::vector<Event>& events(const std::string& probeName = "") { return probe(probeName).events; }

    Node& feed(const std::string& name = "") { return *feeds.at(name); }
    void send(Event event, const std::string& feedName = "") { feed(feedName).updateObservers(event); }

    LogCapture log;
    Context context{1};

private:
    Node* createNode(const std::string& name, StringTable& attributes) override;
    void discardModule(const std::string& name);

    std::map<std::string, Probe*> probes;
    std::map<std::string, Node*> feeds;
};

} // namespace qv::test
