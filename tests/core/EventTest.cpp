/*
 * Checks Event as a container of named, typed attributes, and EventCheck, which tells whether an
 * event suits its reader. The standard attributes (position, orientation, button, confidence) have
 * accessors of their own but live among the others, so changes by name and changes by accessor
 * must stay consistent. A getter adds a missing standard attribute with its default, and for that
 * reason the order of getter and getSize() calls matters in these tests.
 */
#include "core/EventCheck.h"
#include "support/Allocations.h"
#include "support/Capture.h"
#include "support/Events.h"

namespace qv::test {
namespace {

using testing::ElementsAre;
using testing::StartsWith;
using testing::StrEq;
using testing::ThrowsMessage;

// Has the stream operators but is not registered with Event, so setting it as an attribute
// compiles and is refused at run time.
struct Stranger {
    friend std::ostream& operator<<(std::ostream& out, const Stranger&) { return out; }
    friend std::istream& operator>>(std::istream& in, Stranger&) { return in; }
};

TEST(Event, StandardAttributesAppearWithTheirDefaultsEvenThroughConst)
{
    const Event event;
    EXPECT_EQ(event.getSize(), 0);
    EXPECT_EQ(event.getConfidence(), 1);
    // Reading the confidence has added it, although the event is const. Reading a standard
    // attribute can therefore change the size, the indexes and the printed text.
    EXPECT_EQ(event.getSize(), 1);
    EXPECT_THAT(event.getPosition(), ElementsAre(0, 0, 0));
    EXPECT_THAT(event.getOrientation(), ElementsAre(0, 0, 0, 1));
    EXPECT_EQ(event.getButton(), 0);
}

TEST(Event, StandardAccessorsFollowEveryChangeOfTheAttributes)
{
    Event event = poseEvent({1, 2, 3, 4, 5}, {6, 7, 8, 9});
    EXPECT_EQ(event.getPosition().size(), 5u);
    EXPECT_FALSE(event.renAttribute("orientation", "position"));
    EXPECT_TRUE(event.delAttribute("position"));
    EXPECT_TRUE(event.renAttribute("orientation", "position"));
    // These are the four values of the former orientation. The accessor follows the name and does
    // not cut the vector to three.
    EXPECT_THAT(event.getPosition(), ElementsAre(6, 7, 8, 9));
    EXPECT_THAT(event.getOrientation(), ElementsAre(0, 0, 0, 1));

    const Event moved = std::move(event);
    event = Event();
    EXPECT_THAT(moved.getPosition(), ElementsAre(6, 7, 8, 9));
    EXPECT_THAT(event.getPosition(), ElementsAre(0, 0, 0));

    event.clearAttributes();
    event.setAttribute("float", "button", "2");
    event.setButton(5);
    EXPECT_EQ(valueOf<float>(event, "button"), 2);
    // The float stored by name stays in place: setButton(5) leaves it at 2, and getButton() throws
    // instead of converting. The 't' is what typeid gives for unsigned short under GCC and Clang.
    EXPECT_THAT([&] { event.getButton(); },
                ThrowsMessage<std::invalid_argument>(StrEq("attribute called 'button' is not of type 't'")));
}

TEST(Event, AssignmentLeavesAnIndependentEqual)
{
    Event mistyped;
    mistyped.setAttribute("position", 7);
    Event labelled = poseEvent({4, 5, 6});
    labelled.setAttribute("label", std::string("probe"));
    // An empty event, a full pose, a pose with too few values, a position of the wrong type and an
    // extra attribute. Each is assigned over each, itself included, so that attributes must be
    // added, dropped and retyped.
    const Event originals[] = {Event(), poseEvent({1, 2, 3}), poseEvent({1}, {}), mistyped, labelled};

    for (const Event& before : originals)
        for (const Event& original : originals) {
            const std::string text = original.serialize();
            Event copy = before;
            copy = original;
            EXPECT_EQ(copy.serialize(), text);
            // Writing to the copy would show up in the original if the two shared any storage.
            copy.setOrientation({9, 9, 9, 9});
            EXPECT_EQ(original.serialize(), text);
        }
}

TEST(Event, AssignmentOverLikeAttributesAllocatesNothing)
{
    Event original = poseEvent({1, 2, 3});
    for (const bool withOthers : {false, true}) {
        // The first round has only standard attributes. The second adds a name and a value too
        // long for the string's internal buffer, so both need heap memory that the repeated
        // assignment must reuse.
        if (withOthers)
            original.setAttribute("a label too long for a short string", std::string(40, 'x'));
        Event target;
        EXPECT_GT(allocationsDuring([&] { target = original; }), 0u);
        EXPECT_EQ(allocationsDuring([&] { target = original; }), 0u);
        EXPECT_EQ(allocationsDuring([&] { target.copyAllButStdAttr(original); }), 0u);
    }
}

TEST(Event, CopyOfTheStandardAttributesKeepsTypesAndFillsGaps)
{
    Event source;
    source.setAttribute("position", 7);
    source.setButton(3);
    Event target = poseEvent({4, 5, 6}, {1, 0, 0, 0});
    target.setAttribute("button", std::string("text"));
    target.setConfidence(0.5f);

    // Position becomes an int as in the source, and the text button becomes a real button again.
    // The source has no orientation, so the target gets the default instead of keeping {1, 0, 0,
    // 0}. Confidence is not in the mask and stays 0.5.
    target.copyStandard(source, Event::Pose | Event::Button);
    EXPECT_EQ(valueOf<int>(target, "position"), 7);
    EXPECT_THAT(target.getOrientation(), ElementsAre(0, 0, 0, 1));
    EXPECT_EQ(target.getButton(), 3);
    EXPECT_EQ(target.getConfidence(), 0.5f);
    // Filling the gap must not add the missing orientation to the source, as its getter would.
    EXPECT_EQ(source.getSize(), 2);
}

TEST(Event, PartialCopies)
{
    Event source = poseEvent({1, 2, 3});
    source.setAttribute("label", 7);
    Event target = poseEvent({4, 5, 6});
    target.time = 10;
    target.setAttribute("label", 0.5);
    target.setAttribute("own", true);

    target.copyAllButStdAttr(source);
    EXPECT_EQ(valueOf<int>(target, "label"), 7);
    EXPECT_TRUE(target.hasAttribute("own"));
    EXPECT_THAT(target.getPosition(), ElementsAre(4, 5, 6));

    target.delAttribute("label");
    const std::string kept[] = {"label", "position"};
    target.assignAttributesExcept(source, kept);
    // Position and orientation are left. "own" is gone because the source lacks it, and "label"
    // was not brought in because a kept name is skipped even when the target has no such
    // attribute.
    EXPECT_EQ(target.getSize(), 2);
    EXPECT_THAT(target.getPosition(), ElementsAre(4, 5, 6));

    EXPECT_FALSE(target.copyAttribute(source, "missing"));
    EXPECT_TRUE(target.copyAttribute(source, "position"));
    EXPECT_THAT(target.getPosition(), ElementsAre(1, 2, 3));
    EXPECT_EQ(target.time, 10);
}

TEST(Event, AccessByNameAndText)
{
    Event event;
    EXPECT_FALSE(event.addAttribute("int", "alpha", "x"));
    EXPECT_FALSE(event.hasAttribute("alpha"));
    // Unlike addAttribute(), a failed setAttribute() leaves the new attribute behind with the
    // value 0, which is why the next line gets 0 and not its fallback of 5.
    EXPECT_FALSE(event.setAttribute("int", "alpha", "x"));
    EXPECT_EQ(event.getAttribute("alpha", 5), 0);
    // An existing attribute keeps its type whatever type name is passed: the text is read as an
    // int, and 12 is taken from "12abc".
    EXPECT_TRUE(event.setAttribute("string", "alpha", "12abc"));
    EXPECT_EQ(event.getAttributeTypeName("alpha"), "int");
    EXPECT_FALSE(event.addAttribute("alpha", 1));
    EXPECT_FALSE(event.setAttribute("alpha", 1.5));
    EXPECT_EQ(event.getAttributeValueString("alpha"), "12");

    EXPECT_TRUE(event.setAttribute("string", "Zeta", " two words"));
    EXPECT_EQ(valueOf<std::string>(event, "Zeta"), "two");
    // Names are kept in byte order, where capitals come before small letters.
    EXPECT_EQ(event.getAttributeName(0), "Zeta");
    EXPECT_EQ(event.getAttributeIndex("alpha"), 1);
    EXPECT_EQ(event.getAttributeType("alpha"), typeid(int));
    EXPECT_TRUE(Event::knowsType("long_double"));
    EXPECT_FALSE(Event::knowsType("Float"));
}

TEST(Event, FailuresSayWhatIsWrongAndChangeNothing)
{
    Event event;
    EXPECT_THAT([&] { valueOf<int>(event, "a"); },
                ThrowsMessage<std::invalid_argument>(StrEq("event does not have attribute called 'a'")));
    EXPECT_THAT([&] { event.getAttributeName(-1); },
                ThrowsMessage<std::invalid_argument>(StrEq(
                    "event has no attribute with index '-1', check size using Event::size() before access by index!")));
    EXPECT_THAT([&] { event.addAttribute("Float", "a", "1"); },
                ThrowsMessage<std::runtime_error>(StartsWith("Unregistered type 'Float' - please register")));
    EXPECT_THAT([&] { event.setAttribute("a", Stranger()); },
                ThrowsMessage<std::runtime_error>(StartsWith("unregistered type '")));
    EXPECT_EQ(event.getSize(), 0);
}

TEST(Event, PrintOutUsesSixDecimals)
{
    Event event;
    event.time = 1000.25;
    event.getButton();
    event.getPosition();
    const LogCapture log;
    event.printout();
    EXPECT_EQ(log.text(), "  timestamp: 1000.250000\n"
                          "  button (unsigned_short): 0\n"
                          "  position (vector<float>): [3:0.000000;0.000000;0.000000]\n\n");
}

TEST(EventCheck, RefusesOnlyWhatItsReaderNeedsAndSaysSoOnce)
{
    Event event = poseEvent({1, 2, 3}, {0, 0, 1});
    event.setAttribute("button", 1.5f);
    const LogCapture log;
    EventCheck check;
    // A missing confidence is no reason to refuse, and the bad orientation and button do not
    // matter to a reader that did not ask for them.
    EXPECT_TRUE(check.accepts(event, Event::Position | Event::Confidence, "Reader"));
    EXPECT_FALSE(check.accepts(event, Event::Pose, "Reader"));
    EXPECT_FALSE(check.accepts(event, Event::Button, "Reader"));
    // Orientation has three values instead of four and button is a float, yet only the first
    // refusal is logged.
    EXPECT_EQ(log.text(), "qv:Reader skips events whose 'orientation' has the wrong type or too few values\n");
}

} // namespace
} // namespace qv::test
