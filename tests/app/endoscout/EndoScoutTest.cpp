/*
 * Tests the path from a text record on a TCP connection to an event at a probe. The client asks
 * with a carriage return, waits for the whole record, decodes it and passes the pose to its
 * source. Some tests use the simulator as the server; others hold the server's end of the
 * connection themselves, to choose when and in what pieces the bytes arrive. The rest cover lost
 * connections and source numbers that are refused.
 */
#include "app/ScannerTests.h"
#include "endoscout/EndoScoutDecoder.h"
#include "simulators/EndoScoutSimulator.h"
#include "support/Program.h"
#include "support/Rig.h"
#include "tool/Format.h"

namespace qv::test {
namespace {

using namespace std::string_view_literals;
using testing::HasSubstr;

const std::string probedSensor = "<Probe><EndoScoutSource number='1'/></Probe>";

std::string configurationFor(std::uint16_t port)
{
    return "<EndoScoutConfig" + serverAttributes(port) + "/>";
}

TEST(EndoScoutDecoder, TakesOnlyDataRecordsWithAllNineValues)
{
    // Nine values means the number after DATA and eight more; the second record shows that the
    // closing 0000 may be absent. The literal with the zero byte needs the sv suffix, or it would
    // end at that byte and merely test a short record.
    const std::pair<std::string_view, bool> cases[] = {
        {"DATA1 1 2 3 4 5 6 7 8 0000", true},   {"DATA 09 1e0 2 3 4 5 6 7 -8", true},
        {"DATA1 1 2 3 4 5 6 7", false},         {"DATA1 1 2 x 4 5 6 7 8 0000", false},
        {"DATB1 1 2 3 4 5 6 7 8 0000", false},  {" DATA1 1 2 3 4 5 6 7 8 0000", false},
        {"#DATA1 1 2 3 4 5 6 7 8 0000", false}, {"DATA1 1 2 3\0 4 5 6 7 8 0000"sv, false},
    };
    for (const auto& [record, valid] : cases)
        EXPECT_EQ(EndoScoutDecoder().decode(record).has_value(), valid) << record;
}

TEST(EndoScout, RecordsArriveAsPoses)
{
    const EndoScoutSimulator device;
    Rig rig(device.configuration(), "<Probe>" + device.source() + "</Probe>");
    rig.start();
    const Event first = rig.nextEvent();
    const Event later = rig.nextEvent();
    EXPECT_GT(later.time, first.time);
    EXPECT_GT(later.getPosition()[0], first.getPosition()[0]);
    // Only x moves between records; y and z stay fixed.
    EXPECT_THAT(later.getPosition(), testing::ElementsAre(testing::_, -2.5f, 30));
    EXPECT_THAT(later.getOrientation(), isNear({0.1f, 0.7f, -0.5f, 0.5f}));
}

TEST(EndoScout, AsksOnceForEachRecordHoweverSlowlyItComesAndGivesItToSensorOne)
{
    TcpListener listener;
    Rig rig(configurationFor(listener.port()), probedSensor + "<Probe name='3'><EndoScoutSource number='3'/></Probe>");
    Channel server = listener.accept();
    rig.start();

    ASSERT_EQ(server.receiveSome(), "\r");
    // A record that holds no data gives no event, but it does answer the request, so the next one
    // follows.
    server.send(EndoScoutSimulator::shortRecord("#"));
    ASSERT_EQ(server.receiveSome(), "\r");
    // The record names sensor 3, yet its pose goes to the source with number 1.
    const std::string record = EndoScoutSimulator::longRecord("DATA3 1 2 3 0 0 0 1 0 0000");
    server.send(record.substr(0, 20));
    // With only 20 characters there, the client must neither spin nor ask again, since a second
    // request would bring a second record.
    EXPECT_TRUE(staysIdle());
    EXPECT_EQ(server.receiveSome(200ms), "");
    server.send(record.substr(20));
    EXPECT_THAT(rig.nextEvent().getPosition(), isNear({1, 2, 3}));
    EXPECT_TRUE(rig.events("3").empty());

    rig.module("EndoScoutConfig").close();
    EXPECT_TRUE(server.waitForEnd());
    // This is the one request that followed the completed record; a client that had asked
    // repeatedly would have left more than one.
    EXPECT_EQ(server.receiveSome(), "\r");
    EXPECT_TRUE(rig.log.contains("qv:Stopping thread\n"));
}

TEST(EndoScout, FindsAServerThatComesLateOrReturnsAndStartsOverWithShortRecords)
{
    // Nothing listens on this port until the simulator starts, so the first attempt to connect is
    // refused.
    const std::uint16_t port = reservePort();
    Rig rig(configurationFor(port), probedSensor);
    EXPECT_TRUE(rig.log.contains(formatText("qv:Error %d connection failed for socket nr.: ", ECONNREFUSED)));
    rig.start();
    EXPECT_TRUE(staysIdle());

    for (int visit = 1; visit <= 2; ++visit) {
        {
            // The device lives only in this block. Its end closes the connection, and the next
            // visit has to connect anew.
            const EndoScoutSimulator device(port);
            rig.nextEvent();
        }
        ASSERT_TRUE(rig.cycleUntil([&] { return rig.log.count("closed the connection") == visit; }));
        // One more cycle while no server is there.
        rig.cycle();
    }
    EXPECT_TRUE(rig.log.contains(formatText("Error %d sending data!\n", EBADF)));
    // One for each connection.
    EXPECT_EQ(rig.log.count(" - sending GO command\n"), 2);
}

TEST(EndoScout, ReceiveErrorEndsTheProgram)
{
    TcpListener listener;
    Program program({writeConfiguration("<TimeConfig sleep='10'/>" + configurationFor(listener.port()),
                                        "<EndoScoutSource number='1'/>")});
    Channel server = listener.accept();
    // Waiting for the first request makes sure that the client is already using the connection
    // when it is reset.
    ASSERT_EQ(server.receive(1), "\r");
    resetConnection(server);
    // 255 is what remains of an exit code of -1.
    EXPECT_EQ(program.wait(), 255);
    EXPECT_THAT(program.errors(), HasSubstr(formatText("qv:Error %d receiving data !\n", ECONNRESET)));
}

TEST(EndoScout, RefusesMissingAndRepeatedNumbers)
{
    const OutputCapture output;
    // 0x10 is read as hexadecimal and so repeats 16.
    Rig rig("", "<Probe><EndoScoutSource number='0x10'/><EndoScoutSource number='16'/><EndoScoutSource/></Probe>");
    EXPECT_EQ(rig.probe().countChildren(), 1u);
    // The message comes before the check for duplicates, hence twice for one source that is kept.
    EXPECT_EQ(output.count(" adding source number 16\n"), 2);
    EXPECT_TRUE(rig.log.contains("qv:Source with number 16 exists allready\n"));
    EXPECT_TRUE(rig.log.contains("qv:Error in converting EndoScoutSource number !\n"));
}

} // namespace
} // namespace qv::test
