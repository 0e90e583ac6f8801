/*
 * Drives the console's sources and sinks inside the test process. A fixture puts a pseudo-terminal
 * on standard input, captures the screen and runs a rig built from a configuration and a graph.
 * Tests write key bytes to the pseudo-terminal, let the rig cycle, and then compare what the named
 * probes recorded or what the screen shows. Where keys end with quit, the stop that follows proves
 * that the bytes before it were handled. Prompts are answered from a second thread while the first
 * keeps the rig cycling.
 */
#include "core/OSUtils.h"
#include "core/SourceNode.h"
#include "support/Events.h"
#include "support/Pty.h"
#include "support/Rig.h"

#include <fcntl.h>

#include <future>

namespace qv::test {
namespace {

using testing::EndsWith;
using testing::HasSubstr;

const std::string up = "\033[A";
const std::string pageUp = "\033[5~";

// The probe name lets a test put several sources into one graph and look at the events of each
// apart.
std::string source(const std::string& attributes = "number='0'", const std::string& probe = "")
{
    return "<Probe name='" + probe + "'><ConsoleSource " + attributes + "/></Probe>";
}

/// A console in this process, with a pseudo-terminal for its keys and a file for its screen.
class Console {
public:
    explicit Console(const std::string& graph = source(), const std::string& config = "<ConsoleConfig interval='1'/>")
    {
        // Standard input is replaced before the rig loads, so the console finds the
        // pseudo-terminal there from the start. O_NOCTTY keeps it from becoming the controlling
        // terminal of the test process.
        dup2(FileDescriptor(open(pty.path().c_str(), O_RDWR | O_NOCTTY)).get(), STDIN_FILENO);
        rig.load(config, graph);
        rig.start();
    }

    /// Ends with the quit key, which shows that all the others have been acted on.
    void pressAndQuit(const std::string& keys)
    {
        pty.send(keys + 'q');
        EXPECT_TRUE(rig.cycleUntil([&] { return rig.context.stop() == 1; }));
    }

    /// Presses the keys, and types the answer when the prompt comes.
    void answer(const std::string& keys, const std::string& prompt, const std::string& typed)
    {
        // The same prompt may be on the screen from an earlier call, so only an increase over this
        // count means that it has been asked again.
        const int before = screen.count(prompt);
        const auto isAsked = [&] { return screen.count(prompt) > before; };
        // The answer comes from a second thread because this one is busy cycling the rig and may
        // not get out of a cycle that waits for input. The lambda holds references to locals, so
        // its future is collected before the method returns.
        auto typist = std::async(std::launch::async, [&] { return waitUntil(isAsked) && pty.send(typed); });
        pty.send(keys);
        EXPECT_TRUE(rig.cycleUntil(isAsked));
        EXPECT_TRUE(typist.get());
    }

    Event& sourceEvent(const std::string& probe = "")
    {
        // The cast to a reference throws std::bad_cast if the probe's first child is no
        // SourceNode. The result is the source's own event, so a test can prepare its attributes
        // in place.
        return dynamic_cast<SourceNode&>(*rig.probe(probe).getChild(0)).event;
    }

    /// The attributes of the last event emitted, as "name=value ...".
    std::string emitted(const std::string& probe = "")
    {
        // Keeps "no event at all" apart from an event without attributes, which gives an empty
        // string.
        if (rig.events(probe).empty())
            return "nothing";
        const Event& event = rig.events(probe).back();
        std::string text;
        for (int i = 0; i < event.getSize(); ++i)
            text += (i > 0 ? " " : "") + event.getAttributeName(i) + '=' +
                    event.getAttributeValueString(event.getAttributeName(i));
        return text;
    }

