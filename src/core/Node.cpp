/*
 * Ties nodes to DOM elements, keeps the links between nodes in step with the document, and sends
 * events along them. setParent stores the node as user data of its element, which is how later
 * lookups get from an element back to its node. Structural changes go to the document first and to
 * the links second. updateObservers calls the receivers' onEventGenerated, which may call
 * updateObservers again, so an event runs through the graph as nested calls.
 */
#include "core/Node.h"

#include "core/Context.h"
#include "core/Dom.h"
#include "core/NodePort.h"
#include "core/RefNode.h"
#include "tool/qv_ace_log.h"

#include <algorithm>

namespace qv {
namespace {

using dom::asElement;
using dom::XmlText;

/// Counts something as under way until the scope is left, by an exception too.
class Counted {
public:
    explicit Counted(unsigned& counter) : counter(counter) { ++counter; }
    Counted(const Counted&) = delete;
    ~Counted() { --counter; }

private:
    unsigned& counter;
};

/// Deliveries through a node that is already delivering: feedback through a reference to an ancestor.
struct Feedback {
    static constexpr unsigned deepest = 1000;

    // Nested re-entries over all nodes together; a node's first, outermost delivery is not
    // counted.
    unsigned depth = 0;
    /// Holds until the feedback has unwound; otherwise a loop with two branches would take 2 ^ deepest steps.
    bool cut = false;
};

thread_local Feedback feedback;

/// An unprefixed attribute is in no namespace, whatever the default one is.
xercesc::DOMAttr* findAttribute(const xercesc::DOMElement& element, const XmlText& key)
{
    xercesc::DOMAttr* unprefixed = element.getAttributeNode(key.get());
    return unprefixed ? unprefixed : element.getAttributeNodeNS(dom::rootNamespace(element), key.get());
}

xercesc::DOMNode* findBelow(void* domElement, const std::string& localName, unsigned index)
{
    const xercesc::DOMElement* element = asElement(domElement);
    if (!element)
        return nullptr;
    // Looks at descendants of any depth in document order, so index 1 is the second match; past
    // the last one item answers null.
    return element->getElementsByTagNameNS(dom::rootNamespace(*element), XmlText(localName).get())->item(index);
}

/// The document would go on looking IDs up in the released attributes, whose storage it uses again.
void release(xercesc::DOMElement& element)
{
    const xercesc::DOMNamedNodeMap& attributes = *element.getAttributes();
    // Clearing the ID mark leaves the attribute in the map, so the indices stay valid during the
    // loop.
    for (XMLSize_t i = 0; i < attributes.getLength(); ++i)
        element.setIdAttributeNode(static_cast<xercesc::DOMAttr*>(attributes.item(i)), false);
    element.release();
}

} // namespace

// Takes the node's own element, not the parent's. The parent node is found only if its element is
// already bound, so elements must be bound from the top down.
void Node::setParent(void* domElement)
{
    element = domElement;
    xercesc::DOMElement& bound = *asElement(element);
    dom::setUserData(bound, this);
    type = dom::narrow(bound.getLocalName());

    const xercesc::DOMNode* above = bound.getParentNode();
    if (above && above->getNodeType() == xercesc::DOMNode::ELEMENT_NODE)
        if (auto* node = static_cast<Node*>(dom::getUserData(*above)))
            attachTo(*node);
}

// Clears every link that other nodes hold to this one, so that nodes can be deleted in any order.
Node::~Node()
{
    for (Node* reference : references)
        if (auto* ref = dynamic_cast<RefNode*>(reference))
            ref->referenced = nullptr;
    for (Node* child : children)
        child->parent = nullptr;
    for (Node* port : ports)
        port->parent = nullptr;
    detach();

    if (xercesc::DOMElement* bound = asElement(element)) {
        // Lookups through the element then find no node instead of a deleted one.
        dom::setUserData(*bound, nullptr);
        // An element in the document stays there, and releasing one would take its children from their nodes.
        if (!bound->getParentNode() && !bound->getFirstElementChild())
            release(*bound);
    }
}

void Node::updateObservers(Event& event)
{
    // A port answers 0 to isEventGenerator but must still pass events on, hence the second test.
    if (isEventGenerator() != 1 && isNodePort() != 1)
        return;
    if (deliveries == 0) {
        deliver(event);
        return;
    }

    // At depth 0 no re-entry is under way, so a cut left from earlier feedback has unwound.
    if (feedback.depth == 0)
        feedback.cut = false;
    // Take a node N that emits for each input and has a reference R to itself as input. N and R
    // first deliver uncounted, then take turns at depths 1 to 1000, so each delivers 501 times
    // before the next event is dropped.
    if (feedback.cut || feedback.depth == Feedback::deepest) {
        feedback.cut = true;
        reportEndlessLoop();
        return;
    }
    const Counted deeper(feedback.depth);
    deliver(event);
}

inline void Node::deliver(Event& event)
{
    const Counted underWay(deliveries);
    // The parent is served before the references, and a root has none.
    if (parent)
        parent->onEventGenerated(event, *this);
    // By index, because a receiver may change the list.
    for (std::size_t i = 0; i < references.size(); ++i)
        references[i]->onEventGenerated(event, *this);
}

void Node::reportEndlessLoop()
{
    // The root's endlessLoop is asked, so that all nodes of one tree share a single report.
    Node* top = this;
    while (top->parent)
        top = top->parent;
    if (top->endlessLoop.first())
        logError("qv:Endless loop through a reference to an ancestor, cut at a %s node\n", type.c_str());
}

Context* Node::getContext() const
{
    return element ? static_cast<Context*>(dom::getUserData(*asElement(element)->getOwnerDocument())) : nullptr;
}

// Changes the links only; the caller sees to the document. Detaching first keeps a node from
// standing in two lists.
void Node::attachTo(Node& newParent)
{
    detach();
    parent = &newParent;
    (isNodePort() == 1 ? parent->ports : parent->children).push_back(this);
}

void Node::detach()
{
    if (!parent)
        return;
    // Both lists are searched, because during ~Node a call of isNodePort no longer reaches the
    // derived class.
    std::erase(parent->children, this);
    std::erase(parent->ports, this);
    parent = nullptr;
}

Node::error Node::addChild(Node& child)
{
    if (!element || !child.element || &child == this)
        return ADD_FAILED;
    try {
        asElement(element)->appendChild(asElement(child.element));
    } catch (const xercesc::DOMException&) {
        // The DOM refuses a child that contains this element or belongs to another document. The
        // links are still untouched here.
        return ADD_FAILED;
    }
    child.attachTo(*this);
    return OK;
}

Node::error Node::removeChild(Node& child)
{
    // Must come before the DOM call, which throws for an element that is not a child of this one.
    if (child.parent != this)
        return NOT_FOUND;
    asElement(element)->removeChild(asElement(child.element));
    child.detach();
    return OK;
}

NodePort* Node::getPort(unsigned index) const
{
    return index < ports.size() ? dynamic_cast<NodePort*>(ports[index]) : nullptr;
}

NodePort* Node::getPort(const std::string& portName, unsigned index) const
{
    const xercesc::DOMNode* found = findBelow(element, portName, index);
    // The pointer was stored as a Node, so it must be cast back to exactly that before the dynamic
    // cast. An element without a node, or whose node is not a port, gives null.
    return found ? dynamic_cast<NodePort*>(static_cast<Node*>(dom::getUserData(*found))) : nullptr;
}

Node::error Node::addPort(const std::string& portName)
{
    Context* context = getContext();
    if (!context || findBelow(element, portName, 0))
        return ADD_FAILED;
    StringTable noAttributes;
    Node* port = context->createNode(portName, noAttributes);
    return port ? addChild(*port) : ADD_FAILED;
}

Node::error Node::removePort(const std::string& portName)
{
    // The search covers the whole subtree, but removeChild takes direct children only, so a port
    // found deeper down ends in NOT_FOUND.
    NodePort* port = getPort(portName, 0);
    return port ? removePort(*port) : NOT_FOUND;
}

Node::error Node::removePort(unsigned index)
{
    NodePort* port = getPort(index);
    return port ? removePort(*port) : NOT_FOUND;
}

Node::error Node::removePort(NodePort& port)
{
    return removeChild(port);
}

std::string Node::get(const std::string& key) const
{
    const xercesc::DOMAttr* attribute = element ? findAttribute(*asElement(element), XmlText(key)) : nullptr;
    // A missing attribute and an empty one look the same to the caller.
    return attribute ? dom::narrow(attribute->getValue()) : std::string();
}

void Node::put(const std::string& key, const std::string& value)
{
    if (!element)
        return;
    const XmlText xmlKey(key);
    // An existing attribute is changed under the name it has. A new unprefixed one beside a
    // prefixed one would hide it from get.
    if (xercesc::DOMAttr* attribute = findAttribute(*asElement(element), xmlKey))
        attribute->setValue(XmlText(value).get());
    else
        asElement(element)->setAttribute(xmlKey.get(), XmlText(value).get());
}

void Node::remove(const std::string& key)
{
    if (!element)
        return;
    if (xercesc::DOMAttr* attribute = findAttribute(*asElement(element), XmlText(key)))
        asElement(element)->removeAttributeNode(attribute)->release();
}

void Node::addReference(Node* reference)
{
    references.push_back(reference);
}

void Node::removeReference(Node* reference)
{
    // Takes out one entry, the counterpart of one addReference, and ignores an unknown reference.
    if (const auto found = std::ranges::find(references, reference); found != references.end())
        references.erase(found);
}

} // namespace qv
