#pragma once

#include "core/io/Bytes.h"
#include "core/io/StopSignal.h"

#include <cerrno>
#include <vector>

// Transfers on a serial line or a socket that a deadline or a stop request ends. The descriptor is borrowed.

namespace qv {

struct ReadResult {
    IoStatus status;
    /// Within the caller's buffer; empty unless the status is Done.
    Bytes bytes;
};

/// Whether errno only says that a transfer should be tried again.
inline bool shouldRetry()
{
    return errno == EAGAIN || errno == EINTR;
}

/// Waits for input and reads what is there. After Closed or Failed, which a pulled cable gives at once and every time,
/// the caller pauses or gives up.
ReadResult readSome(int fd, MutableBytes buffer, const Deadline& deadline, const StopSignal& stop);

/// Writes every byte, without raising SIGPIPE on a socket. A terminal must be non-blocking for the wait to be bounded.
IoStatus writeAll(int fd, Bytes bytes, const Deadline& deadline, const StopSignal& stop);

/// Gathers a stream's bytes until a record is whole. A read that times out keeps what it has, and storage grows only
/// with the bytes that arrive.
class StreamReader {
public:
    /// Reads until at least that many bytes are held.
    IoStatus fill(int fd, std::size_t count, const Deadline& deadline, const StopSignal& stop);

    /// Good until the next fill.
    Bytes held() const { return Bytes(buffer).subspan(begin, end - begin); }

    /// Removes and answers the first bytes held, as many as there are up to count. Good until the next fill.
    Bytes take(std::size_t count);

    void clear() { begin = end = 0; }

private:
    std::vector<std::uint8_t> buffer;
    std::size_t begin = 0;
    std::size_t end = 0;
};

} // namespace qv
