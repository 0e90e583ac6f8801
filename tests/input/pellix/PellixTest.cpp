#include "input/pellix/PellixDecoder.h"
#include "simulators/PellixSimulator.h"
#include "support/Events.h"
#include "support/Rig.h"
#include "tool/Format.h"

namespace qv::test {
namespace {

using testing::ElementsAre;

/// Plays one screen, a pass at a time.
struct PellixRig : Rig {
    explicit PellixRig(const char* attributes)
    {
        load(formatText("<PellixConfig hostname='127.0.0.1' screens='%d 0 0' %s/>", listener.port(), attributes),
             "<Probe><PellixSource/></Probe>");
        start();
        accept();
    }

    void accept()
    {
        client = listener.accept();
        EXPECT_EQ(client.receive(32), PellixSimulator::goBlock);
    }

    void answer(std::string_view bytes)
    {
        EXPECT_EQ(client.receive(16), PellixSimulator::pingBlock);
        client.send(bytes);
    }

    TcpListener listener;
    Channel client;
};

TEST(Pellix, PointsOfSeveralScreensFormOneList)
{
    // What follows the first screen's line must not become part of the second screen's.
    const PellixSimulator left("1,Y,-1040,200\r\n1,Y,7,7\r\n");
    const PellixSimulator right("2,N,5,20,Y,6,40\n\r");
    Rig rig(formatText("<PellixConfig hostname='127.0.0.1' screens='%d 0 0 %d 512 -100'/>", left.port(), right.port()),
            "<Probe>" + left.source() +
                "<PellixSource number='1'/><PellixSource number='2'/><PellixSource number='3'/>"
                "<PellixSource number='4' average='t'/></Probe>");
    rig.start();
    std::vector<Event>& events = rig.events();
    const std::vector<std::vector<float>> expected{
        {-1040, 200, 1, 1}, {517, -80, 0, 1}, {518, -60, 1, 1}, {0, 0, 0, 0}, {-1, 20, 0, 1}};
    // Not the first full pass: after a screen has been late, its answers are out of step for a moment.
    std::vector<std::vector<float>> last;
    ASSERT_TRUE(waitUntil([&] {
        rig.nextEvent();
        last.clear();
        for (const Event& event : std::span(events).last(5))
            last.push_back({event.getPosition()[0], event.getPosition()[1], static_cast<float>(event.getButton()),
                            event.getConfidence()});
        return last == expected;
    })) << testing::PrintToString(last);
    EXPECT_THAT(events.back().getOrientation(), ElementsAre(0, 0, 0, 1));
    EXPECT_TRUE(rig.log.contains(formatText("Extra screen %d : 512 : -100\n", right.port())));
    EXPECT_TRUE(rig.log.contains("Error parsing positionMapping !Error parsing invertPosition!"
                                 "Error parsing orientation!Extra screen"));
}

TEST(Pellix, SourceWithoutAPointKeepsItsMappedPosition)
{
    PellixRig rig("positionMapping='1 -4 7' invertPosition='9 0 0' z_value='5' orientation='0 1 0 0'");
    rig.answer("READY\n\r");
    EXPECT_THAT(rig.nextEvent().getPosition(), ElementsAre(0, 0, 5));

    for (const std::string line : {"1,Y,100,200\n\r", "0\n\r", "0\n\r"}) {
        rig.answer(line);
        const Event event = rig.nextEvent();
        EXPECT_THAT(event.getPosition(), ElementsAre(-200, 100, 5));
        EXPECT_THAT(event.getOrientation(), ElementsAre(0, 1, 0, 0));
        EXPECT_EQ(event.getButton(), 1);
        EXPECT_EQ(event.getConfidence(), line.starts_with('1') ? 1 : 0);
    }
}

TEST(Pellix, DroppedLineIsDroppedToItsEnd)
{
    PellixRig rig("");
    rig.answer("READY\n\r3,Y,100,200,N,300,400,N,500,600,N,700,800\n\r");
    EXPECT_EQ(rig.nextEvent().getConfidence(), 0);
    rig.answer("1,N,3,4\n\r");
    EXPECT_THAT(rig.nextEvent().getPosition(), ElementsAre(3, 4, 0));
}

TEST(Pellix, ConnectsAgainAfterSilenceInALineAndReportsAClosedConnection)
{
    PellixRig rig("");
    rig.answer("1,Y,10");
    EXPECT_TRUE(rig.client.waitForEnd());
    EXPECT_TRUE(rig.log.contains("Error: Socket select time out\n"));

    rig.accept();
    rig.answer("1,N,3,4\r\n");
    EXPECT_THAT(rig.nextEvent().getPosition(), ElementsAre(3, 4, 0));
    rig.answer("");
    rig.client.close();
    EXPECT_TRUE(waitUntil([&] { return rig.log.contains(" receiving command for socket nr.: 0\n"); }));
    rig.module("PellixConfig").close();
    EXPECT_EQ(rig.log.count("Trying to connect ... \n"), 2);
    EXPECT_TRUE(rig.log.contains("Stopping thread\n"));
}

TEST(Pellix, ScreensBeforeAFaultInTheListAreKeptAndEachMustConnect)
{
    const PellixSimulator screen;
    Rig rig(
        formatText("<PellixConfig hostname='127.0.0.1' screens='%d 0 0 %d 0 0 1 2'/>", screen.port(), reservePort()),
        screen.source());
    rig.start();
    EXPECT_TRUE(rig.log.contains("Error parsing extra screens!"));
    const std::string messages = formatText("qv:connected to socket nr.: 0 - sending GO command\n"
                                            "qv:Error %d connection failed for socket nr.: 1\n",
                                            ECONNREFUSED);
    EXPECT_TRUE(waitUntil([&] { return rig.log.contains(messages); }));
}

TEST(PellixDecoder, GivesThePointsOfTheFirstLineHoweverItIsSplit)
{
    const std::pair<std::string, std::vector<PellixPoint>> cases[] = {
        {"2,Y,120,455,y,-300, 080\n\r1,Y,1,1\n\r", {{121, 453, true}, {-299, 78, false}}},
        {"2,Y,1,2,N,x,4,N,5,6\r\n", {{2, 0, true}}},
        {"1,N,2147483647,-2147483648,\r\n", {{2147483648, -2147483650, false}}},
        {"READY\r\n", {}},
        {"1,Y,1\r\n", {}},
        {formatText("%*s", static_cast<int>(LineGatherer::maxLength) + 1, ",Y,1,2\r\n"), {}},
    };
    for (const auto& [text, expected] : cases)
        for (const std::size_t piece : {std::size_t(1), std::size_t(7), text.size()}) {
            PellixDecoder decoder(1, -2);
            std::vector<PellixPoint> points;
            bool complete = false;
            for (std::size_t at = 0; at < text.size() && !complete; at += piece)
                complete = decoder.feed(asBytes(text.substr(at, piece)), points);
            EXPECT_TRUE(complete);
            EXPECT_EQ(points, expected) << text.substr(0, 40);
        }
}

} // namespace
} // namespace qv::test
