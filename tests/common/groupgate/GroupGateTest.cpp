/*
 * Checks which gates of a group let events through as activity moves between them, and which
 * number is reported for the active one. Each event is sent through a named feed; the fixture
 * compares what passed the gates with what the ActiveGate node reported. The host can also
 * activate a gate directly through the module.
 */
#include "common/NodeRig.h"
#include "common/groupgate/GroupGateModule.h"

namespace qv::test {
namespace {

/// A row of gates A, B, C with the numbers 1 to 3, and a second B.
class GroupGates : public testing::Test {
protected:
    static constexpr int dropped = -1;

    /// Sends an event through a feed, and answers the gate number that is reported for it.
    int reportFor(const std::string& feed)
    {
        // Both lists are emptied first, so the sizes below concern this one event.
        rig.events("passed").clear();
        rig.events("active").clear();
        rig.send(Event(), feed);
        EXPECT_EQ(rig.events("passed").size(), rig.events("active").size());
        return rig.events("active").empty() ? dropped : rig.events("active").back().getButton();
    }

    // The first ActiveGate comes before any gate of its group and cannot be parsed. Of the two
    // later ones, only the last reports. The neighbours of A include an unknown name and a double
    // space, which must do no harm.
    Rig rig{"", R"(
        <ActiveGate group="g"/>
        <GroupGate DEF="X" group="other"><Override><Feed name="X!"/></Override></GroupGate>
        <Probe name="passed">
          <GroupGate DEF="A" group="g" neighbors="X nobody  B">
            <Feed name="A"/><Override><Feed name="A!"/></Override><Select><Feed name="A?"/></Select>
          </GroupGate>
          <GroupGate DEF="B" group="g" neighbors="A C"><Feed name="B"/></GroupGate>
          <GroupGate DEF="C" group="g" neighbors="B"><Feed name="C"/></GroupGate>
          <GroupGate DEF="B" group="g"><Feed name="twin"/><Override><Feed name="twin!"/></Override></GroupGate>
        </Probe>
        <Probe name="replaced"><ActiveGate group="g"/></Probe>
        <Probe name="active"><ActiveGate group="g"/></Probe>)"};
    // Declared after the rig because it is initialised from it.
    GroupGateModule& gates = rig.module<GroupGateModule>("GroupGateConfig");
};

TEST_F(GroupGates, ActivityStartsWithAnOverrideAndMovesBetweenNeighbours)
{
    // A plain or Select event cannot start activity. From A, C stays shut until B has been active.
    // The second B, number 4, does not open C, although C names B.
    const std::pair<std::string, int> steps[] = {
        {"X!", dropped}, {"A", dropped}, {"A?", dropped}, {"A!", 1}, {"A", 1}, {"C", dropped},    {"B", 2}, {"C", 3},
        {"A", dropped},  {"twin!", 4},   {"C", dropped},  {"A!", 1}, {"B", 2}, {"twin", dropped}, {"A", 1},
    };
    for (const auto& [feed, expected] : steps)
        EXPECT_EQ(reportFor(feed), expected) << feed;

    EXPECT_TRUE(rig.events("replaced").empty());
    EXPECT_EQ(rig.log.count("qv:*** ActiveGroup: g\n"), 2);
    EXPECT_EQ(rig.log.count("Could not parse element ActiveGate"), 1);
}

TEST_F(GroupGates, HostActivatesByNameAndLooksUpNumbers)
{
    // Of the two gates named B, the first becomes active. The next two calls name a gate outside
    // the group and an unknown group, and leave B active.
    gates.activateGroupGate("g", "B");
    gates.activateGroupGate("g", "X");
    gates.activateGroupGate("unknown", "A");
    EXPECT_TRUE(rig.events("active").empty());
    EXPECT_EQ(reportFor("twin"), dropped);
    EXPECT_EQ(reportFor("B"), 2);

    std::string names;
    for (int number = -1; number <= 5; ++number)
        names += gates.getGroupGateName(number) + ',';
    // Numbers run from 0 across both groups, so X comes first. Those out of range give an empty
    // name.
    EXPECT_EQ(names, ",X,A,B,C,B,,");
}

} // namespace
} // namespace qv::test
