/*
 * Buffers the stream's input in `held`, so that a test can take it by count, by delimiter or as it
 * comes. The receive functions call readMore until `held` satisfies them, then cut the answer off
 * its front with take. Surplus bytes wait there for the next call.
 */
#include "support/Channel.h"

#include "core/io/StreamIo.h"

namespace qv::test {

bool Channel::send(std::string_view bytes)
{
    return writeAll(fd(), asBytes(bytes), patience, StopSignal::none()) == IoStatus::Done;
}

std::string Channel::receive(std::size_t count, const Deadline& deadline)
{
    while (held.size() < count)
        if (!readMore(deadline))
            return {};
    return take(count);
}

std::string Channel::receiveUntil(std::string_view delimiter, const Deadline& deadline)
{
    while (held.find(delimiter) == std::string::npos)
        if (!readMore(deadline))
            return {};
    return take(held.find(delimiter) + delimiter.size());
}

std::string Channel::receiveSome(const Deadline& deadline)
{
    if (held.empty())
        readMore(deadline);
    return take(held.size());
}

bool Channel::waitForEnd(const Deadline& deadline)
{
    // The deadline is checked here as well, since reads keep succeeding while the other side goes
    // on sending.
    while (readMore(deadline) && !deadline.hasPassed()) {
    }
    return ended;
}

bool Channel::readMore(const Deadline& deadline)
{
    std::uint8_t buffer[4096];
    const auto [status, bytes] = readSome(fd(), buffer, deadline, StopSignal::none());
    held += asText(bytes);
    // Any other status leaves `ended` false, so waitForEnd answers true only for a stream that
    // closed or failed.
    ended = status == IoStatus::Closed || status == IoStatus::Failed;
    return status == IoStatus::Done;
}

std::string Channel::take(std::size_t count)
{
    std::string taken = held.substr(0, count);
    held.erase(0, count);
    return taken;
}

} // namespace qv::test