    // Members are built in this order and destroyed in reverse, so the rig is gone before the
    // capture and the pseudo-terminal that it uses.
    Pty pty;
    OutputCapture screen;
    Rig rig;
};

TEST(ConsoleModule, KeysSteerTheSourcesOfTheCurrentStation)
{
    // A step is 0.1 at first. In the third case 'y' doubles it, so the right key gives -0.2, and
    // 'x' twice halves it to 0.05 for page up. Rotations are quaternions with half the angle: 'e'
    // turns by 0.1, and sin(0.05) is 0.0499792. Buttons are toggled bits: space twice cancels out,
    // leaving 2 + 4 + 8 = 14. After '3' the keys find no source here, so only the comma after '0'
    // counts.
    const std::pair<std::string, const char*> cases[] = {
        {up + up + up, "position=[3:0.3;0;0]"},
        {"\033[B\033[D\033[6~", "position=[3:-0.1;0.1;-0.1]"},
        {"y\033[Cxx" + pageUp, "position=[3:0;-0.2;0.05]"},
        {"e", "orientation=[4:0.0499792;0;0;0.99875]"},
        {"of", "orientation=[4:0;-0.0998334;0;0.995004]"},
        {"pt", "orientation=[4:0;0;0.0249974;0.999687]"},
        {"dr", "orientation=[4:-0.0499167;0.0499167;0.00249792;0.997502]"},
        {"g", "orientation=[4:0;0;-0.0499792;0.99875]"},
        {" ,.- ", "button=14"},
        {up + "ew", ""},
        {"3" + up + " 0,", "button=2"},
        {"9" + up + "0z*/v", "nothing"},
    };
    for (const auto& [keys, expected] : cases) {
        // Both sources belong to station 0, so each key has to reach them both with the same
        // result.
        Console console(source() + source("number='0'", "twin"));
        console.pressAndQuit(keys);
        EXPECT_EQ(console.emitted(), expected) << testing::PrintToString(keys);
        EXPECT_EQ(console.emitted("twin"), expected);
    }
}

TEST(ConsoleModule, ASourceEmitsOnceForEachChangeWithANewStamp)
{
    // Binding Button_1 to escape takes it away from space, and the element that is no
    // KeyDefinition binds nothing. That is why "az " adds no second event below.
    Console console(source(), "<ConsoleConfig display='off'><KeyDefinition function='Button_1' key='escape'/>"
                              "<Other function='Button_1' key='z'/></ConsoleConfig>");
    const double before = OSUtils::currentTime();
    // An escape byte may also open a longer sequence, so it is sent alone and its event awaited
    // before further keys follow.
    console.pty.send("\033");
    EXPECT_GE(console.rig.nextEvent().time, before);
    console.pressAndQuit("az ");
    EXPECT_EQ(console.rig.events().size(), 1u);
    EXPECT_EQ(console.emitted(), "button=1");
    EXPECT_EQ(console.screen.text(), "");
}

TEST(ConsoleModule, APenPressesTheStationsButtonsInsteadOfMoving)
{
    // Page up on the pen presses button 1 for the station, so the plain source shows the button as
    // well as its own moves: 0.1 from page up and twice 0.1 from up. The pen itself gets no
    // position.
    Console console(source("number='0' pen='on'") + source("number='0'", "plain"));
    console.pressAndQuit(pageUp + up + up);
    EXPECT_EQ(console.emitted(), "button=1");
    EXPECT_EQ(console.emitted("plain"), "button=1 position=[3:0.2;0;0.1]");
}

TEST(ConsoleModule, TheSelectedAttributeIsSteppedByItsType)
{
    // Type, start value, keys and result. 'n' selects the next attribute and, past the last one,
    // none: with a single attribute "nn" selects nothing and "nnn" selects it again. Integers wrap
    // around, so an unsigned short goes from 0 to 65535. For a char the two step keys do not
    // cancel out: 'a' becomes 'c'. Choosing a station with '0' drops the selection.
    const std::tuple<const char*, const char*, std::string, const char*> cases[] = {
        {"int", "5", "n**", "a=7"},
        {"int", "5", "nn*", "nothing"},
        {"int", "5", "nnn/", "a=4"},
        {"int", "2147483647", "n*", "a=-2147483648"},
        {"unsigned_short", "0", "n/", "a=65535"},
        {"bool", "0", "n/", "a=1"},
        {"char", "a", "n/*", "a=c"},
        {"float", "1", "n*", "a=1.1"},
        {"long_double", "1", "n/", "a=0.9"},
        {"string", "x", "n*", "nothing"},
        {"int", "5", "n0*", "nothing"},
    };
    for (const auto& [type, value, keys, expected] : cases) {
        // The first source of the station lacks the attribute, so the selection has to be found in
        // the second one, and the first must stay silent.
        Console console(source("number='0'", "empty") + source());
        console.sourceEvent().addAttribute(type, "a", value);
        console.pressAndQuit(keys);
        EXPECT_EQ(console.emitted(), expected) << type << ' ' << keys;
        EXPECT_EQ(console.emitted("empty"), "nothing");
    }
}

TEST(ConsoleModule, PromptsAddChangeAndDeleteAttributes)
{
    Console console;
    const auto emittedAfter = [&](const std::string& keys, const std::string& prompt, const std::string& typed) {
        // Forgets earlier events, so that "nothing" means that this answer changed nothing.
        console.rig.events().clear();
        console.answer(keys, prompt, typed);
        // One more cycle after the typing gives the changed source the chance to emit before the
        // probe is read.
        console.rig.cycle();
        return console.emitted();
    };
    const std::string add = "\nadd new attribute to station [0]\nenter type  >";
    // Blank lines and leading spaces are skipped until a word comes, so the three answers may be
    // spread over several lines.
    EXPECT_EQ(emittedAfter("a", add, "string\r\r s\rone\r"), "s=one");
    EXPECT_THAT(console.screen.text(), EndsWith(add + "enter name  >enter value >"));
    // One line may answer the three prompts at once. The word left over must not leak into the
    // next prompt.
    EXPECT_EQ(emittedAfter("a", add, "int z 3 surplus\r"), "s=one z=3");
    // Refused are an unknown type, a name already in use, a value that is no int, and an end of
    // input (byte 4) in place of the name.
    for (const char* refused : {"none b 1\r", "int z 4\r", "int b x\r", "int\r\x04"})
        EXPECT_EQ(emittedAfter("a", add, refused), "nothing") << refused;

    EXPECT_EQ(emittedAfter("nv", "\nchange attribute: 's' of station [0]\nenter value >", "two\r"), "s=two z=3");
    // The selection moves on from 's' to 'z'. The int is asked for too, but the answer is not
    // taken: the deletion below still shows z=3.
    EXPECT_EQ(emittedAfter("nv", "'z' of station [0]\nenter value >", "4\r"), "nothing");
    EXPECT_EQ(emittedAfter("l", "\ndelete attribute in sources of station [0]\nenter name >", "s\r"), "z=3");
}

TEST(ConsoleModule, KeysSkipAttributesThatTheyCannotUse)
{
    Console console;
    // Position and orientation have one component each and the button is a char, so up, 'e' and
    // space each meet an attribute of the wrong size or type. The three misses share one message
    // in the log.
    console.sourceEvent() = poseEvent({1}, {1});
    console.sourceEvent().setAttribute("button", 'x');
    console.pressAndQuit(up + "e ");
    EXPECT_EQ(console.emitted(), "nothing");
    EXPECT_EQ(console.rig.log.count("ConsoleSource skips"), 1);
}

TEST(ConsoleModule, RedrawsOnEveryIntervalthCycleIfSomethingIsNew)
{
    // The attribute and the interval it results in: 10 without one, and 1 for a negative number.
    const std::pair<std::string, int> intervals[] = {{"", 10}, {"interval='3'", 3}, {"interval='-1'", 1}};
    for (const auto& [attribute, interval] : intervals) {
        // The outer sink is inactive, so its comment must not show, while the event still passes
        // through both sinks to the probe. The "%s" shows that a comment is printed as it is and
        // not used as a format.
        Console console("<Probe name='after'><ConsoleSink comment='hidden' active='off'><ConsoleSink comment='C %s'>"
                        "<Feed/></ConsoleSink></ConsoleSink></Probe>" +
                            source(),
                        "<ConsoleConfig headerline='H' " + attribute + "/>");
        Event event;
        event.time = 1.5;
        // The control sequence introducer in its three spellings, and a letter that ends in the same byte.
        event.setAttribute("s", std::string("\033[2J \u009BH \x9BH \u00DB"));
        console.rig.send(event);
        // With interval 3, cycles 1 and 2 leave the screen empty and cycle 3 draws. Cycles 4 to 9
        // must add nothing, since no new event has come.
        for (int cycle = 1; cycle <= 3 * interval; ++cycle) {
            console.rig.cycle();
            // Fatal, because the report of a failure lands on this screen, and each further one would quote it.
            ASSERT_EQ(console.screen.text(),
                      cycle < interval ? ""
                                       : "H\n\nStation: 0 PosSpeed: 0.100000 RotSpeed: 0.100000\n"
                                         "\nC %s :\n  timestamp: 1.500000\n  s (string): ?[2J ?H ?H \u00DB\n");
        }
        EXPECT_EQ(console.rig.events("after").size(), 1u);
    }
}

TEST(ConsoleModule, LeavesTheTerminalAloneUnlessItIsConfiguredToUseIt)
{
    for (const char* configuration : {"", "<ConsoleConfig curses='off' interval='1'/>"}) {
        Console console("<ConsoleSink><TestSource/></ConsoleSink>", configuration);
        console.pty.send("q");
        for (int cycle = 0; cycle < 20; ++cycle)
            EXPECT_EQ(console.rig.cycle(), 0);
        // The key must still wait in the terminal: reading it back shows that the console did not
        // consume it. The duplicate leaves standard input itself open.
        EXPECT_EQ(Channel(FileDescriptor(dup(STDIN_FILENO))).receive(1), "q");
        EXPECT_EQ(console.screen.text(), "");
    }
}

TEST(ConsoleModule, ASourceNeedsAStation)
{
    // Only the source with number 9 is built. The other two are left out, each with its own
    // message.
    Rig rig("", "<Probe><ConsoleSource/><ConsoleSource number='10'/><ConsoleSource number='9'/></Probe>");
    EXPECT_EQ(rig.probe().countChildren(), 1u);
    EXPECT_THAT(rig.log.text(), HasSubstr("qv:ConsoleSource station number not a number.\n"));
    EXPECT_THAT(rig.log.text(), HasSubstr("qv:ConsoleSource station number not in [0,9]: 10\n"));
}

} // namespace
} // namespace qv::test
