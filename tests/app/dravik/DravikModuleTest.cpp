#include "app/ScannerTests.h"
#include "simulators/DravikSimulator.h"
#include "support/Program.h"
#include "support/Rig.h"
#include "tool/Format.h"

#include <filesystem>
#include <future>

namespace qv::test {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;

constexpr auto message = DravikSimulator::message;
const std::string configuration = "<DravikConfig/>";
const std::string pipes = " -cmdpipe ./cmdpipe.fifo -statpipe ./statpipe.fifo";

std::string probedSource(int number, const char* service, std::uint16_t port)
{
    return formatText("<Probe name='%d'><DravikSource number='%d' service='%s'%s/></Probe>", number, number, service,
                      serverAttributes(port).c_str());
}

std::string probedSink(std::uint16_t port)
{
    return "<Probe><DravikSink number='1' sdelay='7' udelay='x'" + serverAttributes(port) +
           "><Feed/></DravikSink></Probe>";
}

Channel acceptClient(TcpListener& listener, const std::string& introduction)
{
    Channel service = listener.accept();
    const std::string expected = message(introduction + pipes) + message("start");
    EXPECT_EQ(service.receive(expected.size()), expected);
    return service;
}

/// Takes the empty event that every source begins with before the thread can replace it.
void startAfterFirstCycle(Rig& rig)
{
    rig.cycle();
    rig.start();
}

std::ptrdiff_t openDescriptors()
{
    return std::distance(std::filesystem::directory_iterator("/proc/self/fd"), {});
}

TEST(Dravik, TrackingAndImageRecordsArriveAsEvents)
{
    const DravikSimulator tracker;
    const DravikSimulator scanner("image", 1);
    Rig rig(configuration,
            "<Probe>" + tracker.source() + "</Probe><Probe name='image'>" + scanner.source() + "</Probe>");
    startAfterFirstCycle(rig);
    EXPECT_EQ(rig.events().at(0).getSize(), 0);

    const Event pose = rig.nextEvent();
    EXPECT_THAT(pose.getPosition(), ElementsAre(testing::Ge(1), 2, 3));
    EXPECT_THAT(pose.getOrientation(), isNear({0.1f, 0.7f, -0.5f, 0.5f}));
    EXPECT_GT(pose.time, rig.events()[0].time);

    const std::vector<std::int16_t> pixels = pixelsOf(rig.nextEvent("image"), "image");
    ASSERT_EQ(pixels.size(), 65536u);
    EXPECT_EQ(pixels[1], -32767);
    EXPECT_EQ(pixels.back(), 32767);
}

TEST(Dravik, SliceEventCarriesItsHeader)
{
    TcpListener listener;
    Rig rig(configuration, probedSource(0, "image", listener.port()));
    startAfterFirstCycle(rig);
    Channel service = acceptClient(listener, "image -sdelay  -udelay ");
    service.send(message(DravikSimulator::imageRecord(9, 3, 1, {1, -2, 258})));

    const Event event = rig.nextEvent("0");
    using Corner = std::vector<float>;
    EXPECT_THAT(valueOf<Corner>(event, "ul"), ElementsAre(1, 2, 23));
    EXPECT_THAT(valueOf<Corner>(event, "ur"), ElementsAre(1, 12, 23));
    EXPECT_THAT(valueOf<Corner>(event, "ll"), ElementsAre(1, 2, 3));
    EXPECT_THAT(valueOf<Corner>(event, "lr"), ElementsAre(1, 12, 3));
    EXPECT_THAT(event.getPosition(), ElementsAre(1, 2, 3));
    // The rows y, z, x turn y into x: a third of a turn backwards about the diagonal.
    const float sign = event.getOrientation()[3] < 0 ? -1 : 1;
    EXPECT_THAT(event.getOrientation(), isNear({-sign / 2, -sign / 2, -sign / 2, sign / 2}));
    for (const auto& [name, value] :
         {std::pair("wsid", 9u), {"tblpos", 4000000000u}, {"patpos", 3u}, {"xdim", 3u}, {"ydim", 1u}})
        EXPECT_EQ(valueOf<unsigned>(event, name), value) << name;
    EXPECT_EQ(valueOf<float>(event, "sliceth"), 2.5f);
    EXPECT_THAT(pixelsOf(event, "image"), ElementsAre(1, -2, 258));
}

TEST(Dravik, NumberSelectsTheBodyWhoseStatusDecides)
{
    const struct {
        int number;
        int body;
        const char* complaint;
    } cases[] = {
        {0, 0, ""},
        {1, 1, ""},
        {2, 1, "probe number is too high! (bodyID=2, maxBodyNumber=2)\n"},
        {-1, 0, "probe number is negative! (bodyID=-1, maxBodyNumbe=2)\n"},
    };
    for (const auto& [number, body, complaint] : cases) {
        const OutputCapture errors(STDERR_FILENO);
        TcpListener listener;
        Rig rig(configuration, probedSource(number, "tracking", listener.port()));
        startAfterFirstCycle(rig);
        Channel service = acceptClient(listener, "tracking -sdelay  -udelay ");
        service.send(message(DravikSimulator::trackingRecord(1, 0, 7)) +
                     message(DravikSimulator::trackingRecord(2, 7, 0)) +
                     message(DravikSimulator::trackingRecord(3) + "x"));
        service.close();
        ASSERT_TRUE(waitUntil([&] { return rig.log.contains("Lost"); }));

        EXPECT_THAT(rig.nextEvent(std::to_string(number)).getPosition(),
                    body == 0 ? isNear({1, 2, 3}) : isNear({2, 20, 30}));
        EXPECT_EQ(errors.count("probe number"), *complaint ? 2 : 0);
        EXPECT_THAT(errors.text(), HasSubstr(complaint));
    }
}

TEST(Dravik, ServiceThatStallsMidRecordHoldsUpNeitherOtherSourcesNorClose)
{
    TcpListener listener;
    const DravikSimulator tracker;
    Rig rig(configuration, probedSource(1, "image", listener.port()) + "<Probe>" + tracker.source() + "</Probe>");
    startAfterFirstCycle(rig);
    Channel service = acceptClient(listener, "image -sdelay  -udelay ");
    service.send(message(DravikSimulator::imageRecord(1, 1, 1, {1})).substr(0, 50));
    for (int i = 0; i < 5; ++i)
        rig.nextEvent();
    EXPECT_TRUE(staysIdle());

    rig.module("DravikConfig").close();
    EXPECT_TRUE(service.waitForEnd());
}

TEST(Dravik, ServiceThatGoesAwayAndReturnsIsConnectedAgainWithoutALeak)
{
    const OutputCapture errors(STDERR_FILENO);
    const std::uint16_t port = reservePort();
    auto device = std::make_unique<DravikSimulator>("tracking", 0, port);
    Rig rig(configuration, "<Probe>" + device->source() + "</Probe>");
    startAfterFirstCycle(rig);
    rig.nextEvent();
    const std::ptrdiff_t descriptors = openDescriptors();

    device.reset();
    ASSERT_TRUE(
        waitUntil([&] { return errors.contains("DravikModule::run(): Reconnect failed! (sleeping for 5 sec)\r\n"); }));
    EXPECT_TRUE(staysIdle());
    rig.cycle();
    device = std::make_unique<DravikSimulator>("tracking", 0, port);
    rig.nextEvent();
    EXPECT_EQ(errors.count("DravikModule::run(): Reconnected successfully! (fd "), 2);
    EXPECT_EQ(openDescriptors(), descriptors);
}

TEST(Dravik, ServiceThatHangsUpAtOnceIsTriedOnceASecondAtMost)
{
    TcpListener listener;
    Rig rig(configuration, probedSource(0, "tracking", listener.port()));
    const Deadline soonest = 1s;
    rig.start();
    ASSERT_TRUE(listener.accept().isOpen());
    ASSERT_TRUE(listener.accept().isOpen());
    EXPECT_TRUE(soonest.hasPassed());
}

TEST(Dravik, SinkSendsTheExactCommandAndDropsUnusableEvents)
{
    TcpListener listener;
    Rig rig(configuration, probedSink(listener.port()));
    rig.send(poseEvent({9, 9}));
    rig.send(poseEvent({9, 9, 9}, {0, 0, 1}));
    rig.send(poseEvent({1, 2, 3}));

    Channel service = acceptClient(listener, "command -sdelay 7 -udelay x");
    rig.module("DravikConfig").close();
    EXPECT_TRUE(service.waitForEnd());
    EXPECT_EQ(service.receiveSome(),
              message(bigEndian<std::int32_t>({15, 1}) + bigEndian<float>({1, 2, 3, 1, 0, 0, 0, 1, 0, 0, 0, 1}) +
                      std::string(20, '\0')));
    ASSERT_EQ(rig.events().size(), 1u);
    EXPECT_THAT(rig.events()[0].getPosition(), ElementsAre(1, 2, 3));
}

TEST(Dravik, SinkHoldsUpTheMainLoopUntilItsServiceIsBack)
{
    const OutputCapture output;
    const std::uint16_t port = reservePort();
    std::optional<TcpListener> listener(port);
    Rig rig(configuration, probedSink(port));
    rig.send(Event());
    listener.reset();
    ASSERT_TRUE(waitUntil([&] {
        rig.send(Event());
        return rig.log.contains("qv:Lost the Dravik command service");
    }));

    auto comesBack = std::async(std::launch::async, [&] {
        if (waitUntil([&] { return output.contains("DravikModule: Reconnect failed! (sleeping for 5 sec)\r\n"); }))
            listener.emplace(port);
    });
    rig.send(Event());
    comesBack.get();
    EXPECT_NE(acceptClient(*listener, "command -sdelay 7 -udelay x").receive(80), "");
    EXPECT_EQ(output.count("DravikModule: Reconnected successfully! (fd "), 2);
}

TEST(Dravik, ReportsNodesAndEndsTheProgramAtAnUnknownService)
{
    Program program({writeConfiguration("", "<DravikSource number='1' service='image'/><DravikSource number='1'/>"
                                            "<DravikSink number='1'/><DravikSink number='1'/><DravikSink/>"
                                            "<DravikSource number='2' service='command'/>")});
    EXPECT_EQ(program.wait(), 255);
    EXPECT_THAT(program.output(), HasSubstr("Built DravikSource node. Number: 1\nSource with number 1 exists allready\n"
                                            "Built DravikSink node. Number: 1\nSink with number 1 exists allready\n"
                                            "Error in converting DravikSource number !\n"
                                            "Unknow service command should be 'tracking' or 'image'. -"));
}

} // namespace
} // namespace qv::test
