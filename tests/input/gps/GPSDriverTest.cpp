/*
 * Tests how the GPS driver treats its serial lines and the process it lives in. Some tests use
 * GPSDriver directly with listeners or prepared settings, others run it inside the module through
 * a GPSRig, and one starts a whole program. They check terminal settings, failures to open, use of
 * the process-wide ACE reactor, a vanished line, descriptors beyond FD_SETSIZE, foreign signal
 * handlers and the controlling terminal. Where the module runs in its own thread, the tests wait
 * for the driver or for output before they act.
 */
#include "input/gps/GPSDriver.h"
#include "GPSRig.h"
#include "input/ModemLines.h"
#include "support/Events.h"
#include "support/Files.h"
#include "support/Loopback.h"
#include "support/Program.h"

#include <ace/Reactor.h>
#include <ace/Sig_Handler.h>
#include <ace/Signal.h>
#include <fcntl.h>
#include <sys/resource.h>

namespace qv::test {
namespace {

constexpr tcflag_t inputProcessing = IXON | IXOFF | ICRNL | INLCR | IGNCR | ISTRIP | PARMRK | BRKINT;
constexpr tcflag_t lineDiscipline = ICANON | ECHO | ISIG | IEXTEN;

// Gives the line the opposite of what the driver needs, namely translated and line-edited input,
// hardware flow control, two stop bits and attention to modem lines. Settings that the driver
// forgets to change then show up in the test.
void spoilSettings(const Pty& line)
{
    termios settings = line.settings();
    settings.c_iflag = inputProcessing;
    settings.c_oflag = OPOST | ONLCR;
    settings.c_lflag = lineDiscipline;
    settings.c_cflag = (settings.c_cflag | CRTSCTS | CSTOPB) & ~CLOCAL;
    ASSERT_EQ(tcsetattr(line.fd(), TCSANOW, &settings), 0);
}

TEST(GPSDriver, LeavesBothLinesRawWithoutFlowControlAndRaisesRts)
{
    // Without the attribute the speed is 9600, and it applies to the receiver and the correction
    // device alike.
    const std::pair<const char*, speed_t> cases[] = {{"", B9600}, {" baudrate='4800'", B4800}};
    for (const auto& [baudrate, speed] : cases) {
        GPSRig rig;
        Pty rtcm;
        spoilSettings(rig.receiver);
        spoilSettings(rtcm);
        takeRtsChanges();
        rig.launch(baudrate + attribute("rtcmdev", rtcm.path()));
        ASSERT_TRUE(rig.waitForDriver());

        for (const termios& settings : {rig.receiver.settings(), rtcm.settings()}) {
            EXPECT_EQ(cfgetospeed(&settings), speed);
            EXPECT_EQ(settings.c_iflag & inputProcessing, 0u);
            EXPECT_EQ(settings.c_oflag & OPOST, 0u);
            EXPECT_EQ(settings.c_lflag & lineDiscipline, 0u);
            // Of the three flags only CLOCAL may be left, so that the modem lines are ignored.
            EXPECT_EQ(settings.c_cflag & (CRTSCTS | CSTOPB | CLOCAL), tcflag_t{CLOCAL});
        }
        // The whole record must match: two raises, each after any number of drops, and no drop at
        // the end. For example -+-+ fits and ++- does not.
        EXPECT_THAT(takeRtsChanges(), testing::MatchesRegex("(-*[+]){2}"));
    }
}

TEST(GPSDriver, FailsIfEitherLineDoes)
{
    const Pty good;
    const std::string missing = scratchPath("missing");
    const std::string plainFile = writeFile("plain", "");
    // The cases are a missing receiver, a missing correction device, a file that is no terminal,
    // an unsupported speed on a good line, and no device at all. The message for the correction
    // device ends in a full stop, the one for the receiver does not.
    const std::pair<std::string, std::string> cases[] = {
        {attribute("dev", missing) + attribute("rtcmdev", good.path()), missing + "\n"},
        {attribute("dev", good.path()) + attribute("rtcmdev", missing), missing + ".\n"},
        {attribute("dev", plainFile), plainFile + "\n"},
        {attribute("dev", good.path()) + " baudrate='12345'", good.path() + "\n"},
        {"", "\n"},
    };
    for (const auto& [attributes, named] : cases) {
        Rig rig("<GPSConfig" + attributes + "/>", "<GPSSource/>");
        rig.start();
        // Closing after the failed start must neither fail nor log anything, as the failure has to
        // stay at the end of the log.
        rig.module("GPSConfig").close();
        EXPECT_THAT(rig.log.text(), testing::EndsWith("qv:GPSDriver could not open serial port " + named +
                                                      "qv:GPSModule could not start GPSDriver !\n"));
    }
}

TEST(GPSDriver, ServesAHostsListenersOnTheProcessWideReactor)
{
    struct Recorder : GPSListener {
        void newData(const GPResult* result, const char* line, void* userData) override
        {
            *static_cast<std::string*>(userData) += std::to_string(result->type) + line;
        }
    } kept, removed;
    std::string seen, unseen;
    Pty receiver;
    // Declared after the listeners and strings it is given pointers to, and therefore destroyed
    // before them.
    GPSDriver driver;
    driver.addListener(&kept, &unseen);
    // Adding the same listener again replaces its user data, so the first string stays empty and
    // each line is recorded once.
    driver.addListener(&kept, &seen);
    driver.addListener(&removed, &unseen);
    driver.removeListener(&removed);
    ASSERT_EQ(driver.open(receiver.path(), 9600, "", 0, -1, ""), 0);

    receiver.send("$invalid\n" + withFix);
    ASSERT_TRUE(waitUntil([&] {
        // A zero time makes the reactor poll. The driver was given no reactor of its own, so its
        // input is handled in this thread during these calls.
        ACE_Time_Value noWait;
        ACE_Reactor::instance()->handle_events(noWait);
        return driver.hasFix();
    }));
    EXPECT_EQ(driver.getHdop(), 0.9);
    // Each entry is the result's type and its line: 4 for the invalid line and 0 for the fix. The
    // final newline is added here because lines are passed on without it.
    EXPECT_EQ(seen + '\n', "4$invalid0" + withFix);
    EXPECT_EQ(unseen, "");
}

TEST(GPSDriver, ConnectsToTheServerAddressFoundWithTheSettings)
{
    // The settings look the name up when the configuration is read; opening does not look it up again.
    const Pty receiver;
    TcpListener server;
    GPSSettings settings(receiver.path(), 9600, "localhost", reservePort(), GPSSettings::noMirror, "");
    ASSERT_TRUE(settings.dgpsAddress);
    // The port given to the constructor has no server, so only a driver that uses the stored
    // address arrives here.
    settings.dgpsAddress->port = server.port();
    GPSDriver driver;
    ASSERT_EQ(driver.open(settings), 0);
    EXPECT_TRUE(server.accept().isOpen());
}

TEST(GPSDriver, IdlesAfterTheCableIsPulled)
{
    GPSRig rig;
    rig.launch();
    ASSERT_TRUE(rig.waitForDriver());
    const std::string logged = rig.log.text();
    const std::clock_t before = std::clock();
    // Closing this end hangs up the line, which then stays readable with nothing to read. A driver
    // that kept watching it would spin, so the processor time of all threads must stay below 0.1 s
    // during the 0.5 s pause.
    rig.receiver.close();
    std::this_thread::sleep_for(500ms);
    EXPECT_LT(std::clock() - before, CLOCKS_PER_SEC / 10) << "processor time";
    rig.close();
    EXPECT_EQ(rig.log.text(), logged);
}

TEST(GPSDriver, WorksWithHighDescriptorsAndKeepsTheLimitOnThem)
{
    constexpr rlim_t limit = 2 * FD_SETSIZE;
    rlimit limits{};
    getrlimit(RLIMIT_NOFILE, &limits);
    limits.rlim_cur = limit;
    if (setrlimit(RLIMIT_NOFILE, &limits) != 0)
        GTEST_SKIP() << "too few descriptors are allowed";
    std::vector<FileDescriptor> taken;
    // New descriptors take the lowest free number. After FD_SETSIZE of them, those opened next lie
    // beyond what an fd_set for select() can hold.
    while (taken.size() < FD_SETSIZE)
        taken.emplace_back(open("/dev/null", O_RDONLY));

    GPSRig rig;
    TcpListener server;
    const std::uint16_t mirrorPort = reservePort();
    rig.launch(" DGPSserver='127.0.0.1'" + attribute("DGPSport", std::to_string(server.port())) +
               attribute("DGPSmirror", std::to_string(mirrorPort)));
    const OutputCapture output;
    // The client is gone at the end of this statement, yet its two bytes must still be reported.
    connectTo(mirrorPort).send("hi");
    EXPECT_TRUE(waitUntil([&] { return output.contains("received 2 bytes"); }));
    rig.receiver.send(withFix);
    EXPECT_EQ(valueOf<short>(rig.nextEvent(), "numsats"), 8);

    getrlimit(RLIMIT_NOFILE, &limits);
    EXPECT_EQ(limits.rlim_cur, limit);
}

TEST(GPSDriver, OutlivesAHostsSignalsAndLeavesTheirHandlerInPlace)
{
    struct Counter : ACE_Event_Handler {
        int handle_signal(int, siginfo_t*, ucontext_t*) override
        {
            ++count;
            return 0;
        }
        // Atomic because the handler runs in the module's thread while this one waits for the
        // count.
        std::atomic<int> count{0};
    } counter;
    ACE_Sig_Handler hostSignals;
    hostSignals.register_handler(SIGUSR1, &counter);

    GPSRig rig;
    rig.launch();
    ASSERT_TRUE(rig.waitForDriver());
    // Blocked here, the signal can only go to the module's thread.
    ACE_Sig_Set blocked;
    blocked.sig_add(SIGUSR1);
    // Must come after the launch, since a new thread inherits the signal mask of its creator and
    // the module's thread has to remain open to the signal.
    pthread_sigmask(SIG_BLOCK, blocked, nullptr);
    for (int i = 1; i <= 5; ++i) {
        kill(getpid(), SIGUSR1);
        ASSERT_TRUE(waitUntil([&] { return counter.count == i; }));
        // A fix after each signal shows that the interrupted thread is still reading.
        rig.receiver.send(withFix);
        rig.nextEvent();
    }
    pthread_sigmask(SIG_UNBLOCK, blocked, nullptr);

    rig.close();
    // Unblocked again, the signal is handled in this thread before raise() returns. The sixth
    // count shows that close() left the handler registered.
    raise(SIGUSR1);
    EXPECT_EQ(counter.count, 6);
}

TEST(GPSDriver, LineDoesNotBecomeTheControllingTerminal)
{
    Pty receiver;
    const std::string configuration = writeConfiguration(
        "<TimeConfig sleep='10'/><GPSConfig debug='on'" + attribute("dev", receiver.path()) + "/>", "<GPSSource/>");
    // Something that is no terminal leaves the program in a session of its own without one, like a daemon.
    Program program({configuration}, "/dev/null");
    // Wait until the line has been opened, or the check below would prove nothing.
    ASSERT_TRUE(program.waitForErrors("qv:GPSModule started GPSDriver !\n"));
    ASSERT_EQ(getsid(program.pid()), program.pid()) << "only the leader of a session could acquire a terminal";
    // Asks from the other end of the line which session the terminal controls; -1 means none.
    EXPECT_EQ(tcgetsid(receiver.fd()), -1);
}

} // namespace
} // namespace qv::test
