/*
 * Runs the real program on a pseudo-terminal and checks what it writes there and how it leaves the
 * terminal's settings. The fixture first sets up a terminal as a shell would and keeps these
 * settings for comparison. Tests start a program, wait until it has taken the terminal or drawn a
 * frame, and then send keys or signals. Further cases run it in the background or with standard
 * descriptors redirected or closed, where it has to leave the terminal or the recording alone.
 */
#include "support/Files.h"
#include "support/Loopback.h"
#include "support/Program.h"
#include "support/Pty.h"
#include "support/Rig.h"

#include <gmock/gmock.h>
#include <sys/ioctl.h>

#include <csignal>

namespace qv::test {
namespace {

using testing::HasSubstr;
using testing::Not;

/// A pseudo-terminal as a shell leaves it to a program.
class Terminal : public testing::Test {
protected:
    Terminal()
    {
        // Set explicitly, so that the comparison does not depend on the defaults of a new
        // pseudo-terminal.
        cooked.c_lflag |= ICANON | ECHO | ISIG;
        cooked.c_iflag |= ICRNL | IXON;
        cooked.c_oflag |= OPOST | ONLCR;
        tcsetattr(pty.fd(), TCSANOW, &cooked);
        resize(24, 80);
    }

    void resize(unsigned short rows, unsigned short columns) const
    {
        const winsize window{rows, columns, 0, 0};
        ioctl(pty.fd(), TIOCSWINSZ, &window);
    }

    // Taken means that line editing and echo are both off; one of them alone is not enough.
    bool isTaken() const { return (pty.settings().c_lflag & (ICANON | ECHO)) == 0; }

    bool isRestored() const
    {
        // Output flags are not part of the comparison.
        const termios now = pty.settings();
        return now.c_lflag == cooked.c_lflag && now.c_iflag == cooked.c_iflag &&
               std::ranges::equal(now.c_cc, cooked.c_cc);
    }

    /// What the next redraw writes after it has put the cursor home.
    std::string nextFrame()
    {
        // Reads in two steps: the rest of a frame already under way is thrown away, so the result
        // is one whole frame.
        pty.receiveUntil("\033[H");
        return pty.receiveUntil("\033[J");
    }

    bool waitForFrameWith(std::string_view part)
    {
        // Each try consumes a frame, so a later nextFrame() returns one drawn after the match.
        return waitUntil([&] { return occurrences(nextFrame(), part) > 0; });
    }

    // The long sleep slows the cycles down, so few frames come between the steps of a test.
    static std::string quietConsole(const std::string& graph = "<ConsoleSink><ConsoleSource number='0'/></ConsoleSink>")
    {
        return writeConfiguration("<ConsoleConfig interval='1' headerline='0123456789AB'/><TimeConfig sleep='5'/>",
                                  graph);
    }

