/*
 * Feeds the text of tracking records to the decoder one character at a time and checks the bodies
 * that come out. decode() starts with a fresh decoder and collects a body whenever feed() returns
 * one, so a test can join several records and see what carries over from one to the next. The
 * tests cover the conversion of two axes into a quaternion, its precision, the handling of faulty
 * records and the button.
 */
#include "tessaly/TessalyDecoder.h"

#include "CrossProduct.h"
#include "simulators/TessalySimulator.h"
#include "support/Events.h"
#include "tool/Format.h"

namespace qv::test {
namespace {

using Fault = TessalyBody::Fault;
constexpr auto record = &TessalySimulator::record;

std::vector<TessalyBody> decode(std::string_view bytes)
{
    TessalyDecoder decoder;
    std::vector<TessalyBody> bodies;
    for (const char byte : bytes)
        if (const auto body = decoder.feed(byte))
            bodies.push_back(*body);
    return bodies;
}

TEST(TessalyDecoder, TurnsTheAxesIntoAQuaternion)
{
    constexpr float h = 0.70710678;
    // The quaternions are in the order x, y, z, w. The third case is a half turn with a trace of
    // -1, where the root of trace + 1 is 0 and cannot be divided by. Without a second axis the
    // quaternion must still turn the x axis into u: for (0.6, 0, 0.8) the first component is 1 - 2
    // * (0.316228² + 0.316228²) = 0.6.
    const struct {
        std::array<float, 3> u, v;
        std::vector<float> q;
    } cases[] = {
        {{1, 0, 0}, {0, 1, 0}, {0, 0, 0, 1}},
        {{0, 1, 0}, {-1, 0, 0}, {0, 0, h, h}},
        {{-1, 0, 0}, {0, 1, 0}, {0, 1, 0, 0}},
        // A tool without a second axis.
        {{1, 0, 0}, {0, 0, 0}, {h, 0, 0, h}},
        {{0.6, 0, 0.8}, {0, 0, 0}, {0.632456, -0.316228, 0.316228, 0.632456}},
        {{0, 0, 1}, {0, 0, 0}, {0, -h, 0, h}},
    };
    for (const auto& [u, v, q] : cases) {
        const TessalyBody body = decode(record({.position = {-1234.5, 0.25, 7}, .u = u, .v = v})).at(0);
        EXPECT_TRUE(body.valid);
        EXPECT_THAT(body.position, isNear({-1234.5, 0.25, 7}));
        EXPECT_THAT(body.orientation, isNear(q));
    }
}

/// The quaternion of a frame whose axes are the rows, with the trace positive, in the given precision.
template <class Real>
std::array<float, 4> quaternionOfRows(const std::array<float, 3>& u, const std::array<float, 3>& v,
                                      const std::array<float, 3>& w)
{
    const Real trace = Real{u[0]} + Real{v[1]} + Real{w[2]};
    // The root is taken in double precision for both types; the sums, the factor and the products
    // around it differ.
    const Real root = static_cast<Real>(std::sqrt(double{trace} + 1));
    const Real f = Real{0.5} / root;
    return {static_cast<float>((Real{v[2]} - Real{w[1]}) * f), static_cast<float>((Real{w[0]} - Real{u[2]}) * f),
            static_cast<float>((Real{u[1]} - Real{v[0]}) * f), static_cast<float>(root / 2)};
}

TEST(TessalyDecoder, ConvertsTheAxesInDoublePrecision)
{
    int turnsWhereSinglePrecisionDiffers = 0;
    // Up to 30 degrees the trace is at least 2 * cos(30°) + 1, about 2.73, so the formula for a
    // positive trace applies.
    for (int degrees = 1; degrees <= 30; ++degrees) {
        // Rounded as the device's text rounds them.
        const auto sixDigits = [](double value) { return std::stof(formatText("%.6f", value)); };
        const double angle = degrees * M_PI / 180;
        const std::array<float, 3> u{sixDigits(std::cos(angle)), sixDigits(std::sin(angle)), 0};
        // u turned by a right angle about z, so that the cross product points along z.
        const std::array<float, 3> v{-u[1], u[0], 0};
        const std::array<float, 3> w = cross(u.data(), v.data());

        const std::array<float, 4> expected = quaternionOfRows<double>(u, v, w);
        EXPECT_EQ(decode(record({.u = u, .v = v})).at(0).orientation, expected) << degrees;
        turnsWhereSinglePrecisionDiffers += quaternionOfRows<float>(u, v, w) != expected;
    }
    // If single precision gave the same results for all turns, the exact comparison above could
    // not tell the two apart.
    EXPECT_GT(turnsWhereSinglePrecisionDiffers, 0);
}

TEST(TessalyDecoder, FaultyRecordIsInvalidAndTheNextIsRead)
{
    const std::string good = record({});
    const auto with = [&](std::size_t at, std::size_t count, const std::string& text) {
        return std::string(good).replace(at, count, text);
    };
    // A record has 100 characters: three for the button, the opening bracket, three position
    // fields, the status and six axis fields. Offset 4 is the first character after the bracket,
    // where one more or one less changes the length. Offsets 40 and 80 are the first number of u
    // and the second of v; 1e38 fits a float, but the product 1e76 does not, so the record reads
    // well and is still invalid.
    const std::tuple<std::string, bool, Fault> cases[] = {
        {record({.status = 0x1010}), true, Fault::None},
        {record({.status = 0x1011}), false, Fault::None},
        {record({.status = 0x1A}), false, Fault::TooFewItems},
        {record({.position = {0, NAN, 0}}), false, Fault::TooFewItems},
        {with(89, 9, "        ?"), false, Fault::TooFewItems},
        {with(40, 9, "     1e38").replace(80, 9, "     1e38"), false, Fault::None},
        {with(4, 1, ""), false, Fault::WrongLength},
        {with(4, 0, " "), false, Fault::WrongLength},
        {with(4, 0, std::string(5000, '1')), false, Fault::WrongLength},
        {"<>", false, Fault::WrongLength},
    };
    for (const auto& [bytes, valid, fault] : cases) {
        SCOPED_TRACE(bytes);
        // The good record follows directly, so a decoder that lost its place in the faulty one
        // would not return it as the second body.
        const auto bodies = decode(bytes + good);
        ASSERT_EQ(bodies.size(), 2u);
        EXPECT_EQ(bodies[0].valid, valid);
        EXPECT_EQ(bodies[0].fault, fault);
        EXPECT_TRUE(bodies[1].valid);
    }
}

TEST(TessalyDecoder, ButtonHoldsForTheRestOfTheMeasurement)
{
    // The last record itself carries no button; it only keeps what the one before it reported.
    const auto bodies = decode(record({}) + record({.button = true}) + record({}));
    EXPECT_FALSE(bodies.at(0).button);
    EXPECT_TRUE(bodies.at(1).button);
    EXPECT_TRUE(bodies.at(2).button);
}

} // namespace
} // namespace qv::test
