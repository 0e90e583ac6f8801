/*
 * Feeds k-space planes to the reconstruction node and checks the images that come out. A single
 * sample in the corner of a plane turns into an image with the same value everywhere, its
 * magnitude divided by 8 and cut to a whole number, so the expected pixels can be worked out by
 * hand. channelEvent() builds the input, graphWith() the node, and each test sends events and
 * reads the results from the rig.
 */
#include "app/ScannerTests.h"
#include "support/Rig.h"

#include <functional>

namespace qv::test {
namespace {

using testing::Each;

constexpr int side = 256;

std::string graphWith(const std::string& attributes)
{
    return "<Probe><RDSRecon " + attributes + "><Feed/></RDSRecon></Probe>";
}

/// A k-space that is zero but for the first real sample of some lines.
Event channelEvent(int channel, const std::map<int, std::int16_t>& firstOfLine)
{
    std::vector<std::int16_t> plane(side * side);
    Event event = poseEvent({static_cast<float>(channel), 2, 3}, {0, 1, 0, 0});
    // The imaginary image is built while the plane is still zero; after the loop below it would
    // hold the real samples too.
    event.setAttribute("imag_data", Image(side, side, 2, plane.data()));
    for (const auto& [line, value] : firstOfLine)
        plane[line * side] = value;
    event.setAttribute("real_data", Image(side, side, 2, plane.data()));
    event.setAttribute("channel", channel);
    event.setAttribute("xsize", side);
    event.setAttribute("ysize", side);
    // The test can then tell that the image gets a time of its own.
    event.time = 0;
    return event;
}

TEST(RDSRecon, LastChannelGivesTheSumOfThoseThatCameSinceTheLastImage)
{
    // 0x3 is read as three channels, so channel 2 is the last and completes an image even though
    // channel 1 never came. 23 / 8 gives 2 and 15 / 8 gives 1, hence 3. The second image is 80 / 8
    // = 10, without anything left over from channel 0.
    Rig rig("", graphWith("channels='0x3'"));
    rig.send(channelEvent(0, {{0, -23}}));
    EXPECT_TRUE(rig.events().empty());
    rig.send(channelEvent(2, {{0, 15}}));
    rig.send(channelEvent(2, {{0, 80}}));

    ASSERT_EQ(rig.events().size(), 2u);
    const Event& first = rig.events()[0];
    EXPECT_THAT(pixelsOf(first, "image"), Each(2 + 1));
    EXPECT_THAT(first.getPosition(), isNear({2, 2, 3}));
    EXPECT_THAT(first.getOrientation(), isNear({0, 1, 0, 0}));
    EXPECT_EQ(first.getSize(), 3);
    EXPECT_GT(first.time, 0);
    EXPECT_THAT(pixelsOf(rig.events()[1], "image"), Each(10));
}

TEST(RDSRecon, LineOrderDecidesTheRows)
{
    // Equal samples in the rows 0 and 128 cancel in every odd row of the image.
    for (const auto& [attributes, lineOfRow128] :
         {std::pair("lineorder='out_in'", 255), {"lineorder='linear' channels='x'", 128}, {"channels='0'", 128}}) {
        // The channel counts 'x' and '0' both act as one channel, so the event for channel 0 gives
        // an image at once. In even rows the samples add up to 84, and 84 / 8 is cut to 10.
        Rig rig("", graphWith(attributes));
        rig.send(channelEvent(0, {{0, 42}, {lineOfRow128, 42}}));
        const std::vector<std::int16_t> pixels = pixelsOf(rig.events().at(0), "image");
        for (int row = 0; row < side; ++row)
            ASSERT_EQ(pixels.at(row * side), row % 2 == 0 ? 10 : 0) << attributes;
    }
}

TEST(RDSRecon, SumsWrapInSixteenBits)
{
    std::map<int, std::int16_t> bright;
    for (int line = 0; line < 25; ++line)
        bright[line] = 32001;
    Rig rig("", graphWith("channels='2'"));
    rig.send(channelEvent(0, bright));
    rig.send(channelEvent(1, {{0, 80}}));
    // 25 * 32001 / 8 is cut to 100003. With the 10 of channel 1 that makes 100013, which wraps to
    // -31059 in sixteen bits.
    EXPECT_EQ(pixelsOf(rig.events().at(0), "image").at(0), 100003 + 10 - 2 * 65536);
}

TEST(RDSRecon, DropsUnusableEventsAndLogsThatOnce)
{
    const auto retyped = [](const char* name) {
        // Keeps the attribute's name but gives it a double, so a lookup by name alone would still
        // find it.
        return [name](Event& event) { event.delAttribute(name) && event.setAttribute(name, 256.0); };
    };
    const std::function<void(Event&)> faults[] = {
        [](Event& event) { event.setAttribute("channel", 1); },
        [](Event& event) { event.setAttribute("channel", -1); },
        [](Event& event) { event.setAttribute("xsize", 512); },
        [](Event& event) { event.delAttribute("ysize"); },
        [](Event& event) { event.delAttribute("real_data"); },
        [](Event& event) { event.setAttribute("imag_data", Image()); },
        [](Event& event) {
            // Claims a full plane of 131072 bytes, although it was given only two.
            Image outgrown(1, 1, 2, "ab");
            outgrown.SetSize(side, side, 2);
            event.setAttribute("real_data", outgrown);
        },
        retyped("channel"),
        retyped("imag_data"),
        retyped("position"),
    };
    for (const auto& fault : faults) {
        SCOPED_TRACE(&fault - faults);
        Rig rig("", graphWith(""));
        Event event = channelEvent(0, {});
        fault(event);
        rig.send(event);
        // The same event again, to show that the log entry is not repeated.
        rig.send(event);
        EXPECT_TRUE(rig.events().empty());
        EXPECT_EQ(rig.log.count("qv:RDSRecon skips"), 1);
    }
}

} // namespace
} // namespace qv::test
