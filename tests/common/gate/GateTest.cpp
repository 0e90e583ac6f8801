/*
 * Sends short sequences of events through gate and filter elements and checks for each step
 * whether an event comes out. expectSteps builds a fresh rig for each case, so what an element
 * remembers lasts from step to step but not into the next case. The order of the steps therefore
 * matters wherever a gate compares with earlier events.
 */
#include "common/NodeRig.h"

#include <cmath>

namespace qv::test {
namespace {

struct Step {
    Event event;
    bool passes;
    std::string feed = "";
};

struct Case {
    std::string tag;
    std::vector<Step> steps;
};

void expectSteps(const std::vector<Case>& cases, const std::string& inputs = "<Feed/>")
{
    for (const auto& [tag, steps] : cases) {
        NodeRig rig(tag, inputs);
        for (std::size_t i = 0; i < steps.size(); ++i)
            EXPECT_EQ(rig.answerTo(steps[i].event, steps[i].feed).has_value(), steps[i].passes) << tag << " step " << i;
    }
}

Event rated(float confidence, double time = 0)
{
    return at(time, with("confidence", confidence));
}

Event placed(float x, float y = 0, float z = 0)
{
    return poseEvent({x, y, z});
}

// Rotation about the unit axis 0.6 0 0.8, as a quaternion with w last, built from half the angle.
Event turned(float angle)
{
    return poseEvent({0, 0, 0}, {0.6f * std::sin(angle / 2), 0, 0.8f * std::sin(angle / 2), std::cos(angle / 2)});
}

TEST(Gates, ConfidenceFilter)
{
    // The threshold itself passes in both directions. 1.5 acts as 1 and -1 as 0.
    expectSteps({
        {"ConfidenceFilter", {{rated(0.5f), true}, {rated(0.49f), false}}},
        {"ConfidenceFilter type='low' treshhold='0.25'", {{rated(0.25f), true}, {rated(0.26f), false}}},
        {"ConfidenceFilter treshhold='1.5'", {{rated(1), true}, {rated(0.99f), false}}},
        {"ConfidenceFilter treshhold='-1' type='low'", {{rated(0), true}}},
    });
}

TEST(Gates, ConfidenceSelect)
{
    // The wait counts from the last event that passed, and must be exceeded: after 1070, the
    // weaker event at 1170 is still dropped at exactly 100, and 1171 passes although 1170 came
    // between.
    expectSteps({
        {"ConfidenceSelect",
         {{rated(0.5f, 1000), true},
          {rated(0.4f, 1050), false},
          {rated(0.6f, 1060), true},
          {rated(0.6f, 1070), true},
          {rated(0.5f, 1170), false},
          {rated(0.1f, 1171), true}}},
        {"ConfidenceSelect type='low' timeout='10'",
         {{rated(0.5f, 1000), true}, {rated(0.6f, 1005), false}, {rated(0.4f, 1006), true}, {rated(1, 1017), true}}},
    });
}

TEST(Gates, Selection)
{
    // An unreadable timeout acts as 100. The port event at 1001 shuts out the other feed up to and
    // including 1101.
    expectSteps(
        {
            {"Selection timeout='x'",
             {{at(1000), true}, {at(1001), true, "port"}, {at(1101), false}, {at(1102), true}}},
            {"Selection timeout='5'", {{at(1000), true, "port"}, {at(1001), true, "port"}, {at(1007), true}}},
        },
        "<Select><Feed name='port'/></Select><Feed/>");
}

TEST(Gates, TimeGate)
{
    const Step gate = {at(1000), false, "port"};
    // The window lies on both sides of the gate event and excludes its ends: with 50 around 1000,
    // 951 and 1049 are inside, 950 and 1050 outside.
    expectSteps(
        {
            {"TimeGate timeframe='50' mode='pass'",
             {{at(1000), false}, gate, {at(1049), true}, {at(951), true}, {at(1050), false}, {at(950), false}}},
            {"TimeGate timeframe='50'", {{at(1000), true}, gate, {at(1049), false}, {at(1050), true}}},
            {"TimeGate mode='pass'", {gate, {at(1000), false}}},
        },
        "<Gate><Feed name='port'/></Gate><Feed/>");
}

TEST(Gates, ThresholdFilter)
{
    // Enough movement or enough rotation lets an event pass, measured from the last one that
    // passed, or from the origin at first. Rotation counts as half the angle: 0.5 gives 0.25,
    // within 0.2 to 0.4, but 0.7 is then only 0.1 further. A maximum below the minimum leaves just
    // the minimum itself.
    expectSteps({
        {"ThresholdFilter", {{placed(0), true}, {placed(1e30f), true}}},
        {"ThresholdFilter positionmin='1'", {{placed(0), true}}},
        {"ThresholdFilter positionmin='3' positionmax='inf' rotationmin='1'",
         {{placed(2), false}, {placed(1, 2, 2), true}, {placed(3, 2, 2), false}, {placed(4, 2, 2), true}}},
        {"ThresholdFilter positionmin='5' positionmax='2' rotationmin='4'",
         {{placed(4), false}, {placed(6), false}, {placed(5), true}}},
        {"ThresholdFilter positionmin='1' rotationmin='0.2' rotationmax='0.4'",
         {{turned(0.3f), false},
          {turned(0.9f), false},
          {turned(0.5f), true},
          {turned(0.7f), false},
          {turned(1), true}}},
        {"ThresholdFilter positionmin='1' rotationmin='4'", {{poseEvent({0, 0, 0}, {0, 0, 0, -1}), false}}},
    });
}

TEST(Gates, RangeAndPositionFilter)
{
    // RangeFilter includes its limits, PositionFilterNode excludes them on each axis. Without
    // limits, a length passes as long as its square fits a float, which 2e19 exceeds.
    expectSteps({
        {"RangeFilter",
         {{placed(0), true}, {placed(1.8446743e19f), true}, {placed(2e19f), false}, {placed(NAN), false}}},
        {"RangeFilter min='1' max='3'",
         {{placed(0.5f), false}, {placed(-1), true}, {placed(1, 2, 2), true}, {placed(1, 2, 2.1f), false}}},
        {"PositionFilterNode min='0 0'", {{placed(-0.9f, -0.9f), true}, {placed(-1), false}, {placed(0, 0, 1), false}}},
        {"PositionFilterNode min='0 1 2' max='1 2 3'",
         {{placed(0.5f, 1.5f, 2.5f), true}, {placed(0.5f, 2, 2.5f), false}, {placed(0.5f, 1.5f, 2), false}}},
    });
}

} // namespace
} // namespace qv::test
