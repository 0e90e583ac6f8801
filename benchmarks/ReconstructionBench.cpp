#include "Ratio.h"
#include "rds/RDSRecon.h"

#include <benchmark/benchmark.h>
#include <newmat/newmatap.h>

#include <random>

namespace qv::bench {
namespace {

constexpr int side = 256;
constexpr int channels = 4;

std::vector<std::int16_t> noisePlane()
{
    std::minstd_rand random;
    std::vector<std::int16_t> plane(side * side);
    std::ranges::generate(plane, [&] { return static_cast<std::int16_t>(random()); });
    return plane;
}

/// As many transforms as there are rows and columns in all channels, of one vector that stays in the cache.
void bareTransforms(benchmark::State& state)
{
    const std::vector<std::int16_t> noise = noisePlane();
    NEWMAT::ColumnVector u(side), v(side), x(side), y(side);
    std::copy_n(noise.begin(), side, u.Store());
    std::copy_n(noise.rbegin(), side, v.Store());
    for ([[maybe_unused]] auto _ : state)
        for (int i = 0; i < channels * 2 * side; ++i)
            NEWMAT::FFT(u, v, x, y);
}
BENCHMARK(bareTransforms);

void reconstructImage(benchmark::State& state)
{
    Image::registerAttributeType();
    Event event;
    event.setAttribute("real_data", Image(side, side, 2, noisePlane().data()));
    event.setAttribute("imag_data", Image(side, side, 2, noisePlane().data()));
    event.setAttribute("xsize", side);
    event.setAttribute("ysize", side);
    RDSRecon node(channels, "out_in");
    const auto sendScan = [&] {
        for (int channel = 0; channel < channels; ++channel) {
            event.setAttribute("channel", channel);
            node.onEventGenerated(event, node);
        }
    };
    // Only a node's first scan allocates its matrices.
    sendScan();
    for ([[maybe_unused]] auto _ : state)
        sendScan();
}
BENCHMARK(reconstructImage);

const Ratio reconstruction("Image of 4 channels / their bare newmat transforms", "reconstructImage", "bareTransforms",
                           1.3);

} // namespace
} // namespace qv::bench
