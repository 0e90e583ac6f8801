/*
 * Creates nodes from their element names and checks what is logged and how the resulting node
 * treats a pose. One table crosses three prefixes with the kinds of transformation, and another
 * pairs rotation texts with the quaternion they must yield. A missing or unreadable parameter
 * falls back to its neutral value, so the node still works and passes poses on.
 */
#include "common/CommonNodeFactory.h"

#include "common/NodeRig.h"
#include "common/transform/StaticTransformation.h"
#include "core/MathUtils.h"

namespace qv::test {
namespace {

TEST(CommonNodeFactory, EveryTransformationHasThreePrefixesAndReportsTheParametersItLacks)
{
    const std::pair<std::string, std::string> cases[] = {
        {"", "translation scale rotation "},
        {"Position", "translation scale rotation "},
        {"Orientation", "rotation "},
        {"Virtual", "translation rotation "},
        {"VirtualPosition", "translation "},
        {"VirtualOrientation", "rotation "},
        {"Dynamic", ""},
        {"DynamicPosition", ""},
        {"DynamicOrientation", ""},
        {"Invert", ""},
        {"Matrix", ""},
        {"Ellipsoid", ""},
        {"GK", ""},
    };
    for (const char* prefix : {"Event", "Queue", "Time"})
        for (const auto& [kind, expected] : cases) {
            const std::string name = prefix + kind + "Transform";
            SCOPED_TRACE(name);
            NodeRig rig(name);
            std::string reported;
            // The expected texts follow the order of this loop, with a space after each name, so
            // reordering it breaks the table.
            for (const std::string parameter : {"translation", "scale", "rotation"})
                if (rig.log.contains("qv:Error parsing " + parameter + " !\n"))
                    reported += parameter + ' ';
            EXPECT_EQ(reported, expected);
            EXPECT_EQ(rig.log.count("qv:Build " + name + " node.\n"), 1);

            // Without parameters a pose passes unchanged, except that inversion negates an
            // unrotated position: 1, 2, 3 becomes -1, -2, -3.
            const float sign = kind == "Invert" ? -1 : 1;
            EXPECT_THAT(rig.resultOf(poseEvent({1, 2, 3})).getPosition(), isNear({sign, 2 * sign, 3 * sign}));
        }
}

TEST(CommonNodeFactory, MakesPortsAndLeavesOtherNamesToTheNextFactory)
{
    const LogCapture log;
    CommonNodeFactory factory;
    StringTable attributes;
    // Null with no log line is how the factory declines a name, even a near miss such as a
    // lower-case prefix.
    for (const char* name : {"", "Event", "Transform", "eventTransform", "EventMerge", "TimeQueue", "PositionFilter"})
        EXPECT_EQ(factory.createNode(name, attributes), nullptr) << name;
    EXPECT_EQ(log.text(), "");

    const std::unique_ptr<Node> port(factory.createNode("Gate", attributes));
    EXPECT_EQ(port->isNodePort(), 1);
    EXPECT_EQ(log.text(), "qv:Build NodePort Gate.\n");
}

TEST(CommonNodeFactory, RotationNotations)
{
    // A third of a turn about the diagonal, which takes x to y, y to z and z to x.
    const std::vector<float> cyclic = {0.5f, 0.5f, 0.5f, 0.5f};
    // The identity doubles as a marker: a row expects the parse error exactly when its expected
    // value equals this one. A valid text that yields the identity would therefore fail the check
    // below.
    const std::vector<float> refused = {0, 0, 0, 1};
    // The quaternion 2 2 2 2 has length 4 and is normalised to four halves, while the words after
    // it are ignored. Too few numbers, a zero length or a NaN refuse the whole rotation.
    const struct {
        std::string type, text;
        std::vector<float> expected;
    } cases[] = {
        {"quaternion", "2 2 2 2 and more", cyclic},
        {"matrix", "0 0 1  1 0 0  0 1 0", cyclic},
        {"euler", "1.5707964 0 1.5707964", cyclic},
        {"axisangle", "0.57735027 0.57735027 0.57735027 2.0943951", cyclic},
        {"Euler", "0 0 1", refused},
        {"", "1 0 0 0", refused},
        {"quaternion", "1 0 0", refused},
        {"quaternion", "0 0 0 0", refused},
        {"euler", "0 nan 0", refused},
        {"axisangle", "1 0 0", refused},
        {"matrix", "0 0 1  1 0 0  0 1", refused},
        {"matrix", "0 0 2  1 0 0  0 1 0", refused},
        {"matrix", "0 0 -1  1 0 0  0 1 0", refused},
    };
    const OutputCapture output;
    for (const auto& [type, text, expected] : cases) {
        SCOPED_TRACE(type + ' ' + text);
        NodeRig rig("QueueOrientationTransform rotationtype='" + type + "' rotation='" + text + "'");
        EXPECT_THAT(copyA2V(rig.node<StaticTransformation>().getRotation(), 4), isNear(expected));
        EXPECT_EQ(rig.log.contains("qv:Error parsing rotation !\n"), expected == refused);
    }
    // The scaled and the mirrored matrix cause these two messages; the one with eight numbers is
    // refused without reaching that check.
    EXPECT_EQ(output.count("Matrix is not a pure rotation matrix !\n"), 2);
}

TEST(CommonNodeFactory, IncompleteTripleLeavesTheWholeDefault)
{
    // Neither the two readable fives nor the two readable twos may be applied on their own.
    NodeRig rig("EventTransform translation='5 5' scale='2 2 x'");
    EXPECT_THAT(rig.resultOf(poseEvent({1, 2, 3})).getPosition(), isNear({1, 2, 3}));
}

} // namespace
} // namespace qv::test
