/*
 * Runs the benchmarks and prints how the median time of one compares with that of another, next to
 * a goal for the ratio. Each Ratio puts a copy of itself in a shared list when it is constructed.
 * While the benchmarks run, the reporter collects times under their names, and its last step looks
 * up both names of each pair.
 */
#include "Ratio.h"
#include "core/Event.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <vector>

namespace qv::bench {
namespace {

std::vector<Ratio>& ratios()
{
    // A local static exists from the first call on, so even a Ratio constructed during static
    // initialization finds the list ready.
    static std::vector<Ratio> all;
    return all;
}

/// Prints the ratios of the median times in place of the usual table.
class RatioReporter : public benchmark::BenchmarkReporter {
public:
    bool ReportContext(const Context&) override { return true; }

    void ReportRuns(const std::vector<Run>& runs) override
    {
        for (const Run& run : runs) {
            if (run.error_occurred) {
                std::printf("%s failed: %s\n", run.benchmark_name().c_str(), run.error_message.c_str());
                failed = true;
            } else if (run.run_type == Run::RT_Iteration) {
                // Without the counter an iteration counts as one unit. For example, 0.002 s over
                // 1000 iterations is 2000 ns, or 500 ns each with 4 units.
                const auto units = run.counters.find("units");
                nanoseconds[run.benchmark_name()].push_back(run.real_accumulated_time * 1e9 /
                                                            static_cast<double>(run.iterations) /
                                                            (units == run.counters.end() ? 1 : units->second.value));
            }
        }
    }

    void Finalize() override
    {
        std::printf("%-58s %14s %14s %6s %6s\n", "", "measured", "reference", "ratio", "goal");
        for (const Ratio& ratio : ratios()) {
            // A benchmark that was filtered out or failed may have no times. The check also keeps
            // at() in median() from throwing.
            if (!nanoseconds.contains(ratio.measured) || !nanoseconds.contains(ratio.reference))
                continue;
            const double measured = median(ratio.measured);
            const double reference = median(ratio.reference);
            std::printf("%-58s %11.1f ns %11.1f ns %6.2f %6.2f%s\n", ratio.title.c_str(), measured, reference,
                        measured / reference, ratio.goal, measured / reference > ratio.goal ? "  missed" : "");
        }
    }

    bool failed = false;

private:
    double median(const std::string& name)
    {
        std::vector<double>& times = nanoseconds.at(name);
        std::ranges::sort(times);
        // With an even number of times this takes the upper middle one: of 1, 2, 3 and 4 it is 3.
        return times[times.size() / 2];
    }

    std::map<std::string, std::vector<double>> nanoseconds;
};

} // namespace

Ratio::Ratio(std::string title, std::string measured, std::string reference, double goal)
    : title(std::move(title)), measured(std::move(measured)), reference(std::move(reference)), goal(goal)
{
    ratios().push_back(*this);
}

} // namespace qv::bench

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    qv::Event::registerAllKnownTypes();
    qv::bench::RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    return reporter.failed ? 1 : 0;
}
