/*
 * Feeds small events to a node that renames, discards or creates attributes, and compares a
 * textual listing of what comes out. An event on which no edit succeeds is dropped silently,
 * whereas a faulty setting is logged. The edit is made on the event the sender is distributing, so
 * it also shows to observers that come later.
 */
#include "common/NodeRig.h"

namespace qv::test {
namespace {

std::string describe(const std::optional<Event>& event)
{
    if (!event)
        return "dropped";
    std::string text;
    for (int i = 0; i < event->getSize(); ++i)
        text += event->getAttributeName(i) + '=' + event->getAttributeValueString(event->getAttributeName(i)) + ';';
    return text;
}

TEST(EventUtilityNode, PassesOnlyTheEventsOnWhichAnEditSucceeds)
{
    // The new name is everything after the first space. Renaming onto an existing name fails, but
    // creating an existing attribute passes the event with its old value. When a discard is
    // configured too, the creation has no effect, as the last row shows.
    const std::pair<std::string, std::string> cases[] = {
        {"", "dropped"},
        {"rename='a new name'", "b=2;new name=1;"},
        {"rename='a b'", "dropped"},
        {"rename='c d'", "dropped"},
        {"discard='a'", "b=2;"},
        {"discard='c'", "dropped"},
        {"rename='a c' discard='b'", "c=1;"},
        {"rename='c d' discard='b'", "a=1;"},
        {"create='float c 0.5'", "a=1;b=2;c=0.5;"},
        {"create='string c hello world'", "a=1;b=2;c=hello world;"},
        {"create='string c '", "a=1;b=2;c=;"},
        {"create='float a 0.5'", "a=1;b=2;"},
        {"create='float c x'", "dropped"},
        {"create='float c 0.5' discard='a'", "b=2;"},
    };
    for (const auto& [attributes, expected] : cases) {
        NodeRig rig("EventUtilityNode " + attributes);
        EXPECT_EQ(describe(rig.answerTo(with("a", 1, with("b", 2)))), expected) << attributes;
        EXPECT_FALSE(rig.log.contains("Error")) << attributes;
    }
}

TEST(EventUtilityNode, FaultyTextsAreLoggedOnce)
{
    // Two events are sent for each faulty text, so a count of 1 shows that the message is not
    // repeated per event.
    const std::pair<std::string, std::string> cases[] = {
        {"rename='a'", "qv:Error parsing names for renaming in EventUtilityNode!\n"},
        {"create='float c'", "qv:Error parsing serialized event for creation in EventUtilityNode!\n"},
        {"create='real c 1'", "unregistered type 'real'"},
    };
    for (const auto& [attributes, message] : cases) {
        NodeRig rig("EventUtilityNode " + attributes);
        rig.send(with("a", 1));
        rig.send(with("a", 1));
        EXPECT_TRUE(rig.events().empty()) << attributes;
        EXPECT_EQ(rig.log.count(message), 1) << attributes;
    }
}

TEST(EventUtilityNode, LaterObserversOfTheSenderSeeTheEdit)
{
    // The probe reaches the feed directly through the reference, not through the editing node. It
    // sees b because the editing node observes the feed first.
    Rig rig("", "<EventUtilityNode rename='a b'><Feed DEF='feed'/></EventUtilityNode><Probe><Ref USE='feed'/></Probe>");
    rig.send(with("a", 1));
    EXPECT_EQ(describe(rig.events().at(0)), "b=1;");
}

} // namespace
} // namespace qv::test
