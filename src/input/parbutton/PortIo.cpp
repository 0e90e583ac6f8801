/*
 * Implements PortIo with the processor's port instructions on x86-64 Linux, and with a stub that
 * refuses access elsewhere.
 */
#include "input/parbutton/PortIo.h"

#ifdef __x86_64__
#include <sys/io.h>
#endif

#include <cerrno>

namespace qv {
namespace {

class HardwarePorts final : public PortIo {
public:
#ifdef __x86_64__
    int requestAccess(std::uint16_t first, unsigned count) override
    {
        // The permission belongs to the calling thread, so the same thread should do the reads and
        // writes.
        return ioperm(first, count, 1) == 0 ? 0 : errno;
    }
    std::uint8_t read(std::uint16_t port) override
    {
        return inb(port);
    }
    void write(std::uint16_t port, std::uint8_t value) override
    {
        // outb takes the value first, the reverse of write.
        outb(value, port);
    }
#else
    int requestAccess(std::uint16_t, unsigned) override
    {
        // Being nonzero, this makes openPort fail, so no source is created.
        return ENOSYS;
    }
    std::uint8_t read(std::uint16_t) override
    {
        return 0;
    }
    void write(std::uint16_t, std::uint8_t) override {}
#endif
};

} // namespace

std::unique_ptr<PortIo> PortIo::hardware()
{
    return std::make_unique<HardwarePorts>();
}

} // namespace qv
