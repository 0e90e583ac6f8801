#pragma once

#include "simulators/ScannerSimulator.h"

namespace qv::test {

/// A scanner's tracking or image service, whichever the client asks for. The x of body 0, and the "wsid" of the
/// slices, count the records of a connection from 1.
class DravikSimulator final : public ScannerSimulator {
public:
    /// The service and the number are those of `source`.
    explicit DravikSimulator(std::string service = "tracking", int number = 0, std::uint16_t port = reservePort());
    ~DravikSimulator() override { worker.stop(); }

    std::string configuration() const override { return "<DravikConfig/>"; }
    std::string source() const override;

    /// The body with its length before it.
    static std::string message(const std::string& body);

    /// Body 0 is at (x, 2, 3) with the orientation (0.1, 0.7, -0.5, 0.5), body 1 at (x, 20, 30) with (0, 0.6, 0, 0.8).
    static std::string trackingRecord(float x, std::int32_t status0 = 0, std::int32_t status1 = 0);

    /// A slice 2.5 thick with "tblpos" 4000000000 and "patpos" 3. Its lower left corner is (1, 2, 3), from where its
    /// rows run 10 along y and its columns 20 along z.
    static std::string imageRecord(std::uint32_t wsid, std::uint32_t xdim, std::uint32_t ydim,
                                   const std::vector<std::int16_t>& pixels);

private:
    void serve(Channel& client) override;
    std::string receiveMessage(Channel& client) const;

    std::string service;
    int number;
};

} // namespace qv::test
