/*
 * Moves bytes over a descriptor in waits that a deadline or a stop signal can end. Reading waits
 * first and then takes what is there, while writing tries first and waits only when the descriptor
 * is full. StreamReader builds on readSome and keeps its unread bytes between two indices of one
 * buffer.
 */
#include "core/io/StreamIo.h"

#include <sys/socket.h>

namespace qv {

ReadResult readSome(int fd, MutableBytes buffer, const Deadline& deadline, const StopSignal& stop)
{
    for (;;) {
        if (const IoStatus status = stop.waitFor(fd, POLLIN, deadline); status != IoStatus::Done)
            return {status, {}};
        const ssize_t count = read(fd, buffer.data(), buffer.size());
        if (count > 0)
            return {IoStatus::Done, buffer.first(count)};
        if (count == 0)
            return {IoStatus::Closed, {}};
        if (!shouldRetry())
            return {IoStatus::Failed, {}};
    }
}

IoStatus writeAll(int fd, Bytes bytes, const Deadline& deadline, const StopSignal& stop)
{
    while (!bytes.empty()) {
        ssize_t count = send(fd, bytes.data(), bytes.size(), MSG_NOSIGNAL | MSG_DONTWAIT);
        // A serial line is no socket and refuses send, so it gets a plain write.
        if (count < 0 && errno == ENOTSOCK)
            count = write(fd, bytes.data(), bytes.size());

        if (count >= 0)
            bytes = bytes.subspan(count);
        else if (!shouldRetry())
            return IoStatus::Failed;
        else if (const IoStatus status = stop.waitFor(fd, POLLOUT, deadline); status != IoStatus::Done)
            return status;
    }
    return IoStatus::Done;
}

IoStatus StreamReader::fill(int fd, std::size_t count, const Deadline& deadline, const StopSignal& stop)
{
    constexpr std::size_t leastRoom = 16384;
    while (end - begin < count) {
        // Moves the unread bytes to the front to reuse the room of those taken: begin 100 and end
        // 300 become 0 and 200.
        if (begin > 0) {
            std::ranges::copy(held(), buffer.begin());
            end -= std::exchange(begin, 0);
        }
        // Leaves at least leastRoom bytes behind end and never shrinks. A large count alone
        // reserves nothing, as each turn adds room only after bytes have come.
        buffer.resize(std::max(buffer.size(), end + leastRoom));

        const auto [status, bytes] = readSome(fd, MutableBytes(buffer).subspan(end), deadline, stop);
        if (status != IoStatus::Done)
            return status;
        end += bytes.size();
    }
    return IoStatus::Done;
}

Bytes StreamReader::take(std::size_t count)
{
    // Only the index moves, so the view stays good until fill shifts or reallocates the buffer.
    const Bytes taken = held().first(std::min(count, end - begin));
    begin += taken.size();
    return taken;
}

} // namespace qv
