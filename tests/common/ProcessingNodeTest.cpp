// What holds for all processing nodes alike.

#include "common/NodeRig.h"
#include "support/Allocations.h"

#include <cstring>

namespace qv::test {
namespace {

// A node under test, written as the inside of its start tag, with the children it needs. The
// inputs must contain a plain Feed element, because one test searches for that text to insert a
// reference after it.
struct Case {
    std::string tag;
    /// The standard attributes that the node reads.
    unsigned needed;
    std::string inputs = "<Feed/>";
};

constexpr unsigned poseAndConfidence = Event::Pose | Event::Confidence;
const std::string queue = "<EventQueue><Feed/></EventQueue>";

/// Each is set up to let everything readable through.
const Case nodes[] = {
    {"EventTransform", poseAndConfidence},
    {"EventPositionTransform", Event::Position | Event::Confidence},
    {"EventOrientationTransform", Event::Orientation | Event::Confidence},
    {"EventVirtualPositionTransform", Event::Pose},
    {"EventVirtualOrientationTransform", Event::Orientation},
    {"EventDynamicTransform", poseAndConfidence},
    {"EventInvertTransform", Event::Pose},
    {"EventMatrixTransform", Event::Position},
    {"EventEllipsoidTransform a='1'", Event::Position},
    {"EventGKTransform a='1' mode='to'", Event::Position},
    {"Merge", Event::Confidence, "<MergeDefault><Feed/></MergeDefault><MergeAttribute attributeName='x'/>"},
    {"EventQueue length='4'", 0},
    {"Filter weight='1'", poseAndConfidence, queue},
    {"Filter weight='1' type='position'", Event::Position | Event::Confidence, queue},
    {"ElasticFilter", Event::Pose},
    {"ConfidenceFilter", Event::Confidence},
    {"ConfidenceSelect", Event::Confidence},
    {"Selection", 0},
    {"TimeGate", 0},
    {"ThresholdFilter", Event::Pose},
    {"RangeFilter", Event::Position},
    {"PositionFilterNode", Event::Position},
    {"ButtonFilter", Event::Button},
    {"ButtonOp", Event::Button, "<Arg1><Feed/></Arg1>"},
    {"ButtonHoldFilter", Event::Button},
    {"GroupGate", 0, "<Override><Feed/></Override>"},
};

TEST(ProcessingNodes, UnreadableAttributeIsDroppedByItsReadersAndPassedOnByTheRest)
{
    // The faults are a wrong number of components or a wrong type: two numbers for a position, an
    // int for a position, three numbers for an orientation, a double for a confidence and a string
    // for a button.
    const std::tuple<std::string, unsigned, Event> faults[] = {
        {"position", Event::Position, poseEvent({0, 0})},
        {"position", Event::Position, with("position", 1)},
        {"orientation", Event::Orientation, poseEvent({0, 0, 0}, {0, 0, 1})},
        {"confidence", Event::Confidence, with("confidence", 1.0)},
        {"button", Event::Button, with("button", std::string("on"))},
    };
    const OutputCapture trace;
    for (const auto& [tag, needed, inputs] : nodes)
        for (const auto& [name, bit, event] : faults) {
            SCOPED_TRACE(tag + " with a faulty " + name);
            NodeRig rig(tag, inputs);
            rig.send(event);
            rig.send(event);
            // Some nodes, such as ButtonHoldFilter, emit on a cycle and not on arrival, so every
            // node gets a cycle before its output is judged.
            rig.cycle();
            // EventPositionTransform, for example, does not need the button bit, so it must pass a
            // faulty button on unchanged. The event is sent twice, yet a reader may log the skip
            // only once.
            const bool reads = (needed & bit) != 0;
            EXPECT_EQ(rig.log.count("skips events whose '" + name), reads ? 1 : 0);
            // This has to be an assertion that stops the test, since the next check takes the last
            // event of the list.
            ASSERT_EQ(rig.events().empty(), reads);
            if (!reads) {
                EXPECT_EQ(rig.events().back().getAttributeValueString(name), event.getAttributeValueString(name));
            }

            // A good event must get through afterwards, without any trace of the earlier fault.
            rig.send(poseEvent({0, 0, 0}));
            rig.cycle();
            ASSERT_FALSE(rig.events().empty());
            EXPECT_EQ(rig.events().back().getUnusable(), 0u);
        }
}

TEST(ProcessingNodes, SteadyFlowAllocatesNothing)
{
    const OutputCapture trace;
    for (const Case& node : nodes) {
        NodeRig rig(node.tag, node.inputs);
        // Storing the received events would itself allocate, so the probe is told not to keep
        // them.
        rig.probe().keep = false;
        // Both the name and the 40-character value are too long for the usual short-string buffer,
        // so building a new copy of either would show up as an allocation.
        Event event = with("a label too long for a short string", std::string(40, 'x'), poseEvent({0, 0, 0}));
        event.setConfidence(1);
        const auto flow = [&] {
            for (int i = 0; i < 100; ++i) {
                ++event.time;
                rig.feed().updateObservers(event);
                rig.cycle();
            }
        };
        // The first 100 events let buffers grow to their working size. The next 100 are measured,
        // which makes 200 at the probe.
        flow();
        EXPECT_EQ(allocationsDuring(flow), 0u) << node.tag;
        EXPECT_EQ(rig.probe().count, 200u) << node.tag;
    }
}

TEST(ProcessingNodes, OutputMayBeSpoiledAboveAndFedBack)
{
    const OutputCapture trace;
    for (const Case& node : nodes) {
        std::string inputs = node.inputs;
        // The reference lands right behind the feed, inside the same port or queue, so the node
        // receives its own output as a further input. The test can finish only if this loop does
        // not run on without end.
        inputs.insert(inputs.find("<Feed/>") + std::strlen("<Feed/>"), "<Ref USE='node'/>");
        // Of the two nodes above, the inner one removes the position and the outer one puts an int
        // in its place, both on the event that was emitted.
        NodeRig rig("EventUtilityNode create='int position 1'",
                    "<EventUtilityNode discard='position'><" + node.tag + " DEF='node'>" + inputs + "</" +
                        node.tag.substr(0, node.tag.find(' ')) + "></EventUtilityNode>");
        // The second round shows whether the node's own state survived: a node that had emitted
        // its stored event itself would now work from the spoiled position.
        for (int i = 0; i < 2; ++i) {
            rig.events().clear();
            rig.send(poseEvent({0, 0, 0}));
            rig.cycle();
            ASSERT_FALSE(rig.events().empty()) << node.tag;
            EXPECT_EQ(valueOf<int>(rig.events().back(), "position"), 1) << node.tag;
        }
    }
}

} // namespace
} // namespace qv::test
