/*
 * Checks how the transformation elements change poses, both for events pushed through them and for
 * queries they pass on to their input. The static kinds take their parameters from attributes or
 * setters, the dynamic ones from the last event of a base input. Rotations that do not commute and
 * unequal scales make each order of operations give a different result, so the expected numbers
 * fix that order. Poses with too few components stand for unreadable events.
 */
#include "common/NodeRig.h"
#include "common/transform/MatrixTransformation.h"
#include "common/transform/StaticTransformation.h"
#include "core/OSUtils.h"

namespace qv::test {
namespace {

using Floats = std::vector<float>;

/// Takes x to y, y to z and z to x.
const Floats cyclic = {0.5f, 0.5f, 0.5f, 0.5f};
/// About x, by the angle whose cosine is 0.28 and whose sine is 0.96.
const Floats tilt = {0.6f, 0, 0, 0.8f};
// The two products differ only in their order, so an expected value tells on which side the
// transformation was multiplied.
const Floats cyclicTimesTilt = {0.7f, 0.7f, 0.1f, 0.1f};
const Floats tiltTimesCyclic = {0.7f, 0.1f, 0.7f, 0.1f};

const std::string baseAndInput = "<TransformBase><Feed name='base'/></TransformBase><Feed/>";

TEST(Transformation, EachKindChangesItsPartOfThePoseAndKeepsTheRest)
{
    // The rotation 1 1 1 1 is not of unit length and has to be normalised to cyclic.
    // EventTransform rotates, then scales, then translates: 1 2 3 becomes 3 1 2, then 6 3 8, then
    // 16 23 38. The virtual kinds add the translation turned by the event's own orientation, 10
    // -23.2 27.6, and leave the scale out. A matrix is read by rows of four, and rows that are
    // missing stay those of the identity.
    const std::string parameters = " translation='10 20 30' scale='2 3 4' rotationtype='quaternion' rotation='1 1 1 1'";
    const struct {
        std::string tag;
        Floats position, orientation;
        bool keepsTime;
    } cases[] = {
        {"EventTransform" + parameters, {16, 23, 38}, cyclicTimesTilt, false},
        {"EventPositionTransform" + parameters, {16, 23, 38}, tilt, false},
        {"EventOrientationTransform" + parameters, {1, 2, 3}, cyclicTimesTilt, false},
        {"EventVirtualTransform" + parameters, {11, -21.2f, 30.6f}, tiltTimesCyclic, true},
        {"EventVirtualPositionTransform" + parameters, {11, -21.2f, 30.6f}, tilt, true},
        {"EventVirtualOrientationTransform" + parameters, {1, 2, 3}, tiltTimesCyclic, true},
        {"EventInvertTransform", {-1, -3.44f, 1.08f}, {-0.6f, 0, 0, 0.8f}, true},
        {"EventMatrixTransform matrix='1 2 3 4  5 6 7 8  9 10 11 12'", {18, 46, 74}, tilt, true},
        {"EventMatrixTransform matrix='2 0 0 5'", {7, 2, 3}, tilt, true},
    };
    const Event event =
        at(1000, with("label", 7, with("confidence", 0.5f, buttonEvent(9, poseEvent({1, 2, 3}, tilt)))));
    for (const auto& [tag, position, orientation, keepsTime] : cases) {
        SCOPED_TRACE(tag);
        NodeRig rig(tag);
        // Taken before the event is sent, as the kinds that do not keep its time must stamp the
        // result with the current one.
        const double before = OSUtils::currentTime();
        const Event result = rig.resultOf(event);
        EXPECT_THAT(result.getPosition(), isNear(position));
        EXPECT_THAT(result.getOrientation(), isNear(orientation));
        EXPECT_EQ(result.getConfidence(), 0.5f);
        EXPECT_EQ(result.getButton(), 9);
        EXPECT_EQ(valueOf<int>(result, "label"), 7);
        EXPECT_TRUE(keepsTime ? result.time == 1000 : result.time >= before);
    }
}

TEST(Transformation, DynamicOneMapsTheInputIntoTheFrameOfTheBase)
{
    const std::tuple<std::string, Floats, Floats> cases[] = {
        {"EventDynamicTransform", {13, 21, 32}, cyclicTimesTilt},
        {"EventDynamicPositionTransform", {13, 21, 32}, tilt},
        {"EventDynamicOrientationTransform", {1, 2, 3}, cyclicTimesTilt},
    };
    const Event input = with("confidence", 0.5f, poseEvent({1, 2, 3}, tilt));
    for (const auto& [tag, position, orientation] : cases) {
        SCOPED_TRACE(tag);
        NodeRig rig(tag, baseAndInput);
        // Until the base has sent something, the input passes through with its position unchanged.
        EXPECT_THAT(rig.resultOf(input).getPosition(), isNear({1, 2, 3}));
        // A base event is only remembered here and emits nothing by itself. Its confidence later
        // multiplies that of the input: 0.5 * 0.25 is 0.125.
        EXPECT_FALSE(rig.answerTo(with("confidence", 0.25f, poseEvent({10, 20, 30}, cyclic)), "base"));

        const Event result = rig.resultOf(input);
        EXPECT_THAT(result.getPosition(), isNear(position));
        EXPECT_THAT(result.getOrientation(), isNear(orientation));
        EXPECT_EQ(result.getConfidence(), 0.125f);
    }
}

TEST(Transformation, BaseEventEmitsTheLastReadableInputAgain)
{
    NodeRig rig("EventDynamicTransform baseevent='true'", baseAndInput);
    // With baseevent and no input so far, the base pose itself comes out.
    EXPECT_THAT(rig.resultOf(poseEvent({5, 0, 0}), "base").getPosition(), isNear({5, 0, 0}));
    rig.send(poseEvent({1, 2, 3}));
    // Neither unreadable event may replace what is remembered: the next good base still finds the
    // input 1 2 3, which gives 3 1 2 + 10 20 30.
    EXPECT_FALSE(rig.answerTo(poseEvent({9})));
    EXPECT_FALSE(rig.answerTo(poseEvent({9, 9, 9}, {1}), "base"));
    EXPECT_THAT(rig.resultOf(poseEvent({10, 20, 30}, cyclic), "base").getPosition(), isNear({13, 21, 32}));

    NodeRig withoutInput("EventDynamicTransform baseevent='true'", "<TransformBase><Feed/></TransformBase>");
    EXPECT_FALSE(withoutInput.answerTo(Event()));
}

TEST(Transformation, AnswersQueueQueriesThroughItsInput)
{
    NodeRig rig("QueueVirtualPositionTransform translation='0 0 1'",
                "<QueueInvertTransform><EventQueue length='3'><Feed/></EventQueue></QueueInvertTransform>");
    // The queue stores the raw events, and each query transforms the answer on its way out: 1 is
    // inverted to -1, then moved by 1 along z.
    rig.send(at(10, poseEvent({1, 0, 0})));
    rig.send(at(20, poseEvent({2, 0, 0})));
    rig.send(at(30, poseEvent({3})));

    Node& node = rig.node();
    EXPECT_EQ(node.isEventQueue(), 1);
    EXPECT_EQ(node.getSize(), 3u);
    EXPECT_THAT(node.getEvent(0).getPosition(), isNear({-1, 0, 1}));
    EXPECT_THAT(node.getEventNearTime(19).getPosition(), isNear({-2, 0, 1}));
    // The third event is in the queue but has one number only, so it becomes the null event. A
    // query by exact time also gets null, since a queue does not answer those.
    EXPECT_EQ(&node.getEvent(2), &Event::null);
    EXPECT_EQ(&node.getEventAtTime(10), &Event::null);
    // Past the end, the queue's null event is transformed like a pose at the origin. The shared
    // null object itself must not be changed by that, which the next check confirms.
    EXPECT_THAT(node.getEvent(3).getPosition(), isNear({0, 0, 1}));
    EXPECT_EQ(Event::null.getSize(), 0);
}

TEST(Transformation, AnswersTimeQueriesThroughItsInput)
{
    // Serves as node and factory at once, with createNode answering the object itself. It answers
    // a query with its time as x, and being declared before the rig, it is destroyed after it.
    struct Clock : Node, NodeFactory {
        Node* createNode(const std::string&, StringTable&) override { return this; }
        int isTimeDependend() override { return 1; }
        Event& getEventAtTime(double time) override { return event = poseEvent({static_cast<float>(time), 0, 0}); }
        Event event;
    } clock;

    NodeRig rig("TimeInvertTransform", "");
    Node& node = rig.node();
    // Without a child, the transformation is of no kind at all. It takes its kind from the child
    // added below.
    EXPECT_EQ(node.isEventGenerator() + node.isEventQueue() + node.isTimeDependend(), 0);

    rig.context.addFactory(clock);
    StringTable attributes;
    node.addChild(*rig.context.createNode("Clock", attributes));
    EXPECT_THAT(node.getEventAtTime(4).getPosition(), isNear({-4, 0, 0}));
    EXPECT_EQ(node.isEventGenerator() + node.isEventQueue(), 0);
    EXPECT_EQ(&node.getEvent(0), &Event::null);
}

TEST(Transformation, SettersChangeTheNodeAndItsElement)
{
    const float triple[] = {1, 2, 3};
    NodeRig both("EventTransform");
    auto& node = both.node<StaticTransformation>();
    node.setTranslation(triple);
    node.setScale(triple);
    node.setRotation(cyclic.data());
    // Turned, y becomes z; scaled by 3 and moved by 1 2 3, that gives 1 2 6.
    EXPECT_THAT(both.resultOf(poseEvent({0, 1, 0})).getPosition(), isNear({1, 2, 6}));
    EXPECT_EQ(node.get("translation"), "1.000000 2.000000 3.000000");
    EXPECT_EQ(node.get("scale"), node.get("translation"));
    // The type is written together with the four numbers, as they could not be read back correctly
    // under another rotation type.
    EXPECT_EQ(node.get("rotationtype") + ' ' + node.get("rotation"), "quaternion 0.500000 0.500000 0.500000 0.500000");

    NodeRig orientationOnly("EventOrientationTransform");
    auto& unmoved = orientationOnly.node<StaticTransformation>();
    // An element that handles only orientation ignores these setters: the values stay at 0 and 1,
    // and no attribute is written.
    unmoved.setTranslation(triple);
    unmoved.setScale(triple);
    EXPECT_EQ(unmoved.getTranslation()[2], 0);
    EXPECT_EQ(unmoved.getScale()[2], 1);
    EXPECT_EQ(unmoved.get("translation") + unmoved.get("scale"), "");

    NodeRig matrix("EventMatrixTransform");
    // The rows pick y, z and x + 10, so 1 2 3 becomes 2 3 11.
    matrix.node<MatrixTransformation>().setMatrix({{0, 1, 0, 0}, {0, 0, 1, 0}, {1, 0, 0, 10}});
    EXPECT_THAT(matrix.resultOf(poseEvent({1, 2, 3})).getPosition(), isNear({2, 3, 11}));
}

} // namespace
} // namespace qv::test
