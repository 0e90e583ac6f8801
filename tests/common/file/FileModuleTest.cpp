/*
 * Records events with file sinks and replays them with file sources, both built from configuration
 * text in a rig. Helpers write single records and the matching nodes; each source sits below a
 * probe named after its station, so tests ask for events by station number. Most cases count
 * events cycle by cycle, because one pass through the graph reads at most one record outside real
 * time. Others cover pacing by the clock, nodes that compete for one file, and events that a sink
 * does not record.
 */
#include "core/OSUtils.h"
#include "support/Events.h"
#include "support/Files.h"
#include "support/Rig.h"
#include "tool/Format.h"

#include <filesystem>

namespace qv::test {
namespace {

using testing::ElementsAre;

// The 12 is the length of the attribute text "int.mark#1=0", so the mark must be a single digit.
std::string line(int station, double time, int mark = 0)
{
    return formatText("%d {%f-1<12:int.mark#1=%d}\n", station, time, mark);
}

std::string source(int station, const std::string& attributes = "file='in.txt'")
{
    return formatText("<Probe name='%d'><FileSource station='%d' %s/></Probe>", station, station, attributes.c_str());
}

std::string sink(const std::string& path, const std::string& input, int station = 0)
{
    return formatText("<FileSink file='%s' station='%d'>%s</FileSink>", path.c_str(), station, input.c_str());
}

/// The mark of each event, or 'n' for an empty one.
std::string marks(const std::vector<Event>& events)
{
    std::string found;
    for (const Event& event : events)
        found += event.hasAttribute("mark") ? event.getAttributeValueString("mark") : "n";
    return found;
}

void cycles(Rig& rig, int count)
{
    while (count-- > 0)
        rig.cycle();
}

TEST(FileModule, WhatSinksRecordInEitherFormSourcesReplay)
{
    for (const char* configuration : {"", "<FileConfig qv11Format='true'/>"}) {
        Event event = poseEvent({1.5, 2, 3}, {0, 1, 0, 0});
        event.time = 1000.25;
        event.setButton(2);
        event.setConfidence(0.5);
        {
            // Both sinks name the same file in different spellings and have to share it; otherwise
            // one would overwrite the records of the other. The inner scope ends this rig before
            // the file is read.
            Rig rig(configuration, sink(scratchPath("in.txt"), "<Feed name='a'/>", 1) +
                                       sink(scratchPath("./in.txt"), "<Feed name='b'/>", 2));
            // Gives records for the stations 1, 2 and 1, in this order.
            for (const char* feed : {"a", "b", "a"})
                rig.send(event, feed);
        }
        Rig rig(configuration, source(1) + source(2, "file='./in.txt' localtime='true'"));
        const double before = OSUtils::currentTime();
        cycles(rig, 2);
        ASSERT_EQ(rig.events("1").size(), 1u);
        EXPECT_EQ(rig.events("1")[0].serialize(), event.serialize());
        ASSERT_EQ(rig.events("2").size(), 1u);
        // With local time the stamp is that of the replay and not the recorded 1000.25.
        EXPECT_GE(rig.events("2")[0].time, before);
        // The third record is again for station 1. After it the file is at its end and, without a
        // loop, further cycles add nothing.
        cycles(rig, 5);
        EXPECT_EQ(rig.events("1").size(), 2u);
    }
}

TEST(FileModule, EachPassReadsOneRecordAndALoopTakesOneMore)
{
    writeFile("in.txt", line(1, 10, 1) + line(7, 20) + line(1, 30, 2));
    Rig rig("<FileConfig loop='true'/>", source(1));
    std::vector<std::size_t> counts;
    while (counts.size() < 7) {
        rig.cycle();
        counts.push_back(rig.events("1").size());
    }
    // Cycle 2 reads the record of station 7, which has no source, and cycle 4 only finds the end
    // and starts over. Cycles 5 to 7 then repeat the first three.
    EXPECT_THAT(counts, ElementsAre(1, 1, 2, 2, 3, 3, 4));
    EXPECT_EQ(marks(rig.events("1")), "1212");
}

TEST(FileModule, AnIntervalPacesThePassesFromTheStart)
{
    writeFile("in.txt", line(0, 1) + line(0, 2));
    const double begun = OSUtils::currentTime();
    Rig rig("<FileConfig interval='0.15'/>", source(0, "file='in.txt' localtime='true'"));
    const double first = rig.nextEvent("0").time;
    // The interval is in seconds, the stamps are in milliseconds. Even the first record waits for
    // one interval after the start.
    EXPECT_GE(first - begun, 150);
    EXPECT_GE(rig.nextEvent("0").time - first, 150);
}

TEST(FileModule, RealtimeFollowsTheTimeLineAndKeepsRecordsOfOneStamp)
{
    // The records are out of order on purpose: they must come out by time, those of equal time in
    // file order, giving 1, 2, 3, 4. The one whose time is not a number must not hold up the rest.
    writeFile("in.txt", line(1, 1200, 3) + line(1, 1000, 1) + line(1, 1000, 2) + line(2, 1100, 5) + line(1, 1200, 4) +
                            "1 {nan-0<0:}\n");
    Rig rig("<FileConfig realtime='true'/>",
            source(1, "file='in.txt' localtime='true'") + source(2, "file='in.txt' localtime='true'"));
    const std::vector<Event>& first = rig.events("1");
    ASSERT_TRUE(rig.cycleUntil([&] { return first.size() == 4; }));
    cycles(rig, 3);
    ASSERT_EQ(marks(first), "1234");
    ASSERT_EQ(marks(rig.events("2")), "5");
    // With local time the stamps tell when each event came out: the recorded 1000 and 1200 must
    // lie at least 200 ms apart.
    EXPECT_GE(first[2].time - first[0].time, 200);
    EXPECT_GE(rig.events("2")[0].time - first[0].time, 100);
}

TEST(FileModule, ARealtimeLoopRestartsWithTheNullEventAndLeavesItEmpty)
{
    writeFile("in.txt", "1 1000 1 0 0 0 0 0 1 0 1\n");
    // The fixed-column sink adds the standard attributes to whatever it records.
    Rig rig("<FileConfig realtime='true' loop='true' qv11Format='true'/>",
            sink(scratchPath("out.txt"), source(1)) + source(2));
    cycles(rig, 3);
    ASSERT_EQ(rig.events("1").size(), 3u);
    // Between two rounds the source sends the null event. The sink's additions must not reach the
    // shared Event::null, nor the source of station 2 that gets the same event.
    EXPECT_EQ(rig.events("1")[1].time, Event::null.time);
    EXPECT_EQ(rig.events("1")[2].time, 1000);
    ASSERT_EQ(rig.events("2").size(), 1u);
    EXPECT_EQ(rig.events("2")[0].getSize(), 0);
    EXPECT_EQ(Event::null.getSize(), 0);
}

TEST(FileModule, ConflictingNodesAreRefusedHoweverThePathIsSpelled)
{
    const std::string path = writeFile("in.txt", line(0, 1));
    // A hard link is another name for the same file, so comparing the paths as text would miss the
    // conflict.
    std::filesystem::create_hard_link(path, scratchPath("link.txt"));
    const std::string in = "<FileSource file='in.txt'/>";
    const std::tuple<std::string, unsigned, std::string> cases[] = {
        {"<FileSource file='missing'/>", 0, "qv:FileModule could not find file missing for FileSource!\n"},
        {in + "<FileSource file='link.txt'/>", 1, "qv:Already another FileSource node for station 0\n"},
        {in + sink(scratchPath("./in.txt"), ""), 1, "/./in.txt open for reading"},
        {in + sink(scratchPath("link.txt"), ""), 1, "link.txt open for reading"},
        {sink(scratchPath("./out.txt"), "") + "<FileSource file='out.txt'/>", 1, "out.txt open for writing"},
    };
    for (const auto& [graph, built, message] : cases) {
        Rig rig("", "<Probe>" + graph + "</Probe>");
        EXPECT_EQ(rig.probe().countChildren(), built) << graph;
        EXPECT_THAT(rig.log.text(), testing::HasSubstr(message));
    }
    // A refused sink must not have emptied the file that is open for reading.
    EXPECT_EQ(readFile(path), line(0, 1));
}

TEST(FileModule, ASinkPassesOnWhatItDoesNotRecord)
{
    const std::string path = writeFile("out.txt", "earlier\n");
    Rig rig("<FileConfig append='true' qv11Format='true'/>", "<Probe>" + sink(path, "<Feed/>") + "</Probe>");
    // Four events go in and four reach the probe, but the file gains one record and the log one
    // message. The old first line stays because of append.
    rig.send(poseEvent({1, 2}));
    rig.send(poseEvent({1, 2, 3}, {1}));
    rig.send(Event());
    rig.module("FileConfig").close();
    rig.send(Event());

    EXPECT_EQ(rig.events().size(), 4u);
    EXPECT_THAT(readFile(path), testing::MatchesRegex("earlier\n0 [0-9. ]+\n"));
    EXPECT_EQ(rig.log.count("FileSink skips"), 1);
}

} // namespace
} // namespace qv::test
