#pragma once

#include <string>

namespace qv::bench {

/// Declares, as an object at namespace scope, that two benchmarks are to be compared. Their names are those that
/// Google Benchmark prints. A benchmark that sets the counter "units" is taken per unit, not per iteration.
struct Ratio {
    Ratio(std::string title, std::string measured, std::string reference, double goal);

    std::string title;
    std::string measured;
    std::string reference;
    /// The most that measured / reference should be.
    double goal;
};

} // namespace qv::bench
