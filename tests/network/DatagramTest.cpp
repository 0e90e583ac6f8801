/*
 * Pins down the datagram format from both ends. The encoder is compared with literal bytes and
 * filled up to its size limit, while the decoder is given sound and damaged datagrams. A small
 * helper turns whatever the decoder yields into one string, so that each case is a single
 * comparison.
 */
#include "network/Datagram.h"

#include "network/Wire.h"

#include <gmock/gmock.h>

namespace qv::test {
namespace {

using namespace std::string_literals;

std::string decode(const std::string& bytes)
{
    DatagramDecoder decoder(asBytes(bytes));
    // next() is called even after a refused header; the cases marked "invalid" therefore also
    // require that it yields nothing then.
    std::string found = decoder.isValid() ? "" : "invalid";
    while (const auto record = decoder.next())
        found +=
            std::to_string(record->station) + std::string(record->name) + '=' + std::string(record->eventText) + ' ';
    return found;
}

TEST(Datagram, EncoderWritesTheDocumentedBytes)
{
    DatagramEncoder encoder;
    ASSERT_TRUE(encoder.add({3, "wand", "{123456.000000-0<0:}"}));
    // The header takes 10 bytes: magic, version, highest station 3, one record, payload size 0x20.
    // The record size counts its own 6 bytes of station, size and name length, then "wand" with
    // its NUL and 20 characters with theirs: 6 + 5 + 21 = 32. The s suffix keeps the embedded
    // NULs.
    EXPECT_EQ(asText(encoder.finish(3)), "\xBE\xEF\x02\x00\x00\x03\x00\x01\x00\x20"
                                         "\x00\x03\x00\x20\x00\x04wand\0{123456.000000-0<0:}\0"s);
    EXPECT_TRUE(encoder.empty());
}

// An unnamed record costs 8 bytes beside its text, so 32760 makes 32768 and is refused. After
// 32758 bytes, "n" with "y" would need 10 and reach 32768 again, while "y" alone needs 9 and fills
// the payload to 32767.
TEST(Datagram, PayloadStaysBelow32768Bytes)
{
    DatagramEncoder encoder;
    EXPECT_FALSE(encoder.add({0, "", std::string(32760, 'x')}));
    EXPECT_TRUE(encoder.add({0, "", std::string(32750, 'x')}));
    EXPECT_FALSE(encoder.add({1, "n", "y"}));
    EXPECT_TRUE(encoder.add({1, "", "y"}));
    EXPECT_EQ(encoder.finish(1).size(), 10u + 32767);
}

TEST(Datagram, DecoderTakesWhatIsSoundAndStopsAtTheFirstFault)
{
    const std::string a = record(1, "a", "name");
    // Without a name, the name length is at offset 4, the text at 7 and its NUL at 8, which the
    // replacements below rely on.
    const std::string b = record(2, "b");
    // A station out of range is skipped and decoding goes on, whereas a record whose lengths do
    // not fit ends it, even if a sound one follows. The count limits the records taken but may
    // exceed what is there.
    const std::tuple<const char*, std::string, std::string> cases[] = {
        {"two records", datagram(5, 2, a + b), "1name=a 2=b "},
        {"short header", datagram(5, 0, "").substr(0, 9), "invalid"},
        {"magic", datagram(5, 1, a).replace(1, 1, "\xEE"), "invalid"},
        {"version", datagram(5, 1, a).replace(3, 1, "\x01"), "invalid"},
        {"payload size is not used", datagram(5, 1, "") + b, "2=b "},
        {"count too high", datagram(5, 3, a + b), "1name=a 2=b "},
        {"count too low", datagram(5, 1, a + b), "1name=a "},
        {"count negative", datagram(5, -1, a), ""},
        {"stations out of range", datagram(2, 3, record(3, "x") + record(-1, "x") + b), "2=b "},
        {"cut record", datagram(5, 2, b + a.substr(0, a.size() - 1)), "2=b "},
        {"negative name length", datagram(5, 2, std::string(b).replace(4, 2, word(-1)) + a), ""},
        {"name longer than record", datagram(5, 2, std::string(b).replace(4, 2, word(2)) + a), ""},
        {"text without its NUL", datagram(5, 2, std::string(b).replace(8, 1, "c") + a), "2=bc 1name=a "},
        {"NUL within the text", datagram(5, 1, record(0, "x\0y"s)), "0=x\0y "s},
    };
    for (const auto& [what, bytes, expected] : cases)
        EXPECT_EQ(decode(bytes), expected) << what;
}

} // namespace
} // namespace qv::test
