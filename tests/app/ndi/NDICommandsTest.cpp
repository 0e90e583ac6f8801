/*
 * Drives the command layer against a simulated device on a serial line. A command is sent, its
 * reply is read and its CRC checked, and then it is either returned, retried or turned into an
 * exception. The tests queue replies with answerNext, which replace the device's own answers to
 * the next matching commands, and count what was sent. A large part concerns keeping requests and
 * replies in step after a timeout or a garbled line.
 */
#include "ndi/NDICommands.h"

#include "Thrown.h"
#include "simulators/NDISimulator.h"
#include "support/Allocations.h"
#include "support/Capture.h"

#include <gmock/gmock.h>

namespace qv::test {
namespace {

using namespace testing;

const std::string scope = "NDICommands: ";
const std::string crcError = "CRC error while communicating with the Aurora/Polaris.";

class NDICommandsTest : public Test {
protected:
    // Without the check a damaged reply would be taken as valid, and the CRC cases below would not
    // fail.
    NDICommandsTest() { commands.setCheckCRC(true); }

    void track()
    {
        // clear() keeps the capacity, which TrackingAllocatesNothing depends on.
        records.clear();
        commands.trackNodes(records, status);
    }

    // Must come before commands, which opens this device's line when it is constructed.
    NDISimulator device;
    NDICommands commands{device.line().path(), 9600, 8, 'N', 1, false};
    std::vector<TransformData> records;
    NDICommands::Status status{};
};

TEST_F(NDICommandsTest, OnlyTransientErrorsAreRetriedFiveTimes)
{
    // A transient error is sent 6 times, the first attempt and five retries; others are sent once.
    // A CRC error found on this side has no scope in its text, while the same error reported by
    // the device as ERROR04 has.
    const struct {
        std::string answer;
        int sent;
        std::string error;
    } cases[] = {
        {"OKAYA897\r", 6, crcError},
        {std::string(6000, 'x') + '\r', 6, crcError},
        {device.framed("ERROR04"), 6, scope + crcError},
        {device.framed("ERRORF1"), 6, scope + "Too much magnetic/IR interference in the vicinity."},
        {device.framed("ERROR08"), 1, scope + "Invalid port specified."},
        {device.framed("ERROR0D"), 1, scope + "No tool plugged into the specified port."},
        {device.framed("ERROR24"), 1, scope + "Attempt to select invalid Aurora/Polaris volume."},
        {device.framed("ERROR42"), 1, scope + "Received error code '42' from the Aurora/Polaris."},
        {device.framed("OK%1"), 1,
         scope + "Unexpected reply received from the Aurora/Polaris: command = 'PDIS', params = '0A', reply = 'OK%1'."},
    };
    const OutputCapture errors(STDERR_FILENO);
    for (const auto& [answer, sent, error] : cases) {
        const int before = device.count("PDIS 0A\r");
        // Exactly as many answers as attempts: with fewer, a retry would succeed; with more, the
        // rest would spoil the next case.
        for (int i = 0; i < sent; ++i)
            device.answerNext("PDIS", answer);
        EXPECT_EQ(thrownBy([&] { commands.voidToolTracking("0A"); }), error);
        EXPECT_EQ(device.count("PDIS 0A\r") - before, sent) << error;
    }
    EXPECT_EQ(errors.count("Aurora/Polaris error: 0D\n"), 1);

    // One bad answer is hidden by the retry.
    device.answerNext("VER 4", "garbage\r");
    EXPECT_EQ(commands.getFirmwareVersion(), "Firmware 0\rSimulated\rFirmware 4\rSimulated\r");
    // Tracking requests are not retried, so a single bad answer is enough to throw.
    device.answerNext("TX", "garbage\r");
    EXPECT_EQ(thrownBy([&] { track(); }), crcError);
}

TEST_F(NDICommandsTest, SystemStatusBitsRankFromTheLowest)
{
    const OutputCapture errors(STDERR_FILENO);
    commands.enterTrackingMode();
    // Bits 2 to 5 do not change the status. Where several bits count, the lowest wins: 0xC0 has
    // 0x40 and 0x80 and means added, and 0xC2 also has 0x02 and means interference.
    const std::pair<unsigned, NDICommands::Status> cases[] = {{0x3C, NDICommands::NORMAL_EXECUTION},
                                                              {0x80, NDICommands::TOOL_REMOVED},
                                                              {0xC0, NDICommands::TOOL_ADDED},
                                                              {0xC2, NDICommands::INTERFERENCE}};
    for (const auto& [bits, expected] : cases) {
        device.setSystemStatus(bits);
        track();
        EXPECT_EQ(status, expected) << bits;
    }
    // Bit 0 outranks the others and throws instead of setting a status.
    device.setSystemStatus(0xC3);
    EXPECT_EQ(thrownBy([&] { track(); }), scope + "Internal Aurora/Polaris synchronization error. Reset required.");
    EXPECT_EQ(errors.text(), "Too much magnetic/IR interference: 00C2\nSynchronization error: 00C3\n");
}

TEST_F(NDICommandsTest, LateReplyIsNotTakenForTheNextAnswer)
{
    // The reply comes after the client has given up. It must be dropped when it arrives, or the
    // tool identifier would be read from it and each later answer would be one behind.
    device.answerNext("TX", device.framed("000000"), 2500ms);
    EXPECT_EQ(thrownBy([&] { track(); }), "Command timed out.");
    EXPECT_EQ(commands.getToolID("0A"), "PROBE");
    EXPECT_EQ(commands.getWirelessPortHandle(), "0B");
}

TEST_F(NDICommandsTest, ReplyThatNoiseSplitsInTwoDoesNotShiftTheAnswers)
{
    // The second half comes after the second request, whose own reply is then still owed.
    device.answerNext("TX", "010A+07071+00000+07071+00000\r");
    device.answerNext("TX", "001234+005678\r");
    // The owed tracking reply arrives just before the port handle. Exactly one line has to be
    // skipped here.
    device.answerNext("PHRQ", device.framed("000000") + device.framed("0C"));
    EXPECT_EQ(thrownBy([&] { track(); }), crcError);
    EXPECT_EQ(thrownBy([&] { track(); }), crcError);
    EXPECT_EQ(commands.getWirelessPortHandle(), "0C");
    // Shows that the debt is settled: skipping another line would lose this answer.
    EXPECT_EQ(commands.getToolID("0A"), "PROBE");
}

TEST_F(NDICommandsTest, TrackingAllocatesNothing)
{
    commands.initializePort("0A");
    commands.enablePort("0A", true);
    commands.enterTrackingMode();
    // The first call may still grow the buffers; only the second is measured.
    track();
    EXPECT_EQ(allocationsDuring([&] { track(); }), 0u);
    // Guards against a call that allocates nothing because it read nothing.
    EXPECT_TRUE(records.at(0).transformValid);
}

TEST(NDICommands, MapsCommParameters)
{
    EXPECT_EQ(NDICommands::mapCommParams(9600, 8, 'N', 1, false), "00000");
    // One digit for each parameter in order: 115200 gives 5, 7 bits 1, even parity 2, two stop
    // bits 1 and true 1. The letter may be lower case.
    EXPECT_EQ(NDICommands::mapCommParams(115200, 7, 'e', 2, true), "51211");
    const auto error = [](long rate, int dataBits, char parity, int stopBits) {
        return thrownBy([&] { NDICommands::mapCommParams(rate, dataBits, parity, stopBits, false); });
    };
    // Both the rate and the data bits are wrong; the rate is checked first.
    EXPECT_EQ(error(4800, 6, 'N', 1), scope + "Invalid baud rate '4800'.");
    EXPECT_EQ(error(9600, 6, 'N', 1), scope + "Invalid data bits '6'.");
    EXPECT_EQ(error(9600, 8, 'x', 1), scope + "Invalid parity 'x'.");
    EXPECT_EQ(error(9600, 8, 'O', 3), scope + "Invalid stop bits '3'.");
}

} // namespace
} // namespace qv::test
