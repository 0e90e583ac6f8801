#include "Ratio.h"
#include "core/Event.h"

#include <benchmark/benchmark.h>

#include <cstdio>

namespace qv::bench {
namespace {

Event trackedPose()
{
    Event event;
    event.setPosition({123.456f, -78.9012f, 1034.57f});
    event.setOrientation({0.182574f, -0.365148f, 0.547723f, 0.730297f});
    event.setConfidence(0.5f);
    event.setButton(1);
    return event;
}

void printEightFloats(benchmark::State& state)
{
    const Event event = trackedPose();
    const std::vector<float>& p = event.getPosition();
    const std::vector<float>& q = event.getOrientation();
    char text[256];
    for ([[maybe_unused]] auto _ : state) {
        std::snprintf(text, sizeof text, "%g %g %g %g %g %g %g %g", p[0], p[1], p[2], q[0], q[1], q[2], q[3],
                      event.getConfidence());
        benchmark::DoNotOptimize(text);
    }
}
BENCHMARK(printEightFloats);

void writeEventText(benchmark::State& state)
{
    const Event event = trackedPose();
    for ([[maybe_unused]] auto _ : state)
        benchmark::DoNotOptimize(event.serialize());
}
BENCHMARK(writeEventText);

void readEventText(benchmark::State& state)
{
    const std::string text = trackedPose().serialize();
    Event event;
    for ([[maybe_unused]] auto _ : state)
        event.deserialize(text);
    if (event.serialize() != text)
        state.SkipWithError("the event did not come back");
}
BENCHMARK(readEventText);

void readEventTextFromStream(benchmark::State& state)
{
    std::istringstream in(trackedPose().serialize() + '\n');
    Event event;
    for ([[maybe_unused]] auto _ : state)
        in.seekg(0) >> event;
    if (!in)
        state.SkipWithError("the event did not come back");
}
BENCHMARK(readEventTextFromStream);

const Ratio writing("Event text written / snprintf of its floats", "writeEventText", "printEightFloats", 1.5);
const Ratio reading("Event text read / that snprintf", "readEventText", "printEightFloats", 2);
const Ratio streaming("Event text read from a stream / that snprintf", "readEventTextFromStream", "printEightFloats",
                      2);

} // namespace
} // namespace qv::bench
