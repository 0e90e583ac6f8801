/*
 * Builds node graphs from small configuration texts and checks how events travel through them, how
 * they can be edited and deleted, and how attributes are read. Graph registers itself as a factory
 * with the rig's context, so loading a text calls its createNode(), which files each Tap under its
 * DEF name. Sending one event then leaves "receiver<sender type" entries in the shared trace, in
 * order of delivery. Ports and references lie between the nodes and appear there as senders.
 */
#include "core/Dom.h"
#include "core/NodePort.h"
#include "core/RefNode.h"
#include "support/Events.h"
#include "support/Files.h"
#include "support/Rig.h"

namespace qv::test {
namespace {

class Port : public NodePort {};

/// Notes each event in a shared trace, and passes on the first "passes" of them.
class Tap : public Node {
public:
    Tap(std::string& trace, int passes) : trace(trace), passes(passes) {}

    using Node::put;
    using Node::remove;

    void setParent(void* domElement) override
    {
        Node::setParent(domElement);
        // Kept so that a test can look at the namespace of an attribute, which Node's own get()
        // does not show.
        element = dom::asElement(domElement);
    }

    int isEventGenerator() override { return 1; }
    // Asks the first child in turn, so a reference back to this Tap makes the query go round in a
    // circle.
    unsigned getSize() override { return 1 + (getChild(0) ? getChild(0)->getSize() : 0); }

    void onEventGenerated(Event& event, Node& sender) override
    {
        trace += getName() + '<' + sender.getType() + ' ';
        // With 50, the first fifty events are passed on and the next one is only noted. With -1
        // the counter never comes to zero in practice. The observers are called from within this
        // call, so feedback nests.
        if (passes-- != 0)
            updateObservers(event);
    }

    xercesc::DOMElement* element = nullptr;

private:
    std::string& trace;
    int passes;
};

struct Graph : testing::Test, NodeFactory {
    Graph() { rig.context.addFactory(*this); }

    Node* createNode(const std::string& name, StringTable& attributes) override
    {
        if (name == "Tap")
            return taps[attributes.get("DEF")] = new Tap(trace, attributes.getInt("passes").value_or(-1));
        // Null leaves the name to the other factories, which is how Feed, Ref and Probe are made.
        return name.ends_with("Port") ? new Port : nullptr;
    }

    std::string traceOfOneEvent()
    {
        trace.clear();
        rig.send(Event());
        return trace;
    }

