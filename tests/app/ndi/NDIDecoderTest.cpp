/*
 * Feeds reply texts straight to the decoder, without a device. Unframing checks and strips the
 * CRC, and the parsers then cut the remaining text into fields of fixed width. What does not fit
 * its format is thrown as an error that quotes the reply.
 */
#include "ndi/NDIDecoder.h"

#include "Thrown.h"

#include <gmock/gmock.h>

namespace qv::test {
namespace {

using namespace testing;

// 67 characters: four quaternion values of 6, three coordinates of 7, an error of 6, then 8
// hexadecimal digits each for the port status and the frame number.
const std::string transform = "+07071+00000-07071+00001-001234+005678+123456+00123000002400000001A";

auto isMalformed(const std::string& reply)
{
    return Eq("NDICommands: Malformed reply received from the Aurora/Polaris: '" + reply + "'.");
}

TEST(NDIDecoder, ChecksAndRemovesTheCRC)
{
    EXPECT_EQ(NDIDecoder::calcCRC16("abc"), "9738");
    EXPECT_EQ(NDIDecoder::calcCRC16("123456789"), "BB3D");
    // A carriage return counts as a line feed in the sum.
    EXPECT_EQ(NDIDecoder::calcCRC16("a\rb"), NDIDecoder::calcCRC16("a\nb"));

    EXPECT_EQ(NDIDecoder::unframe("OKAYA896\n", true), "OKAY");
    // Without the check the four digits are still removed, but not compared.
    EXPECT_EQ(NDIDecoder::unframe("OKAYA897\n", false), "OKAY");
    // Too short to hold a CRC, so it comes back whole.
    EXPECT_EQ(NDIDecoder::unframe("OK\n", false), "OK\n");
    // A wrong digit, a lower case digit, a line too short and an empty one.
    for (const char* line : {"OKAYA897\n", "OKAYa896\n", "000\n", ""})
        EXPECT_EQ(thrownBy([&] { NDIDecoder::unframe(line, true); }),
                  "CRC error while communicating with the Aurora/Polaris.");
}

TEST(NDIDecoder, ReadsEveryFieldOfATrackingReply)
{
    const std::string reply = "030AMISSING000000310000001A\r0B" + transform + "\r0CDISABLED\r00C2";
    std::vector<TransformData> records;
    // With these multipliers -07071 becomes -0.7071 and -001234 becomes -12.34. Port status 0x240
    // sets the first and third of the later flags, and frame 1A is 26. The status and frame of a
    // missing tool are not taken over.
    const auto status = NDIDecoder::parseTracking(reply, {10000, 100}, records);
    EXPECT_EQ(status.text, "00C2");
    EXPECT_EQ(status.bits, 0xC2u);
    EXPECT_THAT(records,
                ElementsAre(FieldsAre("0A", false, false, true, Each(0), Each(0), 0, false, false, false, 0u),
                            FieldsAre("0B", true, false, false, ElementsAre(0.7071f, 0, -0.7071f, 0.0001f),
                                      ElementsAre(-12.34f, 56.78f, 1234.56f), 0.0000123f, true, false, true, 26u),
                            FieldsAre("0C", false, true, false, _, _, _, _, _, _, _)));
}

TEST(NDIDecoder, ReadsHandlesAndToolIdentifiers)
{
    std::vector<std::string> handles{"01"};
    // A count of 02, then a handle of two characters and a status of three for each port. Handles
    // are added to those already in the list.
    NDIDecoder::parsePortHandles("020A0010B001", handles);
    // The count is decimal, so this one is 0.
    NDIDecoder::parsePortHandles("0A0C001", handles);
    EXPECT_THAT(handles, ElementsAre("01", "0A", "0B"));

    // The identifier is trimmed at both ends but keeps its inner blank.
    EXPECT_EQ(NDIDecoder::parseToolID("02000000   TOOL01 00123456     31"), "TOOL01 00123456");
}

TEST(NDIDecoder, ShortOrGarbledRepliesAreErrors)
{
    // Position 27 lies inside the first coordinate.
    const std::string garbled = std::string(transform).replace(27, 1, "?");
    // The count is missing, cut, not a number or negative; then a record is missing, the status is
    // not hexadecimal, fewer records follow than counted, a value is garbled, or the last digit is
    // cut off.
    for (const std::string& reply :
         std::vector<std::string>{"", "0", "xx0000", "-10000", "01", "00zzzz", "020A" + transform + "\r0000",
                                  "010A" + garbled + "\r0000", "010A" + transform.substr(0, 66) + "\r0000"}) {
        std::vector<TransformData> records;
        EXPECT_THAT(thrownBy([&] { NDIDecoder::parseTracking(reply, {1, 1}, records); }), isMalformed(reply));
    }
    for (const char* reply : {"", "OKAY", "020A0010B00"}) {
        std::vector<std::string> handles;
        EXPECT_THAT(thrownBy([&] { NDIDecoder::parsePortHandles(reply, handles); }), isMalformed(reply));
    }
    // Too few characters, and an identifier made of blanks only.
    for (const std::string& reply : {std::string(30, 'x'), "02000000" + std::string(23, ' ') + "31"})
        EXPECT_THAT(thrownBy([&] { NDIDecoder::parseToolID(reply); }), isMalformed(reply));
}

} // namespace
} // namespace qv::test
