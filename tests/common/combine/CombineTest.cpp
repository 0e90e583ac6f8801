/*
 * Feeds the ports of merging nodes one at a time and checks the event put together from what each
 * port delivered last. Attribute ports claim a name, the default port supplies the rest, and time
 * and trigger ports decide the timestamp and the moment of output. Inputs that hang directly below
 * a merge, outside its ports, are ignored. The triangulation node tells its inputs apart by their
 * DEF names instead.
 */
#include "common/NodeRig.h"
#include "core/NodePort.h"

namespace qv::test {
namespace {

using testing::ElementsAre;

const std::string positionPort = "<MergeAttribute attributeName='position'><Feed name='position'/></MergeAttribute>";
const std::string defaultPort = "<MergeDefault><Feed name='default'/></MergeDefault>";

TEST(Merge, DefaultPortSuppliesWhatNoAttributePortClaims)
{
    NodeRig rig("Merge", positionPort + defaultPort + "<Feed name='direct'/>");
    EXPECT_FALSE(rig.answerTo(poseEvent({9, 9, 9}), "direct"));
    EXPECT_FALSE(rig.answerTo(buttonEvent(1), "position"));

    // The position is withheld although its own port has delivered none yet, because the claim
    // alone keeps the default port from supplying it.
    const Event unclaimed = rig.resultOf(at(10, with("label", 1, poseEvent({9, 9, 9}))), "default");
    EXPECT_FALSE(unclaimed.hasAttribute("position"));
    EXPECT_EQ(unclaimed.time, 10);

    const Event both = rig.resultOf(at(20, buttonEvent(4, poseEvent({1, 2, 3}))), "position");
    EXPECT_EQ(valueOf<int>(both, "label"), 1);
    EXPECT_FALSE(both.hasAttribute("button"));
    EXPECT_EQ(both.time, 20);

    // A new default event replaces the previous one entirely, so the label disappears, while the
    // position still comes from its own port.
    const Event replaced = rig.resultOf(poseEvent({9, 9, 9}), "default");
    EXPECT_THAT(replaced.getPosition(), ElementsAre(1, 2, 3));
    EXPECT_FALSE(replaced.hasAttribute("label"));
}

TEST(Merge, ValuesAreCopiedWhole)
{
    NodeRig rig("Merge", positionPort + defaultPort + "<MergeAttribute attributeName='note'><Feed/></MergeAttribute>");
    // The number fits a float exactly but has more digits than default stream output keeps, and
    // the note contains a space. Passing either value through text could therefore damage it.
    rig.send(poseEvent({3874938.75f, 0, 0}), "position");
    rig.send(with("note", std::string("two words")));
    const Event merged = rig.resultOf(Event(), "default");
    EXPECT_EQ(merged.getPosition()[0], 3874938.75f);
    EXPECT_EQ(valueOf<std::string>(merged, "note"), "two words");
}

TEST(Merge, AValueTakesTheTypeItArrivesWith)
{
    NodeRig rig("Merge", "<MergeAttribute attributeName='label'><Feed/></MergeAttribute>");
    rig.send(with("label", 2.5f));
    const Event merged = rig.resultOf(with("label", 7));
    EXPECT_EQ(merged.getAttributeTypeName("label"), "int");
    EXPECT_EQ(valueOf<int>(merged, "label"), 7);
}

TEST(Merge, TimeAndTriggerPortsRuleWhileTheyHaveAnInput)
{
    NodeRig rig("Merge", defaultPort + "<MergeTime><Feed name='time'/></MergeTime>"
                                       "<MergeTrigger><Feed name='trigger'/></MergeTrigger>");
    EXPECT_FALSE(rig.answerTo(at(10), "time"));
    EXPECT_FALSE(rig.answerTo(at(20, buttonEvent(1)), "default"));
    // The trigger event only sets off the output: its button 2 and its time 30 are both left out
    // of the result.
    const Event triggered = rig.resultOf(at(30, buttonEvent(2)), "trigger");
    EXPECT_EQ(triggered.time, 10);
    EXPECT_EQ(triggered.getButton(), 1);

    Node& merge = rig.node();
    // Ports are counted in the order they were added, so index 2 is the trigger port. Once it has
    // no input, default events cause output again, still with the time 10 from the time port.
    merge.getPort(2)->removeChild(rig.feed("trigger"));
    EXPECT_EQ(rig.resultOf(at(40), "default").time, 10);

    // The number of ports stays the same from one event to the next.
    merge.removePort("MergeTime");
    merge.removePort("MergeTrigger");
    merge.addPort("MergeTrigger");
    merge.addPort("Gate");
    merge.getPort(1)->addChild(rig.feed("trigger"));
    EXPECT_FALSE(rig.answerTo(at(50), "default"));
    // No time port is left, so the result takes the time of the event that triggered it.
    EXPECT_EQ(rig.resultOf(at(60), "trigger").time, 60);
}

TEST(Merge, PortsOfANestedMergeAreNotItsOwn)
{
    // If the outer merge took the inner position port for its own, it would strip the position
    // from what its default port delivers.
    NodeRig rig("Merge", "<MergeDefault><Merge>" + positionPort +
                             "<MergeTime><Feed name='time'/></MergeTime><MergeTrigger><Feed/></MergeTrigger>"
                             "</Merge></MergeDefault>");
    rig.send(poseEvent({1, 2, 3}), "position");
    rig.send(at(10), "time");
    const Event merged = rig.resultOf(Event());
    EXPECT_THAT(merged.getPosition(), ElementsAre(1, 2, 3));
    EXPECT_EQ(merged.time, 10);
}

TEST(Merge, ConfidenceIsComputedFromTheAgedConfidenceOfEachPort)
{
    // One port delivers 0.8, then the other 0.1 and 0.5.
    const std::pair<std::string, float> cases[] = {
        {"", 0.5f},
        {"confidenceCalculation='max'", 0.8f},
        {"agingFactor='0.5'", 0.2f},
        {"agingFactor='0.5' confidenceCalculation='max'", 0.5f},
        {"agingFactor='0.5' confidenceCalculation='multiply'", 0.1f},
        {"agingFactor='2' confidenceCalculation='multiply'", 0.4f},
        {"agingFactor='-1'", 0},
    };
    for (const auto& [attributes, expected] : cases) {
        NodeRig rig("Merge " + attributes, defaultPort + "<Gate><Feed/></Gate>");
        rig.send(with("confidence", 0.8f));
        rig.send(with("confidence", 0.1f), "default");
        EXPECT_FLOAT_EQ(rig.resultOf(with("confidence", 0.5f), "default").getConfidence(), expected) << attributes;
    }
}

TEST(Triangulation, CombinesTheThreeNamedInputs)
{
    NodeRig rig("TriangulateOrientation", "<Feed name='t' DEF='top'/><Feed name='l' DEF='bLeft'/>"
                                          "<Feed name='r' DEF='bRight'/><Feed DEF='other'/>");
    EXPECT_FALSE(rig.answerTo(poseEvent({9, 9, 9})));
    EXPECT_FALSE(rig.answerTo(poseEvent({9}), "t"));
    // The sum is divided by three even while two inputs are still silent and count as zero.
    EXPECT_THAT(rig.resultOf(poseEvent({3, 6, 9}), "t").getPosition(), isNear({1, 2, 3}));
    rig.send(poseEvent({-1, 1, 2}), "l");

    const Event result = rig.resultOf(at(77, poseEvent({4, 2, 1})), "r");
    EXPECT_THAT(result.getPosition(), isNear({2, 3, 4}));
    // The last three components are the top position minus the midpoint of the other two: the
    // midpoint is 1.5, 1.5, 1.5, and 3, 6, 9 minus that is 1.5, 4.5, 7.5.
    EXPECT_THAT(result.getOrientation(), isNear({0, 1.5f, 4.5f, 7.5f}));
    EXPECT_EQ(result.time, 77);
}

} // namespace
} // namespace qv::test
