/*
 * Stores text under keys and checks what comes back when it is read as numbers, and what text
 * results when numbers are stored. The last test feeds a scanner directly with a view of limited
 * length. Every test builds its own table or scanner, so their order does not matter. Markers such
 * as -1 and 9 fill the targets beforehand, which shows what a read has left alone.
 */
#include "core/StringTable.h"

#include <gmock/gmock.h>

namespace qv::test {
namespace {

using testing::ElementsAre;

TEST(StringTable, TypedReadsStopAtTheFirstTextThatIsNoNumber)
{
    // Ints honour the octal prefix where floats see plain decimals: 010 gives 8 and 10, while 0x1F
    // is 31 for both. A sign can begin the next number without a space, so 4-5 yields two values,
    // but a comma ends the reading.
    const struct {
        const char* text;
        int count;
        std::array<int, 3> ints;
        std::array<float, 3> floats;
    } cases[] = {
        {"1 2", 2, {1, 2, -1}, {1, 2, -1}},          {" 1\t2\n3 4", 3, {1, 2, 3}, {1, 2, 3}},
        {"0x1F 010 +7", 3, {31, 8, 7}, {31, 10, 7}}, {"4-5", 2, {4, -5, -1}, {4, -5, -1}},
        {"5,6", 1, {5, -1, -1}, {5, -1, -1}},        {"abc", 0, {-1, -1, -1}, {-1, -1, -1}},
        {"", 0, {-1, -1, -1}, {-1, -1, -1}},
    };
    for (const auto& expected : cases) {
        SCOPED_TRACE(expected.text);
        StringTable table;
        table.put("key", expected.text);
        std::array ints{-1, -1, -1};
        std::array floats{-1.0f, -1.0f, -1.0f};
        EXPECT_EQ(table.get("key", ints.data(), 3), expected.count);
        EXPECT_EQ(table.get("key", floats.data(), 3), expected.count);
        EXPECT_EQ(ints, expected.ints);
        EXPECT_EQ(floats, expected.floats);
        // The optional form is all or nothing: fewer than three numbers give no value instead of a
        // partly filled one.
        EXPECT_EQ(table.getFloats<3>("key").has_value(), expected.count == 3);
    }
}

TEST(StringTable, SingleNumbersAndVectors)
{
    StringTable table;
    table.put("octal", "010x");
    table.put("exponent", "1.5e3");
    table.put("three", "0 0 1");
    EXPECT_EQ(table.getInt("octal"), 8);
    EXPECT_EQ(table.getUnsignedShort("octal"), 10);
    EXPECT_EQ(table.getFloat("exponent"), 1500);
    EXPECT_EQ(table.getDouble("missing"), std::nullopt);

    // A missing key leaves the vector as it was, while a found one resizes it to four and pads
    // with zero.
    std::vector<float> values{9};
    EXPECT_EQ(table.get("missing", values, 4), 0);
    EXPECT_THAT(values, ElementsAre(9));
    EXPECT_EQ(table.get("three", values, 4), 3);
    EXPECT_THAT(values, ElementsAre(0, 0, 1, 0));
    EXPECT_EQ(table.size(), 3u);
}

TEST(StringTable, NumbersAreWrittenInFull)
{
    StringTable table;
    const float floats[] = {1, 2.5f, -3};
    table.put("floats", floats, 3);
    table.put("none", floats, 0);
    table.put("int", -7);
    table.put("huge", 1e300);
    EXPECT_EQ(table.get("floats"), "1.000000 2.500000 -3.000000");
    EXPECT_EQ(table.get("none"), "");
    EXPECT_EQ(table.get("int"), "-7");
    // 301 digits, the point and six decimals.
    EXPECT_EQ(table.get("huge").size(), 308u);
    EXPECT_EQ(table.getDouble("huge"), 1e300);
}

TEST(StringTable, KeysComeInByteOrder)
{
    StringTable table;
    for (const char* key : {"b", "a", "B", "gone"})
        table.put(key, "");
    table.remove("gone");

    KeyIterator keys(table);
    std::string order;
    while (keys.hasMoreKeys())
        order += keys.nextElement();
    EXPECT_EQ(order, "Bab");
    EXPECT_EQ(keys.nextElement(), "");
}

TEST(TextScanner, NeverReadsPastItsText)
{
    // The view ends after 34, so the 56 behind it in memory must not be read.
    TextScanner scanner(std::string_view("fr 12,ff 3456", 11));
    EXPECT_EQ(scanner.readDecimal(), std::nullopt);
    EXPECT_EQ(scanner.readWord(), "fr");
    EXPECT_EQ(scanner.readDecimal(), 12);
    EXPECT_TRUE(scanner.skip(","));
    EXPECT_EQ(scanner.readHex(), 255u);
    EXPECT_EQ(scanner.readDouble(), 34);
    EXPECT_EQ(scanner.readDouble(), std::nullopt);
}

} // namespace
} // namespace qv::test
