/*
 * Tests the file class by itself, in its text form and in its form of fixed columns. Records are
 * written and read back, or prepared as raw text so that ends, malformed records and half-written
 * ones can be placed exactly. A helper turns a series of reads into a short string, which keeps
 * three results apart: a record, a failure, and a success without a record, as when a loop starts
 * over. Later cases append to a file while a reader has it open, since a reader must pick up what
 * is added after it met the end.
 */
#include "common/file/File.h"

#include "support/Capture.h"
#include "support/Events.h"
#include "support/Files.h"
#include "tool/Format.h"

#include <cfloat>
#include <cmath>

namespace qv::test {
namespace {

// Names for the last constructor argument, which is a plain bool.
constexpr bool textForm = false;
constexpr bool columnForm = true;

File forWriting(const std::string& path, bool form, bool append = false)
{
    return {path, File::FILE_OUT, append, false, form};
}

File forReading(const std::string& path, bool form, bool loop = false)
{
    return {path, File::FILE_IN, false, loop, form};
}

/// For each of so many reads the station, '-' for false, or '<' for true without a record.
std::string outcomes(File& file, int reads)
{
    std::string found;
    Event event;
    // The station is set back to -1 before each read, so a read that succeeds without a record
    // leaves it negative and shows as '<'.
    for (int station = -1; reads-- > 0; station = -1)
        found += !file.read(event, &station) ? "-" : station < 0 ? "<" : std::to_string(station);
    return found;
}

TEST(File, TextFormKeepsEveryAttribute)
{
    Event event;
    event.time = 1000.25;
    // The explicit length of 5 keeps the null byte. Line break, null and blank must survive, so
    // the reader cannot split the text at them.
    event.setAttribute("note", std::string("a\n\0 b", 5));
    const std::string path = scratchPath("text");
    forWriting(path, textForm).write(event, -3);
    EXPECT_EQ(readFile(path), "-3 " + event.serialize() + '\n');

    // Starts with a pose, which reading has to remove: the comparison below allows only the
    // recorded attributes.
    Event back = poseEvent({1, 2, 3});
    int station = 0;
    ASSERT_TRUE(forReading(path, textForm).read(back, &station));
    EXPECT_EQ(station, -3);
    EXPECT_EQ(back.serialize(), event.serialize());
}

TEST(File, FixedColumnsKeepTheStandardAttributes)
{
    Event event = poseEvent({0.1f, 2.5, -3});
    event.time = 1000.5;
    event.setButton(5);
    event.setAttribute("extra", 1);
    const std::string path = scratchPath("columns");
    forWriting(path, columnForm).write(event, 3);
    // The order is station, time, three position values, four orientation values, button and
    // confidence. The orientation and confidence not set above appear with their defaults. 0.1f
    // shows its float error in 15 decimals, yet reads back as the same float.
    EXPECT_EQ(readFile(path), "3 1000.500000000000000 0.100000001490116 2.500000000000000 -3.000000000000000 "
                              "0.000000000000000 0.000000000000000 0.000000000000000 1.000000000000000 5 "
                              "1.000000000000000\n");

    Event back;
    // A char under the name of a standard attribute has to be replaced by the position from the
    // file.
    back.setAttribute("position", 'x');
    int station = 0;
    ASSERT_TRUE(forReading(path, columnForm).read(back, &station));
    // The columns have no room for the extra attribute, so it goes from the original before the
    // comparison.
    event.delAttribute("extra");
    EXPECT_EQ(back.serialize(), event.serialize());
    EXPECT_EQ(back.getPosition()[0], 0.1f);
}

TEST(File, FixedColumnsHoldAnyNumber)
{
    // The largest double takes 309 digits before the point, so neither side may rely on short
    // numbers. Infinity and NaN are written as words and must be read back too.
    Event event = poseEvent({FLT_MAX, -INFINITY, NAN});
    event.time = -DBL_MAX;
    const std::string path = scratchPath("extremes");
    forWriting(path, columnForm).write(event, 0);
    EXPECT_THAT(readFile(path), testing::StartsWith(formatText("0 %.15f %.15f -inf nan ", -DBL_MAX, FLT_MAX)));

    Event back;
    int station = 0;
    ASSERT_TRUE(forReading(path, columnForm).read(back, &station));
    EXPECT_EQ(back.serialize(), event.serialize());
}

TEST(File, ReadingEndsOrStartsOverAtTheEndAndAtAMalformedRecord)
{
    // The results of five reads, without and with a loop. "12<12" means two records, a restart
    // that returns true without one, and the two again. A columns record may run on over the next
    // line, while one cut off at the end of the file, or with a button of 65536, counts as
    // malformed. The complaint comes once, even when a loop meets the record repeatedly.
    const struct {
        bool form;
        const char* content;
        const char* once;
        const char* looped;
        int complaints;
    } cases[] = {
        {textForm, "1 {1-0<0:}\n\n 2\n{2-0<0:}\n \n", "12---", "12<12", 0},
        {textForm, "", "-----", "<<<<<", 0},
        {textForm, "1 {1-0<0:}\n2 x3 {3-0<0:}\n", "1----", "1<1<1", 1},
        {textForm, "1 {1-0<0:}\n2 {2-0<0:}", "1----", "1<1<1", 1},
        {columnForm, "1 1 0 0 0 0 0 0 1 0 1\n2 2 0 0 0\n0 0 0 1 0 1", "12---", "12<12", 0},
        {columnForm, "1 1 0 0 0 0 0 0 1 0 1\n2 2 0 0 0 0 0 0 1 0", "1----", "1<1<1", 1},
        {columnForm, "1 1 0 0 0 0 0 0 1 65536 1\n", "-----", "<<<<<", 1},
    };
    for (const auto& test : cases)
        for (const bool loop : {false, true}) {
            SCOPED_TRACE(test.content);
            const LogCapture log;
            const std::string path = writeFile("recording", test.content);
            File file = forReading(path, test.form, loop);
            EXPECT_EQ(outcomes(file, 5), loop ? test.looped : test.once);
            EXPECT_EQ(log.count(path), test.complaints);
        }
}

TEST(File, AReaderSeesWhatIsAppendedAndWorksInOneDirection)
{
    const std::string path = writeFile("growing", "9 {1-0<0:}\n");
    // Opening without append empties the file, so the record of station 9 is gone.
    forWriting(path, textForm).write(Event(), 1);
    File reader = forReading(path, textForm);
    EXPECT_EQ(outcomes(reader, 2), "1-");

    File writer = forWriting(path, textForm, true);
    writer.write(Event(), 2);
    reader.write(Event(), 3);
    // The reader has already met the end, but finds the record appended since. Its own write for
    // station 3 has left no trace.
    EXPECT_EQ(outcomes(reader, 2), "2-");
    EXPECT_TRUE(reader.reset());
    EXPECT_EQ(outcomes(reader, 3), "12-");
    EXPECT_EQ(outcomes(writer, 1), "-");
    EXPECT_FALSE(writer.reset());
}

TEST(File, ARecordThatIsStillBeingWrittenIsReadOnceWhereverItIsCut)
{
    const std::pair<bool, std::string> cases[] = {
        {textForm, "12 {1.5-1<14:string.s#3=a\nb}\n"},
        {columnForm, "12 1.5 -1.0 nan 0.0 0.0 0.0 0.0 1.0 15 1.000\n"},
    };
    for (const auto& [form, record] : cases)
        for (std::size_t cut = 0; cut < record.size(); ++cut) {
            const LogCapture log;
            const std::string path = writeFile("growing", record + record.substr(0, cut));
            File reader = forReading(path, form);
            std::string found = outcomes(reader, 3);
            // The temporary stream closes at the end of the statement, so the text is in the file
            // before the next read.
            std::ofstream(path, std::ios::app) << record.substr(cut) << record;
            found += outcomes(reader, 3);
            // How many reads fail depends on the cut, so only the records count: station 12 three
            // times, none lost or doubled.
            std::erase(found, '-');
            EXPECT_EQ(found, "121212") << record.substr(0, cut);
            EXPECT_FALSE(log.contains("malformed"));
        }
}

TEST(File, TheLastColumnOfAGrowingFileIsNotCutShort)
{
    const std::string path = writeFile("growing", "");
    File reader = forReading(path, columnForm);
    Event event;
    int station = 0;
    // "0." and "0.7" would already pass as numbers. Only the line break after "0.75" shows that
    // the column is complete, so the three reads before it must fail.
    for (const char* piece : {"1 1 0 0 0 0 0 0 1 0 0.", "7", "5\n"}) {
        EXPECT_FALSE(reader.read(event, &station));
        std::ofstream(path, std::ios::app) << piece;
    }
    ASSERT_TRUE(reader.read(event, &station));
    EXPECT_EQ(event.getConfidence(), 0.75f);
}

TEST(File, FailuresAreLoggedOnceWithTheName)
{
    const LogCapture log;
    // The first path cannot be opened; the second is a Linux device that opens but reports a full
    // disk on writing. Each must give one message for two writes.
    for (const std::string& path : {scratchPath("no/such/folder"), std::string("/dev/full")}) {
        File file = forWriting(path, textForm);
        file.write(Event(), 0);
        file.write(Event(), 0);
        EXPECT_EQ(log.count(path), 1);
    }
    // Creates the folder as a side effect, so that a directory can be tried as a file to read.
    writeFile("folder/file", "");
    for (const std::string& path : {scratchPath("missing"), scratchPath("folder")}) {
        File file = forReading(path, textForm);
        EXPECT_EQ(outcomes(file, 2), "--");
        EXPECT_EQ(log.count(path), 1);
    }
}

} // namespace
} // namespace qv::test
