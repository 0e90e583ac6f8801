/*
 * Checks how the tracker's eight-byte packets become positions, orientations and confidences. Two
 * tests send bytes through a pseudo-terminal to a running module and wait for the event, which
 * also covers the line settings and the look-at point. The last one feeds the decoder alone, byte
 * by byte, to see how it finds packets in disturbed data.
 */
#include "input/dynasight/DynaSightDecoder.h"
#include "simulators/DynaSightSimulator.h"
#include "support/Events.h"
#include "support/Rig.h"

namespace qv::test {
namespace {

using namespace std::string_literals;

TEST(DynaSight, TargetArrivesInMetres)
{
    const DynaSightSimulator tracker;
    Rig rig(tracker.configuration(), "<Probe>" + tracker.source() + "</Probe>");
    rig.start();
    const Event event = rig.nextEvent();
    EXPECT_THAT(event.getPosition(), isNear({0.005f, 0.01f, 0.015f}, 1e-8f));
    EXPECT_THAT(event.getOrientation(), isNear({0, 0, 0, 1}));
    EXPECT_EQ(event.getConfidence(), 1);
    EXPECT_TRUE(tracker.line().waitForSpeed(B19200));
    EXPECT_FALSE(tracker.line().settings().c_cflag & CRTSCTS);
}

TEST(DynaSight, OrientationPointsFromTheLookAtPoint)
{
    Pty line;
    Rig rig("<DynaSightConfig lookat='0 0 -1' device='" + line.path() + "'/>",
            "<Probe><DynaSightSource target='0'/></Probe>");
    rig.start();
    // 0x4E20 is 20000 steps of 0.05 mm, so the target is at 1 0 0. Seen from 0 0 -1 it lies along
    // 1 0 1, a turn of 45 degrees about y, and the sine of half of that is 0.382683. The string
    // suffix keeps the zero bytes.
    line.send("\x80\x83\x4E\x20\0\0\0\0"s);
    EXPECT_THAT(rig.nextEvent().getOrientation(), isNear({0, 0.382683f, 0, 0.92388f}));
    // The first of these packets is for target 1 and must not reach the source of target 0.
    line.send("\x84\x83\0\0\0\0\0\0\x80\x83\0\0\x4E\x20\0\0"s);
    EXPECT_THAT(rig.nextEvent().getOrientation(), isNear({-0.382683f, 0, 0, 0.92388f}));
    EXPECT_TRUE(rig.log.contains("qv:looking at point: 0.000000 0.000000 -1.000000\n"));
}

TEST(DynaSightDecoder, DecodesPacketsAndFindsThemAfterJunk)
{
    // Three signed 16-bit numbers, high byte first: 100, 200 and 300 steps, or 5, 10 and 15 mm.
    const std::string data = "\x00\x64\x00\xC8\x01\x2C"s;
    const std::string packet = "\x80\x83" + data;
    // Target, position and confidence.
    const std::vector<float> plain{0, 0.005f, 0.01f, 0.015f, 1};
    // The low two bits of the first byte double the step that many times: 0xFF80 is -128, times 8
    // gives -0.0512 m. Status bits that report no tracking yield nothing. After a fragment the
    // decoder has to find the next packet, and in the last case one of the two identical packets
    // is lost in doing so.
    const std::pair<std::string, std::vector<float>> cases[] = {
        {"\x8D\x86" + data, {7, 0.01f, 0.02f, 0.03f, 0.5f}},
        {"\x83\x83\xFF\x80\x7F\x8F\x90\x88", {0, -0.0512f, 13.062f, -11.4144f, 1}},
        {"\x80\x81" + data + "\x80\x80" + data, {}},
        {"\x12\x80\x34" + packet, plain},
        {"\x8F\x8F\x8F" + packet, plain},
        {packet.substr(0, 4) + packet, plain},
        {packet.substr(0, 6) + packet, plain},
        {packet.substr(0, 3) + packet + packet, plain},
    };
    for (const auto& [bytes, expected] : cases) {
        DynaSightDecoder decoder;
        std::vector<float> values;
        for (const char byte : bytes)
            if (const auto reading = decoder.feed(byte)) {
                const auto [x, y, z] = reading->position;
                values.insert(values.end(), {static_cast<float>(reading->target), x, y, z, reading->confidence});
            }
        EXPECT_THAT(values, isNear(expected)) << testing::PrintToString(bytes);
    }
}

} // namespace
} // namespace qv::test