    Rig rig;
    // Does not own the Taps. Loading a new text replaces an entry with the same DEF, while
    // deleting a Tap leaves its pointer here.
    std::map<std::string, Tap*> taps;
    std::string trace;
};

TEST_F(Graph, EventGoesToTheParentFirstThenToEachReferenceDepthFirst)
{
    rig.load("", R"(<Tap DEF="top"><Tap DEF="a"><InPort><Feed DEF="feed"/></InPort></Tap></Tap>
                    <Tap DEF="b"><Ref USE="feed"/></Tap>
                    <Tap DEF="c"><Ref USE="feed"/></Tap>)");
    // The whole way up, from the port through "a" to "top", is finished before the first reference
    // hears of the event.
    EXPECT_EQ(traceOfOneEvent(), "a<InPort top<Tap b<Ref c<Ref ");
}

TEST_F(Graph, ReferenceToWhatIsNoGeneratorPassesNothingOn)
{
    rig.load("", R"(<Tap DEF="a"><InPort DEF="port"><Feed/></InPort></Tap><Tap DEF="b"><Ref USE="port"/></Tap>)");
    EXPECT_EQ(traceOfOneEvent(), "a<InPort ");
}

TEST_F(Graph, ChildrenAndPortsAreCountedApart)
{
    rig.load("", R"(<Tap DEF="a"><!-- c --><Unknown/><InPort/>text<Tap DEF="b"><DeepPort/></Tap><Feed/></Tap>)");
    Node& a = *taps["a"];
    // Only the inner Tap and the Feed count. The comment, the text and the element that no factory
    // makes are passed over, and the port is counted separately.
    EXPECT_EQ(a.countChildren(), 2u);
    EXPECT_EQ(a.getChild(1), &rig.feed());
    EXPECT_EQ(a.getChild(2), nullptr);
    EXPECT_EQ(a.countPorts(), 1u);
    EXPECT_EQ(a.getPort(0)->getType(), "InPort");
    // Looking up a port by type also searches the children, although countPorts() covers only the
    // node's own.
    EXPECT_EQ(a.getPort("DeepPort", 0)->getParent(), taps["b"]);
    EXPECT_EQ(a.getPort("DeepPort", 1), nullptr);
    EXPECT_EQ(a.getPort("Tap", 0), nullptr);
    EXPECT_EQ(a.getParent(), rig.context.getRootNode());
    EXPECT_EQ(a.getParent()->getParent(), nullptr);
    EXPECT_EQ(a.getContext(), &rig.context);
}

TEST_F(Graph, ChangesTakeEffectAtOnce)
{
    rig.load("", R"(<Tap DEF="a"><Feed/></Tap><Tap DEF="b"/>)");
    Node& a = *taps["a"];
    Node& b = *taps["b"];

    ASSERT_EQ(b.addPort("InPort"), Node::OK);
    EXPECT_EQ(b.addPort("InPort"), Node::ADD_FAILED);
    EXPECT_EQ(b.addPort("Unknown"), Node::ADD_FAILED);
    ASSERT_EQ(b.getPort(0)->addChild(a), Node::OK);
    EXPECT_EQ(traceOfOneEvent(), "a<Feed b<InPort ");
    // "a" now lies below a port of "b", so this would close a circle in the tree.
    EXPECT_EQ(a.addChild(b), Node::ADD_FAILED);
    EXPECT_EQ(a.addChild(a), Node::ADD_FAILED);

    // The parent of "a" is the port, not "b" itself, and removal looks only at direct children.
    EXPECT_EQ(b.removeChild(a), Node::NOT_FOUND);
    EXPECT_EQ(b.removePort("InPort"), Node::OK);
    EXPECT_EQ(b.removePort("InPort"), Node::NOT_FOUND);
    EXPECT_EQ(traceOfOneEvent(), "a<Feed ");

    // Adding a node that already has a parent moves it, so "a" loses its Feed without a call to
    // remove it.
    ASSERT_EQ(b.addChild(rig.feed()), Node::OK);
    EXPECT_EQ(a.countChildren(), 0u);
    EXPECT_EQ(traceOfOneEvent(), "b<Feed ");
}

TEST_F(Graph, NodesCanBeDeletedInAnyOrder)
{
    rig.load("", R"(<Tap DEF="a"><Feed/></Tap><Tap DEF="b"><Ref USE="a"/><Ref USE="a"/></Tap>)");
    delete taps["b"]->getChild(1);
    EXPECT_EQ(traceOfOneEvent(), "a<Feed b<Ref ");

    rig.context.getRootNode()->removeChild(*taps["a"]);
    delete taps["a"];
    // The Feed has outlived its parent and can still send, but nobody is left to note the event.
    EXPECT_EQ(traceOfOneEvent(), "");
    EXPECT_EQ(rig.feed().get("name"), "");
    // A reference whose target was deleted stays in the tree and no longer counts as a generator.
    EXPECT_EQ(taps["b"]->getChild(0)->isEventGenerator(), 0);
    delete taps["b"]->getChild(0);
    EXPECT_EQ(taps["b"]->countChildren(), 0u);
}

TEST_F(Graph, IdOfADeletedNodeFindsNothing)
{
    // The DTD declares the attribute to be of type ID; its name alone would not let the document
    // find the element by it.
    rig.context.parseConfiguration(writeFile("ids.xml", R"(<!DOCTYPE Q [<!ELEMENT Q ANY> <!ELEMENT configuration ANY>
        <!ELEMENT Tap ANY> <!ATTLIST Tap ID ID #IMPLIED>]><Q><configuration/><Tap ID="gone"/></Q>)"));
    Node* node = rig.context.findNode("gone");
    ASSERT_EQ(rig.context.getRootNode()->removeChild(*node), Node::OK);
    delete node;

    // The document builds the next element from the storage of the deleted one.
    StringTable attributes;
    attributes.put("label", "gone");
    rig.context.getRootNode()->addChild(*rig.context.createNode("Tap", attributes));
    // The new node carries "gone" only as an ordinary label, so a match could come only from a
    // stale entry of the deleted element.
    EXPECT_EQ(rig.context.findNode("gone"), nullptr);
}

TEST_F(Graph, FeedbackThatEndsByItselfWorks)
{
    rig.load("", R"(<Tap DEF="a" passes="50"><Feed/><Ref USE="a"/></Tap>)");
    // "a" hears the Feed once and itself fifty times; the last of these is not passed on, so the
    // loop ends without being cut.
    EXPECT_EQ(occurrences(traceOfOneEvent(), "a<Ref"), 50);
    EXPECT_FALSE(rig.log.contains("Endless"));
}

TEST_F(Graph, EndlessDeliveriesAndQueriesAreCutWithOneError)
{
    rig.load("", R"(<Probe><Tap DEF="a"><Ref USE="a"/><Ref USE="a"/><Ref USE="a"/><Feed/></Tap></Probe>)");
    for (int event = 0; event < 2; ++event) {
        rig.events().clear();
        rig.send(Event());
        // Each delivery sets off three more, so a limit on depth alone would let the number grow
        // as powers of three. The upper bound demands a limit on the total.
        EXPECT_THAT(rig.events().size(), testing::AllOf(testing::Gt(100u), testing::Lt(10000u)));
    }
    // One for the Tap and one for the reference: the query is cut as soon as it comes round, since
    // each further lap would add one.
    EXPECT_EQ(taps["a"]->getSize(), 2u);
    EXPECT_EQ(rig.log.count("Endless loop"), 1);
}

TEST_F(Graph, AttributesAreThoseThatTheFileWroteUnderAnyNamespace)
{
    const char* const documents[] = {
        R"(<Q><configuration/><Tap DEF="a" size="0x10 010 7"><InPort/></Tap></Q>)",
        R"(<Q xmlns="urn:q"><configuration/><Tap DEF="a" size="0x10 010 7"><InPort/></Tap></Q>)",
        R"(<q:Q xmlns:q="urn:q"><q:configuration/><q:Tap DEF="a" q:size="0x10 010 7"><q:InPort/></q:Tap></q:Q>)",
    };
    for (const char* document : documents) {
        SCOPED_TRACE(document);
        rig.context.parseConfiguration(writeFile("namespaces.xml", document));
        // Looked up anew for each document, because each parse makes a new Tap.
        Tap& a = *taps["a"];
        int sizes[4] = {};
        EXPECT_EQ(a.get("size", sizes, 4), 3);
        // Prefixes choose the base: 0x10 is 16, 010 is octal 8. The fourth element keeps its 0, as
        // only three values were found.
        EXPECT_THAT(sizes, testing::ElementsAre(16, 8, 7, 0));
        EXPECT_NE(a.getPort("InPort", 0), nullptr);

        a.put("size", 1.5f);
        a.put("new", "Größe");
        EXPECT_EQ(a.get("size"), "1.500000");
        EXPECT_EQ(a.get("new"), "Größe");
        // An attribute without a prefix is in no namespace, whatever the elements are in.
        EXPECT_NE(a.element->getAttributeNodeNS(nullptr, dom::XmlText("new").get()), nullptr);
        a.remove("size");
        EXPECT_EQ(a.get("size"), "");
    }
}

} // namespace
} // namespace qv::test
