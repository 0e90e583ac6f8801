/*
 * Tests the reader of scanner data against a server that the test plays itself, against a
 * simulated device, and in a separate process where errors end the program. Packets carry one line
 * each, and every line is marked by its real value, so the tests can tell from the delivered
 * planes which packet landed in which row and channel. The fixture's start() completes the
 * handshake, and deliver() sends a stream, waits until it has been read and runs one cycle.
 * Reading goes on independently of the cycles, which is why the tests wait for printed text before
 * they look at events.
 */
#include "rds/RDSModule.h"

#include "app/ScannerTests.h"
#include "simulators/RDSSimulator.h"
#include "support/Program.h"
#include "support/Rig.h"
#include "tool/Format.h"

#include <numbers>

namespace qv::test {
namespace {

using Sample = RDSSimulator::Sample;
using testing::HasSubstr;

constexpr int side = 256;
constexpr std::uint32_t lineFlag = RDSSimulator::lineFlag;
constexpr std::uint32_t completeFlag = RDSSimulator::completeFlag;
constexpr std::uint32_t eosFlag = 8;
// Seven 32-bit words, 28 bytes, that the module sends once it is connected.
const std::string startPacket = bigEndian<std::uint32_t>({2, 20, 1, 0, 0, 0, 0});

/// Every real part is the mark; the imaginary part is minus the column.
std::string linePacket(int mark, std::uint32_t flags = lineFlag)
{
    return RDSSimulator::packet(flags, RDSSimulator::line([&](int column) { return Sample(mark, -column); }), "note");
}

std::vector<int> firstMarks(const Event& event, int lines)
{
    // The plane is stored row by row, so the first sample of a line is at line * side.
    const std::vector<std::int16_t> real = pixelsOf(event, "real_data");
    std::vector<int> marks;
    for (int line = 0; line < lines; ++line)
        marks.push_back(real.at(line * side));
    return marks;
}

/// The simulator's picture at one frequency, straight from the definition of the transform.
int predictedPixel(int y, int x)
{
    int pixel = 0;
    for (int channel = 0; channel < RDSSimulator::channels; ++channel) {
        // The sum runs over all 65536 samples of a channel for a single pixel, which is why the
        // test compares only a few pixels.
        Sample sum;
        for (int row = 0; row < side; ++row)
            for (int column = 0; column < side; ++column)
                sum += RDSSimulator::sample(channel, row, column) *
                       std::polar(1.0, -2 * std::numbers::pi * (y * row + x * column) / side);
        // Each channel's magnitude is divided by 8 and cut to a whole number before it is added.
        // Adding first and cutting once could give a larger pixel.
        pixel += static_cast<int>(std::abs(sum) / 8);
    }
    return pixel;
}

TEST(RDS, ScanBecomesThePictureThatTheFourierSumPredicts)
{
    const RDSSimulator device;
    const OutputCapture output;
    Rig rig(device.configuration(), "<Probe>" + device.source() + "</Probe>");
    rig.start();
    const std::vector<std::int16_t> picture = pixelsOf(rig.nextEvent(), "image");

    ASSERT_EQ(picture.size(), std::size_t{side * side});
    // The picture's columns are shifted by half a side: frequency x = 10 is in column 138, and x =
    // 170 is in column (170 + 128) % 256 = 42. Rows are not shifted.
    for (const auto& [y, x] : {std::pair(40, 10), {199, 170}, {216, 246}, {10, 40}, {137, 106}, {0, 0}, {255, 127}})
        EXPECT_EQ(picture[y * side + (x + 128) % side], predictedPixel(y, x)) << y << ' ' << x;
    // The brightest pixel is the first of the listed frequencies, y = 40 and x = 10, in its
    // shifted column.
    EXPECT_EQ(std::ranges::max_element(picture) - picture.begin(), 40 * side + 138);
    EXPECT_FALSE(output.contains("checksum"));
}

struct RDSServer : testing::Test {
    void start(const std::string& attributes, const std::string& sources = "<RDSSource number='1'/>")
    {
        rig.load("<RDSConfig" + serverAttributes(listener.port()) + attributes + "/>",
                 "<Probe>" + sources + "</Probe>");
        // Loading the graph makes the connection and sends the request, so both can be checked
        // before the rig starts. Accepting before the load would wait for a client that does not
        // exist yet.
        server = listener.accept();
        ASSERT_EQ(server.receive(startPacket.size()), startPacket);
        rig.start();
    }

