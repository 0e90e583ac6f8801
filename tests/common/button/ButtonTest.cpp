/*
 * Drives the button nodes with words of bits and checks the words that come out. The filter pushes
 * a word through fixed stages: button groups, inversion, mask and map. The operator combines the
 * latest words of two ports, and the hold filter stores what arrives and emits once per cycle.
 * Setting texts give one character per bit, starting with bit 0, so they read in the opposite
 * direction to a hexadecimal number.
 */
#include "common/NodeRig.h"

namespace qv::test {
namespace {

using testing::ElementsAre;

// Equal digits tie bits into a group: bit 0 governs bits 1 and 2 and sets bit 3, while bit 4
// governs bit 5. A pressed governing bit clears itself and its group. With 0x27, bit 0 clears bits
// 0 to 2 and leaves 0x20; with 0x36, bit 4 clears bits 4 and 5, and bit 3 is added, giving 0x0E.
const std::string groups = "validtrans='0---7---' radiobuttons='-00--7--' setbuttononvalidtrans='---0'";

TEST(ButtonFilter, Stages)
{
    // Bits without a character keep their value. The row with three settings fixes the order of
    // the stages: 0x00 is inverted to 0x03, masked to 0x02 and mapped to 0x01. In the row with
    // 778, bit 1 moves to bit 7, but 8 is out of range, so bit 2 stays and the result is 0x84.
    const struct {
        std::string attributes;
        unsigned short pressed, expected;
    } cases[] = {
        {"", 0xFFA5, 0xA5},
        {"buttonmask='10x'", 0xFF, 0xF9},
        {"invert='1x1-----1'", 0x03, 0x06},
        {"buttonmap='10'", 0x05, 0x06},
        {"buttonmap='778'", 0x06, 0x84},
        {"invert='11' buttonmask='0' buttonmap='-0'", 0x00, 0x01},
        {groups, 0x27, 0x20},
        {groups, 0x36, 0x0E},
        {"validtrans='0------' radiobuttons='-00-----' setbuttononvalidtrans='---0'", 0x07, 0x07},
    };
    const OutputCapture trace;
    for (const auto& [attributes, pressed, expected] : cases) {
        NodeRig rig("ButtonFilter " + attributes);
        const Event result = rig.resultOf(at(5, buttonEvent(pressed)));
        EXPECT_EQ(result.getButton(), expected) << attributes;
        EXPECT_EQ(result.time, 5);
        // The message also appears when the two settings are absent, so only the rows with
        // complete groups expect none.
        EXPECT_EQ(rig.log.count("qv:ButtonFilterNode error. validtrans && radiobuttons must be exact 8 chars long. "
                                "SETTINGS IGNORED !!\n"),
                  attributes == groups ? 0 : 1);
    }
}

TEST(ButtonFilter, Trace)
{
    NodeRig rig("ButtonFilter invert='01000011' buttonmask='11111110' buttonmap='--5' " + groups);
    // Capturing starts after the node is built, so the exact comparison covers the output of this
    // one event.
    const OutputCapture trace;
    rig.send(buttonEvent(0x36));
    EXPECT_EQ(trace.text(), R"(
got button                  :01101100
validTransBits              :10001000
set to 0 buttonbits         :00001100
buttonbits after no VT      :01100000
validTransSetButtonBit      :00010000
set buttonbits on VT        :00010000
buttonbits  after VT        :01110000
invert with                 :01000011
buttonbits after invert     :00110011
buttonmask                  :11111110
buttonbits after buttonmask :00110010
buttonbits after buttonmap  :00010110
)");
}

TEST(ButtonOp, CombinesTheLatestWordsOfItsPorts)
{
    // Only the exact text OR selects the union: 3 | 5 is 7, then 4 | 5 is 5. The lower-case text
    // gives the intersection, 3 & 5 = 1 and 4 & 5 = 4, with a silent port counting as 0.
    const std::tuple<std::string, int, int, int> cases[] = {{"OR", 3, 7, 5}, {"or", 0, 1, 4}};
    for (const auto& [op, alone, both, updated] : cases) {
        NodeRig rig("ButtonOp op='" + op + "'", "<Arg1><Feed name='1'/></Arg1><Arg2><Feed name='2'/></Arg2><Feed/>");
        EXPECT_FALSE(rig.answerTo(buttonEvent(0xFF)));
        EXPECT_EQ(rig.resultOf(buttonEvent(3), "1").getButton(), alone);
        EXPECT_EQ(rig.resultOf(buttonEvent(5), "2").getButton(), both);
        const Event result = rig.resultOf(at(9, buttonEvent(4)), "1");
        EXPECT_EQ(result.getButton(), updated);
        EXPECT_EQ(result.time, 9);
    }
}

std::vector<int> buttonsOfCycles(Rig& rig, int cycles)
{
    rig.events().clear();
    for (int i = 0; i < cycles; ++i)
        rig.cycle();
    std::vector<int> buttons;
    for (const Event& event : rig.events())
        buttons.push_back(event.getButton());
    return buttons;
}

TEST(ButtonHoldFilter, HoldsEachPressedBitForItsOwnCycles)
{
    NodeRig rig("ButtonHoldFilter");
    EXPECT_THAT(buttonsOfCycles(rig, 2), ElementsAre());
    EXPECT_FALSE(rig.answerTo(buttonEvent(0x0181)));
    EXPECT_THAT(buttonsOfCycles(rig, 3), ElementsAre(0x81, 0x81, 0x81));
    rig.send(buttonEvent(0x01));
    EXPECT_THAT(buttonsOfCycles(rig, 1), ElementsAre(0x81));
    rig.send(at(5, buttonEvent(0, poseEvent({1, 2, 3}))));
    // A released bit lasts two more cycles by default. Bit 7 was released one cycle before bit 0,
    // so it also goes out one cycle earlier.
    EXPECT_THAT(buttonsOfCycles(rig, 4), ElementsAre(0x81, 0x01, 0, 0));
    EXPECT_THAT(rig.events().back().getPosition(), ElementsAre(1, 2, 3));
    EXPECT_GT(rig.events().back().time, 5);
}

TEST(ButtonHoldFilter, OffDuration)
{
    // The duration may be hexadecimal, and a negative one holds nothing after the release.
    const std::pair<std::string, std::vector<int>> cases[] = {{"0x3", {1, 1, 1, 0}}, {"-1", {0, 0, 0, 0}}};
    for (const auto& [duration, expected] : cases) {
        NodeRig rig("ButtonHoldFilter offDuration='" + duration + "'");
        rig.send(buttonEvent(1));
        EXPECT_THAT(buttonsOfCycles(rig, 1), ElementsAre(1));
        rig.send(buttonEvent(0));
        EXPECT_EQ(buttonsOfCycles(rig, 4), expected);
    }
}

} // namespace
} // namespace qv::test
