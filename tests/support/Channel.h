#pragma once

#include "core/io/FileDescriptor.h"
#include "support/Wait.h"

#include <string>
#include <string_view>

namespace qv::test {

/// The simulated device's end of a byte stream. A receive that runs out of time, or meets the end of the stream,
/// answers the empty text and keeps the bytes that it has.
class Channel {
public:
    explicit Channel(FileDescriptor descriptor = FileDescriptor()) : descriptor(std::move(descriptor)) {}

    /// False if the other side is gone.
    bool send(std::string_view bytes);

    std::string receive(std::size_t count, const Deadline& deadline = patience);
    /// Up to and including the delimiter.
    std::string receiveUntil(std::string_view delimiter, const Deadline& deadline = patience);
    /// Whatever has arrived, waiting for at least one byte.
    std::string receiveSome(const Deadline& deadline = patience);

    /// Whether the other side ends the stream. What it sends before that can still be received.
    bool waitForEnd(const Deadline& deadline = patience);

    /// Ends the stream; for a pseudo-terminal, pulls the cable.
    void close() { descriptor.close(); }
    bool isOpen() const { return descriptor.isOpen(); }
    int fd() const { return descriptor.get(); }

private:
    bool readMore(const Deadline& deadline);
    std::string take(std::size_t count);

    FileDescriptor descriptor;
    std::string held;
    bool ended = false;
};

} // namespace qv::test
