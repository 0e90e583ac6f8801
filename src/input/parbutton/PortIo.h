#pragma once

#include <cstdint>
#include <memory>

namespace qv {

/// The processor's I/O ports. Access is granted to a thread, and a port that it has not been granted must not be read
/// or written: that would end the process.
class PortIo {
public:
    /// The machine's own ports. Only x86-64 has them; elsewhere every request for access is refused.
    static std::unique_ptr<PortIo> hardware();

    virtual ~PortIo() = default;

    /// For `count` ports from `first` on. Answers 0, or the errno value that says why not.
    virtual int requestAccess(std::uint16_t first, unsigned count) = 0;
    virtual std::uint8_t read(std::uint16_t port) = 0;
    virtual void write(std::uint16_t port, std::uint8_t value) = 0;
};

} // namespace qv
