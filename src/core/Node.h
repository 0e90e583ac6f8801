#pragma once

#include "core/Event.h"
#include "core/NumberList.h"
#include "tool/ReportOnce.h"

#include <string>
#include <vector>

namespace qv {

class Context;
class NodePort;
class RefNode;

/// A node of the graph. It wraps one element of the configuration document: the child elements are its inputs, and
/// what it emits goes to the parent element's node and to the references to it. Nodes live until the process ends,
/// unless the module that made them deletes them, which may happen in any order. Main thread only.
class Node {
protected:
    /// Binds the node to its DOM element.
    virtual void setParent(void* domElement);

public:
    enum error { OK = 0, ADD_FAILED = 1, NOT_FOUND = 4 };

    Node(const Node&) = delete;
    Node& operator=(const Node&) = delete;
    virtual ~Node();

    /// 1 if the node emits events.
    virtual int isEventGenerator() { return 0; }
    /// Receives an event from an input. The event is borrowed: copy what you keep.
    virtual void onEventGenerated(Event& /*event*/, Node& /*generator*/) {}

    /// 1 if the node keeps a history, which the next three queries read; index 0 is the oldest event.
    virtual int isEventQueue() { return 0; }
    virtual Event& getEvent(unsigned /*index*/) { return Event::null; }
    virtual Event& getEventNearTime(double /*time*/) { return Event::null; }
    virtual unsigned getSize() { return 0; }

    /// 1 if getEventAtTime answers.
    virtual int isTimeDependend() { return 0; }
    virtual Event& getEventAtTime(double /*time*/) { return Event::null; }

    /// 1 if the node is a named input slot of its parent.
    virtual int isNodePort() { return 0; }

    /// If the node is a generator or a port, hands the event to its parent and then to each reference, depth first.
    /// An event that keeps coming back through a reference is dropped in the end, with one logged error.
    void updateObservers(Event& event);

    /// The element's local name.
    const std::string& getType() const { return type; }
    /// The "DEF" name.
    const std::string& getName() const { return name; }
    Node* getParent() const { return parent; }
    /// Null until the configuration has been parsed, and after the context is gone.
    Context* getContext() const;

    // The inputs that are not ports.
    unsigned countChildren() const { return static_cast<unsigned>(children.size()); }
    Node* getChild(unsigned index) const { return index < children.size() ? children[index] : nullptr; }
    /// Moves the child here from wherever it is.
    error addChild(Node& child);
    /// The child lives on, unattached.
    error removeChild(Node& child);

    unsigned countPorts() const { return static_cast<unsigned>(ports.size()); }
    NodePort* getPort(unsigned index) const;
    /// Searches the whole subtree in the document, so not for use on every event.
    NodePort* getPort(const std::string& portName, unsigned index = 0) const;
    /// Fails if the subtree already has an element of that name.
    error addPort(const std::string& portName);
    error removePort(const std::string& portName);
    error removePort(unsigned index);
    error removePort(NodePort& port);

    /// The value of an attribute of the element, or the empty text. Asks the document, so not for use on every event.
    std::string get(const std::string& key) const;

    /// Stores up to count numbers of the attribute and answers how many there were.
    template <AttributeNumber T>
    int get(const std::string& key, T* values, int count = 1) const
    {
        return parseNumberList(get(key), values, count);
    }

protected:
    Node() = default;

    // Changes to the element, which a saved configuration shows.
    void put(const std::string& key, const std::string& value);
    void remove(const std::string& key);

    template <AttributeNumber T>
    void put(const std::string& key, T value)
    {
        put(key, &value, 1);
    }

    template <AttributeNumber T>
    void put(const std::string& key, const T* values, int count)
    {
        put(key, formatNumberList(values, count));
    }

    void addReference(Node* reference);
    void removeReference(Node* reference);

    /// `isEventGenerator` of another node, 0 for null, for nodes that answer as their input does. While that node is
    /// delivering an event the answer is known, so a chain of such nodes is not walked again at every link.
    static int isGenerator(Node* node)
    {
        return node && ((node->deliveries > 0 && node->isNodePort() != 1) || node->isEventGenerator() == 1);
    }

    /// Logs, once for the whole graph, that a delivery or a query was cut.
    void reportEndlessLoop();

private:
    friend class ConfigurationParser;
    friend class Context;
    friend class RefNode;
    friend class XMLWriter;

    void deliver(Event& event);
    void attachTo(Node& newParent);
    void detach();

    void* element = nullptr;
    std::vector<Node*> references;
    std::string name;
    std::string type;

    // The document's structure, mirrored so that an event's way needs no DOM call.
    Node* parent = nullptr;
    std::vector<Node*> children;
    std::vector<Node*> ports;

    /// How many calls of updateObservers on this node are under way.
    unsigned deliveries = 0;
    ReportOnce endlessLoop;
};

} // namespace qv
