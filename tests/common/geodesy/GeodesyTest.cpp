/*
 * Converts positions between latitude, longitude and height, Cartesian coordinates and a map grid,
 * and compares them with known values or with the input of a round trip. Angles are in radians and
 * lengths in metres, so the matchers use a separate tolerance for each. The attribute strings hold
 * no angle brackets, which lets the same text configure a rig or an element nested in another.
 */
#include "common/NodeRig.h"

#include <numbers>

namespace qv::test {
namespace {

using testing::ElementsAre;
using testing::FloatNear;

constexpr float pi = std::numbers::pi_v<float>;

// The worked example of the Ordnance Survey's guide to coordinate systems, on the Airy ellipsoid:
// 52° 39' 27.2531" N, 1° 43' 4.5177" E, 24.7 m high.
constexpr float latitude = 0.919047978f;
constexpr float longitude = 0.029983388f;
const std::string airy = " a='6377563.396' b='6356256.909'";

// A float resolves half a metre on the Earth.
constexpr float lengthTolerance = 0.75f;
// Floats near pi are about 2.4e-7 apart, so this allows little more than one step, or some two
// metres on the ground.
constexpr float angleTolerance = 3e-7f;

auto isGeographic(const std::vector<float>& expected)
{
    return ElementsAre(FloatNear(expected[0], angleTolerance), FloatNear(expected[1], angleTolerance),
                       FloatNear(expected[2], lengthTolerance));
}

TEST(Geodesy, EllipsoidBothWaysAllAroundTheEarth)
{
    constexpr float x = 3874938.849f, y = 116218.624f, z = 5047168.208f;
    // The signs of x and y choose the quadrant of the longitude. At the poles both are zero and
    // the longitude is expected as 0. Heights add to the axis there: 6356256.909 + 10 gives the
    // last z.
    const std::pair<std::vector<float>, std::vector<float>> cases[] = {
        {{latitude, longitude, 24.7f}, {x, y, z}},
        {{latitude, pi - longitude, 24.7f}, {-x, y, z}},
        {{-latitude, longitude - pi, 24.7f}, {-x, -y, -z}},
        {{0, -pi / 2, 100}, {0, -6377663.396f, 0}},
        {{pi / 2, 0, 0}, {0, 0, 6356256.909f}},
        {{-pi / 2, 0, 10}, {0, 0, -6356266.909f}},
    };
    for (const auto& [geographic, cartesian] : cases) {
        EXPECT_THAT(NodeRig("EventEllipsoidTransform" + airy).resultOf(poseEvent(geographic)).getPosition(),
                    isNear(cartesian, lengthTolerance));
        NodeRig back("EventEllipsoidTransform mode='toEllipsoid'" + airy);
        EXPECT_THAT(back.resultOf(poseEvent(cartesian)).getPosition(), isGeographic(geographic));
    }
}

TEST(Geodesy, WithoutMinorAxisTheEllipsoidIsASphere)
{
    // The distance from the centre is the root of 18, 4.2426407, which leaves a height of
    // 2.2426407 above the radius 2.
    NodeRig rig("EventEllipsoidTransform mode='toEllipsoid' a='2'");
    const Event result = rig.resultOf(at(5, buttonEvent(3, poseEvent({0, 3, 3}))));
    EXPECT_THAT(result.getPosition(), isNear({pi / 4, pi / 2, 2.2426407f}));
    EXPECT_EQ(result.time, 5);
    EXPECT_EQ(result.getButton(), 3);
    // The centre has no direction, yet has to give plain zeros.
    EXPECT_THAT(rig.resultOf(poseEvent({0, 0, 0})).getPosition(), ElementsAre(0, 0, 0));
}

// The example's grid is a transverse Mercator strip about 2° W with the scale 0.9996012717, which is folded into the
// axes and the series here.
const std::string strip =
    "EventGKTransform a='6375020.481' b='6353722.490' meridian='15.666666667' alpha='111079.314984'";
const std::string toGrid = strip + " mode='to' beta='15973.4880' gamma='16.7045' delta='0.0217'";
const std::string fromGrid = strip + " beta='0.143802468' gamma='0.000210537' delta='0.000000422'";

TEST(Geodesy, GridBothWays)
{
    // Published as E 651409.903, N 313177.270, from an origin at 49° N that has E 400000, N -100000.
    constexpr double arcToOrigin = 5427063.815;
    // Northing comes first, then easting. 313177.270 + 100000 is the distance from the origin, the
    // arc extends it to the equator, and taking off 5000000 leaves 840241.085, where floats are
    // 0.0625 apart.
    const std::vector<float> grid = {313177.270 + 100000 + arcToOrigin - 5000000, 651409.903 - 400000, 24.7f};
    const std::vector<float> geographic = {latitude, longitude, 24.7f};

    EXPECT_THAT(NodeRig(toGrid).resultOf(poseEvent(geographic)).getPosition(), isNear(grid, 0.25f));
    EXPECT_THAT(NodeRig(fromGrid).resultOf(poseEvent(grid)).getPosition(), isGeographic(geographic));
}

TEST(Geodesy, GridSeriesAgreeFarFromTheMeridianWhereTheirLastTermsCount)
{
    // The inner element turns the position into grid coordinates and the outer one turns it back,
    // so the input is also the expected result. Both longitudes lie about 0.12 radians from the
    // meridian at 2° W, one on each side.
    NodeRig rig(fromGrid, "<" + toGrid + "><Feed/></EventGKTransform>");
    for (const std::vector<float>& geographic : {std::vector{0.7f, 0.085f, 1.0f}, {-0.3f, -0.155f, 2.0f}})
        EXPECT_THAT(rig.resultOf(poseEvent(geographic)).getPosition(), isGeographic(geographic));
}

TEST(Geodesy, UnusableAxesAreLoggedOnceAndLeavePositionsAlone)
{
    for (const char* tag :
         {"EventGKTransform", "EventEllipsoidTransform a='5' b='x'", "EventGKTransform a='-1' b='1'"}) {
        NodeRig rig(tag);
        // This event goes first so that a message repeated for each event would be counted twice
        // below.
        rig.send(Event());
        EXPECT_THAT(rig.resultOf(poseEvent({1, 2, 3})).getPosition(), ElementsAre(1, 2, 3)) << tag;
        EXPECT_EQ(rig.log.count("must be positive"), 1) << tag;
    }
}

} // namespace
} // namespace qv::test
