#pragma once

#include "simulators/ScannerSimulator.h"

#include <complex>
#include <functional>

namespace qv::test {

/// A raw data server that sends the same scan again and again, in pieces of irregular size.
class RDSSimulator final : public ScannerSimulator {
public:
    using Sample = std::complex<double>;

    static constexpr int channels = 3;
    static constexpr std::uint32_t lineFlag = 2;
    static constexpr std::uint32_t completeFlag = 4;

    RDSSimulator() : ScannerSimulator(reservePort()) { startServing(); }
    ~RDSSimulator() override { worker.stop(); }

    std::string configuration() const override;
    /// Emits the reconstructed images.
    std::string source() const override;

    /// The k-space of the scan, in whole numbers: two bright spots, which each channel sees with its own gain and
    /// phase.
    static Sample sample(int channel, int row, int column);

    /// With its header and correct checksums.
    static std::string packet(std::uint32_t flags, const std::string& raw = "", const std::string& message = "");
    /// The raw part for the samples of the columns 0 to 255.
    static std::string line(const std::function<Sample(int column)>& sampleAt);

private:
    void serve(Channel& client) override;
};

} // namespace qv::test
