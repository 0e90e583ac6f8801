/*
 * Tests the FOB module against simulated birds, either as a group behind one serial line or with a
 * line for each bird, and FOBDecoder on its own. The module tests start a Rig, wait for events,
 * and compare poses and the recorded set-up bytes with what the configuration asks for. Other
 * tests play a bird by hand through a Pty, or check that a bad configuration leaves the module
 * uninitialised. Expected positions come from positionOf(), which repeats the scaling of raw
 * counts to metres.
 */
#include "input/ModemLines.h"
#include "input/fob/FOBDecoder.h"
#include "simulators/FOBSimulator.h"
#include "support/Events.h"
#include "support/Rig.h"

namespace qv::test {
namespace {

using namespace std::string_literals;
using testing::StartsWith;

/// What the simulated bird reports, for a range in inches.
std::vector<float> positionOf(int bird, float scale)
{
    // A full count of 32767 stands for the whole range. For bird 2 at 72 inches, x is 8192 counts
    // of 1.8288 m / 32767, about 0.457 m.
    const float metres = scale * 0.0254f / 32767;
    return {0x1000 * bird * metres, -0x2000 * metres, 0x7FFC * metres};
}

TEST(FOB, GroupIsSetUpStreamsAndIsResetAfterSilence)
{
    FOBSimulator flock;
    Rig rig(flock.configuration("scale='72' hemisphere='upper' referenceframe='0 -3.14159274 0'",
                                "anglealign='1.5707963 0 0'"),
            "<Probe name='replaced'><FOBSource number='2'/></Probe><Probe name='2'><FOBSource number='2'/></Probe>"
            "<Probe name='1'><FOBSource number='1'/></Probe>");
    // Started before the rig, so that its passing by the first event proves that the set-up kept
    // its pauses, which add up to at least 8 s.
    const Deadline sumOfPauses = 8s;
    rig.start();
    const Event event = rig.nextEvent("2");
    EXPECT_TRUE(sumOfPauses.hasPassed());
    EXPECT_THAT(event.getPosition(), isNear(positionOf(2, 72)));
    EXPECT_THAT(event.getOrientation(), isNear({0.25f, -0.25f, 0.125f, -0.5f}));
    EXPECT_EQ(valueOf<float>(event, "confidence"), 1);
    EXPECT_THAT(rig.nextEvent("1").getPosition(), isNear(positionOf(1, 72)));
    // Two sources name bird 2. The later one takes it over, and the earlier one gets no events.
    EXPECT_THAT(rig.events("replaced"), testing::IsEmpty());
    EXPECT_TRUE(flock.line(1).pty.waitForSpeed(B115200));
    EXPECT_TRUE(flock.line(1).pty.settings().c_cflag & CRTSCTS);

    // The s suffix keeps the string whole, since a plain literal would end at its first zero byte.
    // Commands for bird 2 carry the prefix F2 on the line of bird 1. Angles are 16-bit numbers,
    // low byte first, with 32767 for pi: 1.5707963 becomes 3FFF, sent as FF 3F, and -3.14159274
    // becomes 8001, sent as 01 80.
    const std::string setUp = "/O\nP\x23\0O\nP\x32\x02O\n]\xF2]O\n"
                              "L\x0C\x01\xF2L\x0C\x01"
                              "P\x03\0\x01\xF2P\x03\0\x01"
                              "\xF2q\xFF\x3F\0\0\0\0"
                              "r\0\0\x01\x80\0\0"
                              "P\x11\x01\xF2P\x11\x01"
                              "O\nP\x23\x01O\n\xF1@"s;
    flock.setSilent(true);
    // One byte beyond the first set-up means that the reset has begun, so that close() comes in
    // the middle of the second set-up.
    ASSERT_TRUE(waitUntil([&] { return flock.line(1).received().size() > setUp.size(); }));
    rig.module("FOBConfig").close();
    ASSERT_TRUE(waitUntil([&] { return flock.line(1).received().ends_with("GGG"); }));
    EXPECT_THAT(flock.line(1).received(), StartsWith(setUp + "/"));
    EXPECT_EQ(occurrences(flock.line(1).received(), "@"), 1) << "close did not cut the second set-up short";
    EXPECT_EQ(flock.line(2).received(), "");
    EXPECT_TRUE(rig.log.contains("qv:FOBModule Framerate "));
    EXPECT_FALSE(rig.log.contains("error"));
}

TEST(FOB, EachBirdOnALineOfItsOwn)
{
    const FOBSimulator flock(true);
    Rig rig(flock.configuration("scale='72' transmitter='3' xyzframe='false'", "anglealign='0 0 1.5707963'"),
            "<Probe><FOBSource number='2'/><FOBSource number='1'/></Probe>");
    // Discards the changes recorded so far, so that the later call sees those of this rig alone.
    takeRtsChanges();
    rig.start();
    // Index of the first event of the latest cycle. The loop ends at a cycle that added exactly
    // two, one for each bird.
    std::size_t first = 0;
    ASSERT_TRUE(waitUntil([&] {
        // Slower than the flock, so that a cycle has readings of both birds.
        std::this_thread::sleep_for(30ms);
        first = rig.events().size();
        rig.cycle();
        return rig.events().size() == first + 2;
    }));
    // Bird 1 comes first although its source is listed second, so the events do not follow the
    // order of the sources.
    EXPECT_THAT(rig.events()[first].getPosition(), isNear(positionOf(1, 144)));
    EXPECT_THAT(rig.events()[first + 1].getPosition(), isNear(positionOf(2, 144)));
    EXPECT_THAT(takeRtsChanges(), StartsWith("+-+-")) << "a pulse for each bird";
    EXPECT_THAT(flock.line(1).received(), StartsWith("/O\nP\x23\0O\nP\x32\x03O\n]O\nP\x11\0\x30\x30O\n@"s));
    // The reset and the questions go to the first line only; the second gets just its own settings
    // and the start command.
    EXPECT_THAT(flock.line(2).received(), StartsWith("]q\0\0\0\0\xFF\x3FP\x11\0@"s));
}

TEST(FOB, ErrorCodeEndsTheSetUpUntilTheNextAttempt)
{
    Pty line;
    Rig rig("<FOBConfig master='1'><Bird number='1' device='" + line.path() + "'/></FOBConfig>", "");
    rig.start();
    // Ahead of the question, so that it is in time however busy the machine is.
    line.send("\x8D");
    // The byte 8D is the 141 of the message. It ends the first attempt after its question, and the
    // second slash is the start of the next one.
    EXPECT_EQ(line.receive(4), "/O\n/");
    EXPECT_TRUE(rig.log.contains("qv:FOBModule : error reseting birds 141\n"));
}

TEST(FOB, WithoutAMasterTheModuleStaysUninitialised)
{
    // Each text continues the opening tag. In the second case an element named Any still creates
    // bird 2, but the number 'one' cannot be parsed, so master bird 1 is missing.
    const std::pair<std::string, std::string> cases[] = {
        {"master='first'><Bird number='1'/>", "qv:error in master parameter first\n"},
        {"master='1'><Any number='2' device='d'/><Bird number='one'/>",
         "qv:created bird 2 on dev d\nqv:FOBModule : error parsing Bird 1 with number one\n"
         "qv:FOBModule : error no master bird 1\n"},
    };
    for (const auto& [rest, messages] : cases) {
        Rig rig("<FOBConfig " + rest + "</FOBConfig>", "");
        EXPECT_THAT(rig.log.text(), testing::HasSubstr(messages));
        EXPECT_FALSE(rig.module("FOBConfig").isInitialized());
        // Starting and closing must also work on a module that was never initialised.
        rig.start();
        rig.module("FOBConfig").close();
    }
}

TEST(FOBDecoder, RecordThatLostAByteIsDroppedAndTheNextIsWhole)
{
    for (const std::optional<int> onlyBird : {std::optional(2), std::optional<int>()}) {
        const std::string whole = FOBSimulator::record(2) + (onlyBird ? "" : "\2");
        // Each byte is left out in turn, once for a decoder tied to bird 2 and once for one that
        // reads the bird's number from an extra byte at the end. Whichever byte is lost, the
        // damaged record must give no reading and must not swallow the beginning of the whole one,
        // so exactly one reading remains.
        for (std::size_t lost = 0; lost < whole.size(); ++lost) {
            FOBDecoder decoder(36, onlyBird);
            int readings = 0;
            for (const char byte : "junk" + std::string(whole).erase(lost, 1) + whole + "junk")
                if (const auto reading = decoder.feed(byte)) {
                    ++readings;
                    EXPECT_EQ(reading->bird, 2);
                    EXPECT_THAT(reading->position, isNear(positionOf(2, 36)));
                }
            EXPECT_EQ(readings, 1) << "without byte " << lost;
        }
    }
}

} // namespace
} // namespace qv::test