    const std::string demo = QV_SOURCE_DIR "/examples/console.xml";
    Pty pty;
    termios cooked = pty.settings();
};

TEST_F(Terminal, TheDemoMovesFollowsKeysAndQuitsWithStatusZero)
{
    Program program({demo}, pty.path());
    const std::string first = nextFrame();
    EXPECT_THAT(first, HasSubstr("Station: 0 PosSpeed: 0.100000 RotSpeed: 0.100000\033[K\r\n"));
    EXPECT_NE(nextFrame(), first);
    EXPECT_TRUE(isTaken());

    pty.send("\033[A\033[Ae ");
    // The text spans two lines and so proves that both belong to one frame. 0.049979 is sin(0.05),
    // from a single turn by 0.1.
    EXPECT_TRUE(waitForFrameWith("button (unsigned_short): 1\033[K\r\n  orientation (vector<float>): [4:0.049979;"));
    EXPECT_THAT(nextFrame(), HasSubstr("position (vector<float>): [3:0.200000;0.000000;0.000000]"));

    pty.send("q");
    // Keeps reading while it waits, because a program whose output nobody takes could block before
    // it exits.
    EXPECT_TRUE(waitUntil([&] { return pty.receiveSome(0s).empty() && !program.isRunning(); }));
    EXPECT_EQ(program.wait(), 0);
    EXPECT_TRUE(isRestored());
    EXPECT_THAT(program.errors(), testing::EndsWith("LogConfig\n")) << "the log would spoil the screen";
}

TEST_F(Terminal, APromptEchoesAndIsErased)
{
    Program program({quietConsole()}, pty.path());
    ASSERT_TRUE(waitUntil([&] { return isTaken(); }));
    pty.send("a");
    ASSERT_THAT(pty.receiveUntil("enter type  >"), HasSubstr("Starting mainloop !\r\n\033[H"));
    pty.send("int n 7\r");
    // The terminal shows the typed line, the program then repeats the name and value it took from
    // it. Four lines are erased: the heading and the three prompts.
    EXPECT_EQ(pty.receiveUntil("\033[J"), "int n 7\r\nenter name  >n\r\nenter value >7\r\n\r\033[4A\033[J");
    EXPECT_THAT(nextFrame(), HasSubstr("n (int): 7"));
    EXPECT_TRUE(isTaken());
}

TEST_F(Terminal, AFrameFitsTheWindowAndKeepsTheSelection)
{
    // Of 10 rows and 11 columns a frame uses 9 and 10. Long lines are wrapped, as in "0123456789"
    // and "AB", and the text about the selected attribute is kept at the bottom.
    resize(10, 11);
    Program program({quietConsole()}, pty.path());
    ASSERT_TRUE(waitUntil([&] { return isTaken(); }));
    // The button has to exist before 'n' can select it, hence the wait for a frame in between.
    pty.send(" ");
    nextFrame();
    pty.send("n");
    EXPECT_EQ(nextFrame(),
              "0123456789\033[K\r\nAB\033[K\r\n\033[K\r\n\033[K\r\n"
              "change att\033[K\r\nribute: 'b\033[K\r\nutton' of \033[K\r\nstation [0\033[K\r\n]\033[K\r\n\033[J");
}

TEST_F(Terminal, IsRestoredAfterASignal)
{
    for (const int number : {SIGINT, SIGTERM, SIGHUP}) {
        Program program({quietConsole()}, pty.path());
        ASSERT_TRUE(waitUntil([&] { return isTaken(); }));
        // Here the terminal itself turns Ctrl-C into the signal, which works only if the program
        // has left ISIG on.
        if (number == SIGINT)
            pty.send("\x03");
        else
            program.signal(number);
        // A negative status stands for death by that signal, so the program must restore the
        // terminal and still die of it.
        EXPECT_EQ(program.wait(), -number);
        ASSERT_TRUE(isRestored());
    }
}

TEST_F(Terminal, IsRestoredAfterAFatalExit)
{
    // Holds the port for the whole test, so the sink finds it in use and the program ends with
    // status 1.
    const UdpPeer squatter;
    const std::string port = std::to_string(squatter.port());
    Program program({quietConsole("<NetworkSink number='0' mode='unicast' port='" + port + "'/>")}, pty.path());
    EXPECT_EQ(program.wait(), 1);
    EXPECT_TRUE(isRestored());
}

TEST_F(Terminal, IsTakenAgainAfterAShellHasResetIt)
{
    Program program({quietConsole()}, pty.path());
    ASSERT_TRUE(waitUntil([&] { return isTaken(); }));
    // Puts the shell's settings back while the program runs; it has to notice this by itself.
    tcsetattr(pty.fd(), TCSANOW, &cooked);
    EXPECT_TRUE(waitUntil([&] { return isTaken(); }));
}

TEST_F(Terminal, AProgramInTheBackgroundRunsOnAndLeavesItAlone)
{
    // Job control gives the program a process group of its own, which makes it a background job.
    // The trap kills it when the shell gets SIGTERM, so it does not outlive the test.
    const std::string script = "set -m; \"$0\" \"$1\" & trap 'kill -KILL $!' TERM; wait";
    Program shell({"-c", script, QV_PROGRAM, demo}, pty.path(), "/bin/bash");
    pty.send("q\n");
    // Frames that still come after the 'q' show that the key was not acted on.
    for (int frame = 0; frame < 15 && !HasFailure(); ++frame)
        EXPECT_NE(nextFrame(), "");
    EXPECT_TRUE(isRestored());
    shell.signal(SIGTERM);
    shell.wait();
}

TEST_F(Terminal, WithoutOneTheProgramRunsOnInPlainText)
{
    // Standard input closed, at its end at once, and a pipe whose 'q' must not quit the program.
    for (const std::string redirection : {"<&-", "</dev/null", "< <(echo q)"}) {
        Program program({"-c", "exec \"$0\" \"$1\" " + redirection, QV_PROGRAM, demo}, "", "/bin/bash");
        EXPECT_TRUE(waitUntil([&] { return occurrences(program.output(), "Station: 0") > 3; })) << redirection;
        EXPECT_THAT(program.output(), Not(HasSubstr("\033")));
    }
}

TEST_F(Terminal, AClosedOutputDoesNotEndUpInARecording)
{
    const std::string configuration =
        quietConsole("<FileSink file='out.txt'><ConsoleSink><TestSource/></ConsoleSink></FileSink>");
    // A newly opened file gets the lowest free descriptor, so with standard output closed the
    // recording could land on number 1. Screen text written there would then end up in the file.
    Program program({"-c", "exec \"$0\" \"$1\" >&-", QV_PROGRAM, configuration}, "", "/bin/bash");
    const auto recorded = [] { return readFile(scratchPath("out.txt")); };
    ASSERT_TRUE(waitUntil([&] { return occurrences(recorded(), "}\n") > 3; }));
    EXPECT_THAT(recorded(), testing::StartsWith("0 {"));
    EXPECT_THAT(recorded(), Not(HasSubstr("timestamp")));
}

TEST_F(Terminal, ADeviceThatGotAClosedStandardDescriptorIsNotTakenForOne)
{
    // The host opens its line with descriptors 0 and 1 free, so the line takes both places.
    // "ready" must be the first thing to arrive, without a frame before it, and the line's
    // settings must be unchanged.
    Program host({"-c", "exec \"$0\" \"$1\" \"$2\" <&- >&-", QV_DEVICE_HOST, pty.path(),
                  quietConsole("<ConsoleSink><TestSource/></ConsoleSink>")},
                 "", "/bin/bash");
    EXPECT_EQ(pty.receiveUntil("ready"), "ready");
    EXPECT_TRUE(isRestored());
}

} // namespace
} // namespace qv::test
