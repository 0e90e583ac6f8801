#pragma once

#include "simulators/ScannerSimulator.h"

namespace qv::test {

/// Answers the first request with a short record, the second with "#", and each further one with a pose whose x counts
/// up from 1: position (x, -2.5, 30), orientation (0.1, 0.7, -0.5, 0.5).
class EndoScoutSimulator final : public ScannerSimulator {
public:
    explicit EndoScoutSimulator(std::uint16_t port = reservePort()) : ScannerSimulator(port) { startServing(); }
    ~EndoScoutSimulator() override { worker.stop(); }

    std::string configuration() const override { return "<EndoScoutConfig" + serverAttributes(port()) + "/>"; }
    std::string source() const override { return "<EndoScoutSource number='1'/>"; }

    // The text, filled up with blanks.
    static std::string shortRecord(std::string_view text);
    static std::string longRecord(std::string_view text);

private:
    void serve(Channel& client) override;
};

} // namespace qv::test
