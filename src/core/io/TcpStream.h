#pragma once

#include "core/io/SocketAddress.h"
#include "core/io/StreamIo.h"

namespace qv {

/// The client's end of a TCP connection. Read it with readSome or a StreamReader on `fd`. One thread at a time.
class TcpStream {
public:
    /// Replaces an earlier connection. A server without an address fails with EDESTADDRREQ.
    IoStatus connect(const std::optional<SocketAddress>& server, const Deadline& deadline, const StopSignal& stop);

    IoStatus send(Bytes bytes, const Deadline& deadline, const StopSignal& stop)
    {
        return writeAll(fd(), bytes, deadline, stop);
    }

    void close() { socket.close(); }
    bool isOpen() const { return socket.isOpen(); }
    /// -1 without a connection, on which every transfer fails with EBADF.
    int fd() const { return socket.get(); }

private:
    FileDescriptor socket;
};

} // namespace qv
