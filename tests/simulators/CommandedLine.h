#pragma once

#include "core/io/StreamIo.h"
#include "support/Pty.h"

#include <mutex>

namespace qv::test {

/// The serial line of a simulated device that takes commands. It keeps all that the driver has sent.
class CommandedLine {
public:
    /// Waits briefly for input, and answers what has come and is not yet consumed. The simulator's thread.
    std::string_view pending(const StopSignal& stop)
    {
        std::uint8_t buffer[256];
        const Bytes bytes = readSome(pty.fd(), buffer, 5ms, stop).bytes;
        const std::lock_guard lock(mutex);
        transcript += asText(bytes);
        return std::string_view(transcript).substr(consumed);
    }

    void consume(std::size_t count) { consumed += count; }

    /// What the driver has left unread for too long is lost.
    void send(std::string_view bytes) { writeAll(pty.fd(), asBytes(bytes), 0ms, StopSignal::none()); }

    /// Any thread.
    std::string received() const
    {
        const std::lock_guard lock(mutex);
        return transcript;
    }

    Pty pty;

private:
    mutable std::mutex mutex;
    std::string transcript;
    std::size_t consumed = 0;
};

} // namespace qv::test
