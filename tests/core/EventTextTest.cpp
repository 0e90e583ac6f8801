/*
 * Pins down the text form of an Event, "{time-count<bytes:items}", which serialize() and
 * operator<< write and parseText() and operator>> read. Fixed texts settle the exact bytes, what a
 * lenient reader accepts and what a failed read leaves behind. Random values and texts then
 * compare the fast conversions in valueText with the standard stream operators, which serve as the
 * reference. Two tests guard against the global locale and against heap allocation in steady use.
 */
#include "support/Allocations.h"
#include "support/Events.h"

#include <bit>
#include <cmath>
#include <cstring>
#include <random>

namespace qv::test {
namespace {

using testing::ElementsAre;
using namespace std::string_literals;

// The 4 counts the items and the 125 their bytes, commas included. Each item is
// type.name#length=value, in order of name; "[3:1.5;2;3]" has 11 bytes, hence #11.
constexpr const char* standardText = "{1000.250000-4<125:unsigned_short.button#1=0,float.confidence#1=1,"
                                     "vector<float>.orientation#11=[4:0;0;0;1],vector<float>.position#11=[3:1.5;2;3]}";

Event standardEvent()
{
    Event event = poseEvent({1.5, 2, 3});
    event.getButton();
    event.getConfidence();
    event.time = 1000.25;
    return event;
}

// Computes the byte count, so a case can give a wrong item count or a bad item without also
// breaking the frame: (1, "int.a#1=7") gives "{5.000000-1<9:int.a#1=7}".
std::string eventText(int count, const std::string& items)
{
    return "{5.000000-" + std::to_string(count) + '<' + std::to_string(items.size()) + ':' + items + '}';
}

TEST(EventText, IsWrittenByteForByte)
{
    EXPECT_EQ(standardEvent().serialize(), standardText);

    Event empty;
    empty.time = 1000.25;
    std::ostringstream out;
    out << empty << ' ' << 0.5;
    // The number after the event shows that the stream stays in fixed notation with six decimals
    // once an event was written to it.
    EXPECT_EQ(out.str(), "{1000.250000-0<0:} 0.500000");
}

TEST(EventText, EveryTypeComesBack)
{
    constexpr float infinity = std::numeric_limits<float>::infinity();
    Event event;
    event.time = -1e40;
    event.setAttribute("a", true);
    event.setAttribute("b", ' ');
    event.setAttribute<signed char>("c", -3);
    event.setAttribute<unsigned char>("d", 0);
    event.setAttribute("e", -2147483647);
    event.setAttribute("f", -(1L << 62));
    event.setAttribute<short>("g", -32768);
    event.setAttribute("h", ~0u);
    event.setAttribute("i", ~0ul);
    event.setAttribute<unsigned short>("j", 65535);
    event.setAttribute("k", -std::nan(""));
    event.setAttribute("l", -1.5e-300L);
    event.setAttribute("m", 1e-5f);
    // Holds the format's own separators and a zero byte, so only the length before the '=' can
    // tell where the value ends.
    event.setAttribute("n", " two, words}\n\0=#."s);
    event.setAttribute("o", ""s);
    event.setAttribute("p", std::vector<float>{infinity, -infinity, std::nanf(""), 1e6f});
    event.setAttribute("q", std::vector<float>{});

    const std::string text = event.serialize();
    EXPECT_THAT(text, testing::HasSubstr("double.k#3=nan,long_double.l#9=-1.5e-300,float.m#5=1e-05"));
    EXPECT_THAT(text, testing::EndsWith("=[4:inf;-inf;nan;1e+06],vector<float>.q#4=[0:]}"));

    Event parsed = standardEvent();
    ASSERT_TRUE(parsed.parseText(text));
    EXPECT_EQ(parsed.serialize(), text);
    Event streamed;
    // The stream reader takes one byte after the closing brace, so a text that ends at the brace
    // would fail.
    std::istringstream in(text + '\n');
    ASSERT_TRUE(in >> streamed);
    EXPECT_EQ(streamed.serialize(), text);
}

TEST(EventText, WhatIsAcceptedAndWhatRemainsAfterAFailure)
{
    // The valid rows show the leniency: blanks in the header, any separator between items,
    // trailing bytes in a number, and extra bytes after the last counted item. The others fail
    // through counts or lengths that reach beyond the text, a repeated name, an unknown type, or a
    // value outside its type, such as 40000 for a short.
    const struct {
        std::string text;
        bool valid;
        // Attributes left after the call. Items read before the faulty one stay, so a repeated "a"
        // leaves 1.
        int remaining;
    } cases[] = {
        {" \n{ 5 - 1 < 9 :int.a#1=7}", true, 1},
        {eventText(2, "int.a#1=7|int.b#5=12abc"), true, 2},
        {eventText(1, "int.a# +1x=7,ignored"), true, 1},
        {eventText(1, "vector<float>.v#7=[2:1]2]"), true, 1},
        {eventText(1, "vector<float>.v#9=[2: 1 ;2;"), true, 1},
        {eventText(1, "vector<float>.v#7=[2:1,2]"), false, 0},
        {eventText(1, "vector<float>.v#15=[4000000000:1;]"), false, 0},
        {eventText(2, "int.a#1=7"), false, 1},
        {eventText(2, "int.a#1=7,int.a#1=8"), false, 1},
        {eventText(2, "int.a#1=7,Int.b#1=8"), false, 1},
        {eventText(1, "bool.a#1=2"), false, 0},
        {eventText(1, "short.a#5=40000"), false, 0},
        {eventText(1, "int.a#2=7"), false, 0},
        {eventText(1, "string.a#-1=7"), false, 0},
        {eventText(1, "string.a#99999999999999999999=7"), false, 0},
        {eventText(1, "int#1=a.7"), false, 0},
        {eventText(1, "float.confidence#1=x"), false, 0},
        {"{5-1<4000000000:int.a#1=7}", false, 0},
        {"{5-1>9:int.a#1=7}", false, 0},
        {"{x-0<0:}", false, 0},
        {"", false, 0},
    };
    for (const auto& [text, valid, remaining] : cases) {
        SCOPED_TRACE(text);
        Event parsed = standardEvent();
        EXPECT_EQ(parsed.parseText(text), valid);
        // The event began with four attributes, so 0 proves that even a failed read drops the old
        // ones. This must come before getPosition(), which adds an attribute.
        EXPECT_EQ(parsed.getSize(), remaining);
        EXPECT_THAT(parsed.getPosition(), ElementsAre(0, 0, 0));

        Event streamed = standardEvent();
        std::istringstream in(text + '\n');
        EXPECT_EQ(!(in >> streamed).fail(), valid);
        EXPECT_EQ(streamed.getSize(), remaining);
        EXPECT_EQ(streamed.time, parsed.time);
    }
}

TEST(EventText, StreamReaderTakesOneByteAfterTheBrace)
{
    std::istringstream in(standardText + "X"s + eventText(1, "int.a#1=7"));
    Event event;
    EXPECT_TRUE(in >> event);
    EXPECT_EQ(in.peek(), '{');
    // The second text ends at its brace. Looking for one more byte meets the end and fails the
    // stream, although the event has already been filled, as the last check shows.
    EXPECT_FALSE(in >> event);
    EXPECT_TRUE(in.eof());
    EXPECT_EQ(valueOf<int>(event, "a"), 7);
}

TEST(EventText, IgnoresTheHostsLocale)
{
    struct Continental : std::numpunct<char> {
        char do_decimal_point() const override { return ','; }
        char do_thousands_sep() const override { return '.'; }
        std::string do_grouping() const override { return "\3"; }
    };
    // With this facet 1000.25 would be written as "1.000,250000". The streams below are created
    // while it is global and so pick it up. The locale owns the facet, and the old locale is
    // restored before the checks.
    const std::locale original = std::locale::global(std::locale(std::locale::classic(), new Continental));
    Event event = standardEvent();
    event.setAttribute("long_double", "wide", "1234.5");
    std::stringstream stream;
    stream << event << '\n';
    Event back;
    stream >> back;
    std::locale::global(original);

    EXPECT_EQ(back.time, 1000.25);
    EXPECT_EQ(valueOf<long double>(back, "wide"), 1234.5L);
}

TEST(EventText, SteadyFlowAllocatesNothing)
{
    Event event = standardEvent();
    std::string text;
    // The text takes 145 bytes, so appending never has to grow the string. The parse that follows
    // meets an event that already has the same attributes and can reuse them.
    text.reserve(200);
    EXPECT_EQ(allocationsDuring([&] { event.appendText(text); }), 0u);
    EXPECT_EQ(allocationsDuring([&] { event.parseText(text); }), 0u);
    EXPECT_EQ(event.serialize(), standardText);
}

template <class T>
void expectWrittenAsByStream(T value)
{
    if (!std::isfinite(value))
        return;
    std::ostringstream reference;
    reference << value;
    std::string text;
    valueText::append(text, value);
    // A failed ASSERT leaves only this helper; the loop that called it carries on.
    ASSERT_EQ(text, reference.str());
}

template <class T>
void expectReadAsByStream(const std::string& text)
{
    std::istringstream reference(text);
    T expected{};
    reference >> expected;
    T value{};
    ASSERT_EQ(valueText::parse(text, value), !reference.fail()) << text;
    if (!reference.fail()) {
        // Comparing bytes tells -0 from 0, which == does not.
        ASSERT_EQ(std::memcmp(&value, &expected, sizeof value), 0) << text;
    }
}

TEST(EventText, FastPathAgreesWithTheStreamOperatorsOnRandomValues)
{
    std::mt19937_64 random(1);
    for (int i = 0; i < 20000; ++i) {
        // The fixed seed repeats the same values in each run. The top four bits also pick a
        // divisor from 1 to 32768 for the ties: 250001 / 2 = 125000.5 lies midway between two
        // numbers of six digits.
        const std::uint64_t bits = random();
        expectWrittenAsByStream(std::bit_cast<double>(bits));
        expectWrittenAsByStream(std::bit_cast<float>(static_cast<std::uint32_t>(bits)));
        // Few binary digits, so that rounding often meets a tie.
        expectWrittenAsByStream(static_cast<float>(bits % 4000000) / static_cast<float>(1 << (bits >> 60)));
        expectWrittenAsByStream(static_cast<long>(bits));

        Event event;
        event.time = static_cast<double>(bits >> 13) / 1000;
        ASSERT_EQ(event.serialize(), '{' + std::to_string(event.time) + "-0<0:}");
    }
}

TEST(EventText, FastPathAgreesWithTheStreamOperatorsOnRandomTexts)
{
    // Digits, points and signs appear more than once to make them likelier, so that many of the
    // texts of 0 to 11 characters come close to being numbers.
    constexpr std::string_view alphabet = "00112345678999..--+eEx ";
    std::mt19937 random(2);
    for (int i = 0; i < 20000; ++i) {
        std::string text(random() % 12, ' ');
        for (char& c : text)
            c = alphabet[random() % alphabet.size()];
        expectReadAsByStream<float>(text);
        expectReadAsByStream<double>(text);
        expectReadAsByStream<bool>(text);
        expectReadAsByStream<int>(text);
        expectReadAsByStream<unsigned short>(text);

        const std::string vector = "[2:" + text + ";1]";
        std::vector<float> fast, slow;
        ASSERT_EQ(valueText::parse(vector, fast), valueText::parseWithStream(vector, slow)) << vector;
        // Also compared when both parsers fail, so they must leave the same elements behind.
        ASSERT_EQ(fast, slow) << vector;
    }
}

} // namespace
} // namespace qv::test