    /// The events of the one cycle that runs after the module has read all of the stream.
    std::vector<Event> deliver(const std::string& stream)
    {
        // The count is taken before sending, since the stream may be read at once. The
        // end-of-stream packet goes last, so its text proves that everything ahead of it has been
        // read.
        const int before = output.count("RDS_DATA_SEND_EOS\n");
        server.send(stream + RDSSimulator::packet(eosFlag));
        EXPECT_TRUE(waitUntil([&] { return output.count("RDS_DATA_SEND_EOS\n") > before; }));
        rig.cycle();
        // Leaves the rig's list empty, so a second call returns the events of its own cycle only.
        return std::exchange(rig.events(), {});
    }

    OutputCapture output;
    TcpListener listener;
    Channel server;
    Rig rig;
};

TEST_F(RDSServer, EverySourceGetsEveryChannelAsItWasWhenTheImageWasCompleted)
{
    start("channels='2'", "<RDSSource number='1'/><RDSSource number='2'/>");
    const std::vector<Event> events = deliver(linePacket(1) + linePacket(2) + linePacket(3) +
                                              linePacket(-4, lineFlag | completeFlag) + linePacket(5) + linePacket(6));
    ASSERT_EQ(events.size(), 4u);
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(valueOf<int>(events[i], "channel"), i % 2);
        EXPECT_EQ(firstMarks(events[i], 3), (i % 2 == 0 ? std::vector{1, 3, 0} : std::vector{2, -4, 0}));
        // Row 1, column 255, where the imaginary part is minus the column.
        EXPECT_EQ(pixelsOf(events[i], "imag_data").at(side + 255), -255);
    }
    EXPECT_EQ(events[0].getSize(), 7);
    EXPECT_THAT(events[0].getOrientation(), isNear({0, 0, 0, 1}));
}

TEST_F(RDSServer, CompletionRestartsTheLinesButNotTheChannels)
{
    start("channels='2'");
    // Three lines leave channel 1 next in turn. The 4 therefore goes to channel 1, and to row 0
    // because the completion restarted the rows. Had the channels restarted too, it would have
    // replaced the 1 in channel 0.
    deliver(linePacket(1) + linePacket(2) + linePacket(3, lineFlag | completeFlag));
    const std::vector<Event> events = deliver(linePacket(4, lineFlag | completeFlag));
    EXPECT_EQ(firstMarks(events.at(0), 2), (std::vector{1, 3}));
    EXPECT_EQ(firstMarks(events.at(1), 2), (std::vector{4, 0}));
}

TEST_F(RDSServer, DropsUnknownHeadersShortLinesAndLinesBeyondThePlane)
{
    start("channels='-3'");
    // None of these three may take up a row, or the marks below would be shifted. The unknown
    // header is eight bytes with nothing after it.
    std::string stream = bigEndian<std::uint32_t>({3, 1}) + RDSSimulator::packet(lineFlag) +
                         RDSSimulator::packet(lineFlag, std::string(1020, 'x'), "filler");
    std::vector<int> marks;
    for (int line = 0; line < side + 2; ++line)
        stream += linePacket(marks.emplace_back(line + 1));
    // The lines marked 257 and 258 find no row left. Two lines are dropped, but the log mentions
    // it once.
    marks.resize(side);

    const std::vector<Event> events = deliver(stream + RDSSimulator::packet(completeFlag));
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(firstMarks(events[0], side), marks);
    EXPECT_EQ(rig.log.count("drops lines"), 1);
}

TEST_F(RDSServer, ReportsWrongChecksumsAndFlagsAndUsesThePacket)
{
    start("");
    std::string wrongRaw = linePacket(1);
    // Byte 20 is in the header, ahead of the sizes, so the samples stay intact and the mark 1
    // still arrives.
    ++wrongRaw[20];
    // 31 sets the five lowest flag bits together, so this one packet delivers a line, completes
    // the image and triggers the three texts at the end of the output.
    std::string wrongMessage = linePacket(2, 31);
    ++wrongMessage.back();
    server.send(wrongRaw + wrongMessage);
    EXPECT_EQ(firstMarks(rig.nextEvent(), 2), (std::vector{1, 2}));

    // The image can arrive before the last flag of its packet has been reported, so the exact
    // comparison waits for that text.
    ASSERT_TRUE(waitUntil([&] { return output.contains("NEWPATH\n"); }));
    EXPECT_EQ(output.text(), "Running without scanner connection in testing mode\nready to connect\n"
                             " adding source number 1\n"
                             "Raw Computed != rdsRawReadyPkt checksum.\n message checksum error \n"
                             "Msg Computed != rdsRawReadyPkt checksum.\n message checksum error \n"
                             "RDS_DATA_SPLIT\nRDS_DATA_SEND_EOS\nRDS_DATA_SEND_NEWPATH\n");
    EXPECT_EQ(RDSModule::validateData(nullptr), 1);
}

TEST_F(RDSServer, ValidationCanBeSwitchedOff)
{
    start("validate='false'");
    // 258 is 0x0102; with its bytes swapped it would be 513, so the mark also shows that the byte
    // order is right.
    std::string wrong = linePacket(258, lineFlag | completeFlag);
    ++wrong[20];
    EXPECT_EQ(firstMarks(deliver(wrong).at(0), 1), std::vector{258});
    EXPECT_TRUE(output.contains("reading data without checksum validation\n"));
    EXPECT_FALSE(output.contains("checksum error"));
}

TEST_F(RDSServer, EndOfStreamEndsTheReaderAndLeavesItsLastImage)
{
    start("");
    // Single bytes make the reader put headers and packets together from many reads. The second
    // packet breaks off after 99 bytes and must not disturb the finished image.
    for (const char byte : linePacket(7, lineFlag | completeFlag) + linePacket(8).substr(0, 99))
        server.send({&byte, 1});
    server.close();
    ASSERT_TRUE(waitUntil([&] { return rig.log.contains("closed the connection"); }));
    EXPECT_EQ(firstMarks(rig.nextEvent(), 1), std::vector{7});
    EXPECT_EQ(rig.log.count("closed the connection"), 1);
}

TEST_F(RDSServer, ServerThatStallsMidPacketIsAwaitedWithoutUsingTheProcessor)
{
    start("");
    const std::string packet = linePacket(7, lineFlag | completeFlag);
    server.send(packet.substr(0, 99));
    EXPECT_TRUE(staysIdle());
    EXPECT_EQ(firstMarks(deliver(packet.substr(99)).at(0), 1), std::vector{7});
}

TEST(RDS, ReceiveErrorsEndTheProgram)
{
    const auto announcing = [](std::uint32_t rawSize, std::uint32_t messageSize) {
        return bigEndian<std::uint32_t>({1, 0, 0, 0, 0, 0, 0, rawSize, messageSize, 0, 0, 0, 0});
    };
    // The sizes are limited by their sum: 64 << 20 bytes are accepted and then awaited until the
    // reset, while one byte more is refused at once. 0xFFFFFFFF + 1 would wrap to 0 in 32 bits and
    // pass as an empty packet. The first eight bytes alone are a complete header, so the error is
    // then in the packet.
    const struct {
        std::string sent;
        int error;
        const char* part;
    } cases[] = {
        {"", ECONNRESET, "header"},
        {announcing(0, 0).substr(0, 8), ECONNRESET, "packet"},
        {announcing(64 << 20, 0), ECONNRESET, "packet"},
        {announcing(64 << 20, 1), EMSGSIZE, "packet"},
        {announcing(0xFFFFFFFF, 1), EMSGSIZE, "packet"},
    };
    for (const auto& [sent, error, part] : cases) {
        TcpListener listener;
        Program program(
            {writeConfiguration("<TimeConfig sleep='10'/><RDSConfig" + serverAttributes(listener.port()) + "/>",
                                "<RDSSource number='1'/>")});
        Channel server = listener.accept();
        ASSERT_EQ(server.receive(startPacket.size()), startPacket);
        server.send(RDSSimulator::packet(eosFlag) + sent);
        // The text shows that the program is connected and reading before the connection is reset.
        ASSERT_TRUE(program.waitForOutput("EOS"));
        resetConnection(server);
        EXPECT_EQ(program.wait(), 255);
        EXPECT_THAT(program.errors(), HasSubstr(formatText("qv:Error %d receiving %s data !\n", error, part)));
    }
}

TEST(RDS, WithoutAConnectionTheFirstReadEndsTheProgram)
{
    Program program({writeConfiguration("<RDSConfig/>", "<RDSSource number='1'/>")});
    EXPECT_EQ(program.wait(), 255);
    EXPECT_THAT(program.errors(), HasSubstr(" connection failed for socket nr.: "));
    EXPECT_THAT(program.errors(), HasSubstr(" receiving header data !\n"));
}

TEST(RDS, SourcesAndSinksHaveNumbersOfTheirOwnAndSinksDropEvents)
{
    // One source and one sink remain, both with number 1. The others repeat a number, cannot be
    // converted or have none.
    Rig rig("", "<Probe><RDSSource number='1'/><RDSSource number='1'/><RDSSource number='x'/>"
                "<RDSSink number='1'><Feed/></RDSSink><RDSSink number='1'/><RDSSink/></Probe>");
    EXPECT_EQ(rig.probe().countChildren(), 2u);
    for (const char* message :
         {"qv:Source with number 1 exists allready\n", "qv:Sink with number 1 exists allready\n",
          "qv:Error in converting RDSSource number !\n", "qv:Error in converting RDSSink number !\n"})
        EXPECT_EQ(rig.log.count(message), 1) << message;
    rig.send(Event());
    EXPECT_TRUE(rig.events().empty());
}

} // namespace
} // namespace qv::test
