/*
 * Converts between geographic angles and strip coordinates with truncated power series in the
 * distance from the central meridian. The base class calls convert, and the mode fixed at
 * construction picks the direction, which also decides how the four coefficients are read.
 * Latitude or northing comes first in a triple, longitude or easting second.
 */
#include "common/geodesy/GKTransformNode.h"

#include "core/MathUtils.h"

#include <cmath>

namespace qv {
namespace {

constexpr double degree = MathUtils::GradToRad;
/// How far Ferro lies west of Greenwich.
constexpr double ferroOffset = (17 + 40.0 / 60) * degree;
constexpr double falseNorthing = 5'000'000;

double square(double value)
{
    return value * value;
}

} // namespace

// A meridian of 31 becomes 31 - 17.667 = 13.333 degrees east of Greenwich, stored in radians.
GKTransformNode::GKTransformNode(double a, double b, double meridian, double alpha, double beta, double gamma,
                                 double delta, Mode mode)
    : GeodeticTransformation(a, b), centralMeridian(meridian * degree - ferroOffset), alpha(alpha), beta(beta),
      gamma(gamma), delta(delta), mode(mode)
{}

auto GKTransformNode::convert(const Coordinates& position) const -> Coordinates
{
    return mode == ToGrid ? toGrid(position) : fromGrid(position);
}

auto GKTransformNode::toGrid(const Coordinates& geographic) const -> Coordinates
{
    const auto [phi, lambda, height] = geographic;
    // The length of the meridian from the equator to phi. Alpha counts per degree, so phi is
    // divided by degree there, while the sines take radians.
    const double arc =
        alpha * (phi / degree) - beta * std::sin(2 * phi) + gamma * std::sin(4 * phi) - delta * std::sin(6 * phi);

    const double l = lambda - centralMeridian;
    const double n = ellipsoid.normalRadius(phi);
    const double eta2 = etaSquared(phi);
    const double t2 = square(std::tan(phi));
    const double u = l * std::cos(phi);
    const double u2 = u * u;

    const double northSeries = 1 + u2 * (5 - t2 + 9 * eta2 + 4 * eta2 * eta2) / 12 +
                               u2 * u2 * (61 - 58 * t2 + t2 * t2 + 270 * eta2 - 330 * t2 * eta2) / 360;
    const double eastSeries =
        1 + u2 * (1 - t2 + eta2) / 6 + u2 * u2 * (5 - 18 * t2 + t2 * t2 + 14 * eta2 - 58 * t2 * eta2) / 120;
    // The base class narrows the result to float, whose steps are 0.5 m near 5,400,000 but about
    // 0.03 m near 400,000, so taking off the false northing keeps digits. The easting is negative
    // west of the central meridian.
    return {arc + n * l * u * std::sin(phi) / 2 * northSeries - falseNorthing, n * u * eastSeries, height};
}

auto GKTransformNode::fromGrid(const Coordinates& grid) const -> Coordinates
{
    const auto [northing, easting, height] = grid;
    // The latitude if each degree of the meridian were alpha long. The sine terms then correct it
    // to the footpoint, the latitude on the central meridian that has this northing.
    const double sigma = degree * (northing + falseNorthing) / alpha;
    const double footpoint =
        sigma + degree * (beta * std::sin(2 * sigma) + gamma * std::sin(4 * sigma) + delta * std::sin(6 * sigma));

    const double n = ellipsoid.normalRadius(footpoint);
    const double meridianRadius = (1 - ellipsoid.e2) * n * square(n / ellipsoid.a);
    const double eta2 = etaSquared(footpoint);
    const double t = std::tan(footpoint);
    const double t2 = t * t;
    const double v = easting / n;
    const double v2 = v * v;

    const double latitudeSeries =
        1 - v2 * (5 + 3 * t2 + eta2 - 9 * t2 * eta2) / 12 + v2 * v2 * (61 + 90 * t2 + 45 * t2 * t2) / 360;
    const double longitudeSeries = 1 - v2 * (1 + 2 * t2 + eta2) / 6 + v2 * v2 * (5 + 28 * t2 + 24 * t2 * t2) / 120;
    return {footpoint - easting * v * t / (2 * meridianRadius) * latitudeSeries,
            centralMeridian + v / std::cos(footpoint) * longitudeSeries, height};
}

// The factor before the cosine is the second eccentricity squared, 0 for a sphere. The base class
// converts only with positive axes, so b is not zero here.
double GKTransformNode::etaSquared(double latitude) const
{
    return (square(ellipsoid.a / b) - 1) * square(std::cos(latitude));
}

} // namespace qv
