#pragma once

#include "core/StringTable.h"
#include "core/io/TcpStream.h"

namespace qv {

/// A module's connection to the TCP server that its configuration element names. Connecting and sending take a second
/// at most, and log their failure unless a stop request caused it. One thread at a time.
class ServerLink {
public:
    /// Reads "host" and "port".
    void configure(const StringTable& attributes);

    /// Replaces an earlier connection, and forgets what was held from it.
    bool connect(const StopSignal& stop);
    bool send(Bytes bytes, const StopSignal& stop);

    /// Waits, however long it takes, until at least that many bytes are held.
    IoStatus fill(std::size_t count, const StopSignal& stop)
    {
        return reader.fill(fd(), count, Deadline::never(), stop);
    }

    // As in StreamReader.
    Bytes held() const { return reader.held(); }
    Bytes take(std::size_t count) { return reader.take(count); }

    void close() { stream.close(); }
    int fd() const { return stream.fd(); }

private:
    std::optional<SocketAddress> server;
    TcpStream stream;
    StreamReader reader;
};

} // namespace qv
