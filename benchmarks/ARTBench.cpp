#include "Ratio.h"
#include "input/art/ARTDataTrackerChomp.h"
#include "tool/Format.h"

#include <benchmark/benchmark.h>

#include <charconv>
#include <cmath>
#include <vector>

namespace qv::bench {
namespace {

constexpr int bodyCount = 16;

/// With as many decimals as the tracker writes.
std::string frameOfBodies()
{
    std::string frame = formatText("fr 21753\r\n6d %d", bodyCount);
    for (int id = 0; id < bodyCount; ++id) {
        const double angle = 0.37 * (id + 1);
        const double c = std::cos(angle);
        const double s = std::sin(angle);
        frame +=
            formatText(" [%d 1.000][%.3f %.3f %.3f %.4f %.4f %.4f][%f %f %f %f %f %f %f %f %f]", id, 900 * c, 700 * s,
                       1200 + 50 * angle, 170 * s, 80 * c, 29 * angle, c, s * c, s * s, -s, c * c, c * s, 0.0, -s, c);
    }
    return frame + "\r\n";
}

void convertARTNumbers(benchmark::State& state)
{
    const std::string frame = frameOfBodies();
    std::vector<const char*> numbers;
    for (std::size_t i = 1; i < frame.size(); ++i)
        if ((frame[i - 1] == ' ' || frame[i - 1] == '[') && frame[i] != '[')
            numbers.push_back(&frame[i]);

    for ([[maybe_unused]] auto _ : state)
        for (const char* number : numbers) {
            float value = 0;
            std::from_chars(number, frame.data() + frame.size(), value);
            benchmark::DoNotOptimize(value);
        }
}
BENCHMARK(convertARTNumbers);

void parseARTFrame(benchmark::State& state)
{
    const std::string frame = frameOfBodies();
    ARTDataTrackerChomp parser;
    for ([[maybe_unused]] auto _ : state)
        parser.chomp(frame);
    if (!parser.getBodyRecords()[bodyCount - 1].valid)
        state.SkipWithError("the frame was not read to its end");
    state.counters["bytes"] = static_cast<double>(frame.size());
}
BENCHMARK(parseARTFrame);

const Ratio parsing("ART frame of 16 bodies parsed / from_chars of its numbers", "parseARTFrame", "convertARTNumbers",
                    1.5);

} // namespace
} // namespace qv::bench
