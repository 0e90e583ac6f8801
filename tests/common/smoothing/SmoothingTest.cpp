/*
 * Checks the event queue and the two filters that smooth poses. EventQueue keeps a bounded history
 * ordered by time; Filter computes a weighted sum over that history as each event arrives, and
 * ElasticFilter follows its latest input in steps made by the rig's cycles instead. The expected
 * values are worked out from the weights or forces, and the cases include late events, missing
 * numbers and quaternions of opposite sign.
 */
#include "common/NodeRig.h"

#include <cmath>

namespace qv::test {
namespace {

using testing::ElementsAre;
using Floats = std::vector<float>;

std::vector<double> timesIn(Node& queue)
{
    std::vector<double> times;
    for (unsigned i = 0; i < queue.getSize(); ++i)
        times.push_back(queue.getEvent(i).time);
    return times;
}

std::string queueOf(int length)
{
    return "<EventQueue length='" + std::to_string(length) + "'><Feed/></EventQueue>";
}

/// About the axis 2 3 6 / 7.
Floats turn(float angle)
{
    // The axis has length 1, since 4 + 9 + 36 is 49, so dividing the sine by 7 gives a unit
    // quaternion.
    const float s = std::sin(angle / 2) / 7;
    return {2 * s, 3 * s, 6 * s, std::cos(angle / 2)};
}

// The same rotation as q, but with the opposite sign, which would spoil a sum taken over the raw
// components.
Floats negated(const Floats& q)
{
    return {-q[0], -q[1], -q[2], -q[3]};
}

TEST(EventQueue, KeepsTheLatestEventsInTimeOrder)
{
    NodeRig rig("EventQueue length='3'");
    // A full queue first drops its oldest event and then inserts by time. An event of equal time
    // replaces the one there: the second 25 removes 20, then takes the place of the first 25, so
    // two events remain.
    const std::pair<double, std::vector<double>> steps[] = {
        {10, {10}},     {30, {10, 30}},   {20, {10, 20, 30}}, {25, {20, 25, 30}},
        {25, {25, 30}}, {5, {5, 25, 30}}, {40, {25, 30, 40}},
    };
    unsigned short number = 0;
    for (const auto& [time, expected] : steps) {
        EXPECT_EQ(rig.resultOf(at(time, buttonEvent(++number))).time, time);
        EXPECT_EQ(timesIn(rig.node()), expected);
    }
    // The fifth event is the second one at 25, which shows that the newer of the two was kept.
    EXPECT_EQ(rig.node().getEvent(0).getButton(), 5);
    EXPECT_EQ(&rig.node().getEvent(3), &Event::null);
}

TEST(EventQueue, FindsTheNearestEvent)
{
    NodeRig rig("EventQueue length='3'");
    EXPECT_EQ(&rig.node().getEventNearTime(0), &Event::null);
    for (const double time : {0, 10, 20, 30})
        rig.send(at(time));
    // The event at 0 has already been dropped. A tie goes to the later event, so 15 finds 20, and
    // a time that is no number finds the newest.
    const std::pair<double, double> cases[] = {{5, 10}, {12, 10}, {15, 20}, {18, 20}, {20, 20}, {35, 30}, {NAN, 30}};
    for (const auto& [asked, expected] : cases)
        EXPECT_EQ(rig.node().getEventNearTime(asked).time, expected) << asked;
}

TEST(EventQueue, HoldsOneEventWithoutAUsableLength)
{
    for (const char* tag : {"EventQueue", "EventQueue length='0'", "EventQueue length='-4'"}) {
        NodeRig rig(tag);
        rig.send(at(1));
        rig.send(at(2));
        EXPECT_THAT(timesIn(rig.node()), ElementsAre(2)) << tag;
    }
}

TEST(EventQueue, TakesItsOwnEventsAndTimesThatAreNoNumbers)
{
    NodeRig rig("EventQueue length='3'");
    for (const double time : {1.0, double{NAN}, -HUGE_VAL, double{NAN}, 2.0, 3.0, 4.0})
        rig.send(at(time, poseEvent({1, 2, 3})));
    // The event passed in lies in the full queue itself and is the oldest, the one to be dropped.
    // Its contents have to survive that removal to be inserted again.
    rig.feed().updateObservers(rig.node().getEvent(0));
    EXPECT_THAT(timesIn(rig.node()), ElementsAre(2, 3, 4));
    EXPECT_THAT(rig.events().back().getPosition(), ElementsAre(1, 2, 3));
}

TEST(Filter, SumsTheHistoryOnceTheQueueIsFull)
{
    // The first weight belongs to the oldest event: 0.2 * 0 + 0.3 * 1 + 0.5 * 2 gives x = 1.3, and
    // 0.08 + 0.15 + 0.7 gives the angle 0.93. The part that type leaves out comes from the newest
    // event.
    const std::tuple<std::string, Floats, Floats> cases[] = {
        {"both", {1.3f, 1, 0}, turn(0.93f)},
        {"position", {1.3f, 1, 0}, turn(1.4f)},
        {"orientation", {2, 1, 0}, turn(0.93f)},
    };
    for (const auto& [type, position, orientation] : cases) {
        SCOPED_TRACE(type);
        // Reading stops at the x, so the 1 after it is no fourth weight.
        NodeRig rig("Filter weight='0.2 0.3 0.5 x 1' type='" + type + "'", queueOf(3));
        EXPECT_TRUE(rig.log.contains("qv:FilterNode with 3 weights\n"));
        rig.send(at(1, with("confidence", 0.0f, poseEvent({0, 1, 0}, turn(0.4f)))));
        // Two events do not fill the three places, so this one passes with its position unchanged.
        EXPECT_THAT(rig.resultOf(at(2, poseEvent({1, 1, 0}, negated(turn(0.5f))))).getPosition(), isNear({1, 1, 0}));

        const Event result = rig.resultOf(at(3, with("label", 1, buttonEvent(6, poseEvent({2, 1, 0}, turn(1.4f))))));
        EXPECT_THAT(result.getPosition(), isNear(position));
        EXPECT_THAT(result.getOrientation(), isNear(orientation));
        // 0.2 * 0 + 0.3 + 0.5, as an event without a confidence counts as 1.
        EXPECT_FLOAT_EQ(result.getConfidence(), 0.8f);
        EXPECT_EQ(result.getButton(), 6);
        EXPECT_EQ(result.time, 3);
        EXPECT_FALSE(result.hasAttribute("label"));
    }
}

TEST(Filter, AwkwardWeightsAndQuaternions)
{
    // Weights are not normalised: 1 * 1 + 1 * 3 gives x = 4. With -1 and 1 they cancel out, and
    // the orientation is then that of the newer event. A w slightly above 1, as rounding can
    // produce, must not turn the result into NaN.
    const struct {
        std::string weights;
        Floats older, newer, expected;
        float x;
    } cases[] = {
        {"1 1", {0, 0, 0, 1}, {0, 0, 0, 1.0000001f}, {0, 0, 0, 1}, 4},
        {"-1 1", turn(1), turn(2), turn(2), 2},
        {"0.5 0.5", {0.02f, 0, 0, -0.9998f}, {0, 0.02f, 0, -0.9998f}, {0.01f, 0.01f, 0, -0.9999f}, 2},
        {"", turn(1), turn(2), turn(2), 3},
    };
    for (const auto& [weights, older, newer, expected, x] : cases) {
        NodeRig rig("Filter weight='" + weights + "'", weights.empty() ? "<Feed/>" : queueOf(2));
        rig.send(at(1, poseEvent({1, 0, 0}, older)));
        const Event result = rig.resultOf(at(2, poseEvent({3, 0, 0}, newer)));
        EXPECT_THAT(result.getOrientation(), isNear(expected)) << weights;
        EXPECT_EQ(result.getPosition()[0], x) << weights;
    }
}

TEST(Filter, ReadsThroughATransformationAndOutlastsAnUnreadableEvent)
{
    NodeRig rig("Filter weight='0.5 0.5'", "<QueueInvertTransform>" + queueOf(2) + "</QueueInvertTransform>");
    rig.send(at(10, poseEvent({1, 0, 0})));
    // A position of one number cannot be inverted, so nothing comes out, yet the event takes a
    // place in the queue. That is why the next one passes without being averaged.
    EXPECT_FALSE(rig.answerTo(at(20, poseEvent({2}))));
    EXPECT_THAT(rig.resultOf(at(30, poseEvent({3, 0, 0}))).getPosition(), isNear({-3, 0, 0}));

    // The late event pushes out the unreadable one, and the mean of -5 and -3 is -4. Time and
    // button come from the event that just arrived, not from the latest in the queue.
    const Event late = rig.resultOf(at(25, buttonEvent(1, poseEvent({5, 0, 0}))));
    EXPECT_THAT(late.getPosition(), isNear({-4, 0, 0}));
    EXPECT_EQ(late.time, 25);
    EXPECT_EQ(late.getButton(), 1);
}

TEST(ElasticFilter, StepsTowardsTheTargetOnceInEachCycle)
{
    // Each step adds a tenth of the remaining distance, times force, to the speed, and damp takes
    // its share of that speed. With force 1 and no damping, the speeds are 1 and 1 + 0.9, which
    // gives 1 and then 2.9. Full damping never moves.
    const std::tuple<std::string, float, float, float> cases[] = {
        {"force='1' damp='0' frequency='5' offset='x'", 1, 2.9f, 0.1f},
        {"force='1' damp='1'", 0, 0, 0},
        {"", 0.09f, 0.26019f, 0.009f},
    };
    for (const auto& [attributes, firstX, secondX, firstAngle] : cases) {
        SCOPED_TRACE(attributes);
        NodeRig rig("ElasticFilter " + attributes);
        // No event has arrived yet, so this cycle must emit nothing; the two results counted below
        // come from the later cycles.
        rig.cycle();
        rig.send(at(1, poseEvent({0, 0, 0})));
        rig.send(at(2, buttonEvent(4, with("confidence", 0.5f, poseEvent({10, 0, 0}, turn(1))))));
        rig.cycle();
        rig.cycle();

        ASSERT_EQ(rig.events().size(), 2u);
        const Event& first = rig.events()[0];
        EXPECT_THAT(first.getPosition(), isNear({firstX, 0, 0}));
        EXPECT_THAT(first.getOrientation(), isNear(turn(firstAngle)));
        EXPECT_EQ(first.getButton(), 4);
        EXPECT_EQ(first.getConfidence(), 0.5f);
        EXPECT_GT(first.time, 2);
        EXPECT_THAT(rig.events()[1].getPosition(), isNear({secondX, 0, 0}));
    }
}

TEST(ElasticFilter, RecoversFromAPositionThatIsNoNumber)
{
    NodeRig rig("ElasticFilter");
    for (const float x : {0.0f, NAN, 5.0f}) {
        rig.send(poseEvent({x, 0, 0}));
        rig.cycle();
    }
    // NaN would stay in position and speed for good if steps went on from it. The filter starts
    // afresh at 5 instead, where a normal first step from 0 would reach only 0.045.
    EXPECT_THAT(rig.events().back().getPosition(), isNear({5, 0, 0}));
}

} // namespace
} // namespace qv::test
