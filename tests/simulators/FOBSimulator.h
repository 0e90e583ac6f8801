#pragma once

#include "simulators/CommandedLine.h"
#include "support/Simulator.h"

#include <array>

namespace qv::test {

/// A flock of the birds 1 (the master) and 2, on one line or on one each. It streams from the stream command until a
/// reset. Bird n reports the position words 0x1000 n, -0x2000, 0x7FFC and the quaternion 0.5, 0.25, -0.25, 0.125.
class FOBSimulator final : public Simulator {
public:
    explicit FOBSimulator(bool multi = false);
    ~FOBSimulator() override { worker.stop(); }

    std::string configuration() const override { return configuration("", ""); }
    /// With further attributes for the flock and for bird 2.
    std::string configuration(const std::string& flock, const std::string& secondBird) const;
    std::string source() const override { return "<FOBSource number='1'/>"; }

    const CommandedLine& line(int bird) const { return lines.at(bird - 1); }

    /// Without the number that follows it in a group.
    static std::string record(int bird);

private:
    void serve(int bird);

    const bool multi;
    std::array<CommandedLine, 2> lines;
    std::array<bool, 2> streaming{};
};

} // namespace qv::test
