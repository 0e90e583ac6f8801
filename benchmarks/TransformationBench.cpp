#include "Ratio.h"
#include "common/CallbackModule.h"
#include "core/Context.h"
#include "core/MathUtils.h"
#include "core/OSUtils.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>

#include <unistd.h>

namespace qv::bench {
namespace {

struct PlainPose {
    double time = 0;
    float position[3] = {123.456f, -78.9012f, 1034.57f};
    float orientation[4] = {0.182574f, -0.365148f, 0.547723f, 0.730297f};
    float confidence = 0.5f;
    unsigned short button = 1;
};

void transformPlainStruct(benchmark::State& state)
{
    struct {
        float translation[3] = {1, 2, 3};
        float scale[3] = {1, 1, 1};
        float rotation[4] = {0.5f, 0.5f, 0.5f, 0.5f};
        float confidenceFactor = 1;
    } by;
    PlainPose in, out;
    for ([[maybe_unused]] auto _ : state) {
        benchmark::DoNotOptimize(by);
        benchmark::DoNotOptimize(in);
        MathUtils::rotateVector(by.rotation, in.position, out.position);
        for (int i = 0; i < 3; ++i)
            out.position[i] = out.position[i] * by.scale[i] + by.translation[i];
        MathUtils::multiplyQuaternion(by.rotation, in.orientation, out.orientation);
        out.confidence = in.confidence * by.confidenceFactor;
        out.button = in.button;
        out.time = OSUtils::currentTime();
        benchmark::DoNotOptimize(out);
    }
}
BENCHMARK(transformPlainStruct);

/// Builds a source under so many transformations and a callback named "top", and answers the source.
Node& buildChain(Context& context, std::int64_t length)
{
    const auto path = std::filesystem::temp_directory_path() / ("quorvane_chain" + std::to_string(getpid()) + ".xml");
    std::ofstream file(path);
    file << "<Quorvane><configuration/><Callback name='top'>";
    for (int i = 0; i < length; ++i)
        file << "<EventTransform translation='1 2 3' scale='1 1 1' rotationtype='quaternion' rotation='1 1 1 1'>";
    file << "<TestSource/>";
    for (int i = 0; i < length; ++i)
        file << "</EventTransform>";
    file << "</Callback></Quorvane>" << std::flush;

    StringTable silent;
    silent.put("active", "off");
    context.getModule("LogConfig")->init(silent, nullptr);
    context.parseConfiguration(path);
    std::filesystem::remove(path);

    Node* node = context.getRootNode();
    while (node->countChildren() > 0)
        node = node->getChild(node->countChildren() - 1);
    return *node;
}

void transformChain(benchmark::State& state)
{
    Context context(1);
    Node& source = buildChain(context, state.range(0));
    benchmark::IterationCount arrived = 0;
    dynamic_cast<CallbackModule&>(*context.getModule("CallbackConfig"))
        .setCallback(
            "top", [](CallbackNode&, Event&, void* count) { ++*static_cast<benchmark::IterationCount*>(count); },
            &arrived);

    const PlainPose pose;
    Event event;
    event.setPosition(pose.position);
    event.setOrientation(pose.orientation);
    event.setConfidence(pose.confidence);
    event.setButton(pose.button);
    for ([[maybe_unused]] auto _ : state)
        source.updateObservers(event);

    state.counters["units"] = static_cast<double>(state.range(0));
    if (arrived != state.iterations())
        state.SkipWithError("not every event arrived");
}
BENCHMARK(transformChain)->Arg(1)->Arg(10)->Arg(100);

const Ratio single("One EventTransform / its arithmetic on a plain struct", "transformChain/1", "transformPlainStruct",
                   3);
const Ratio chain("Transformation in a chain of 100 / in a chain of 10", "transformChain/100", "transformChain/10",
                  1.5);

} // namespace
} // namespace qv::bench
