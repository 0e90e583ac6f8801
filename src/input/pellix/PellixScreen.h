#pragma once

#include "core/io/TcpStream.h"
#include "input/pellix/PellixDecoder.h"

namespace qv {

/// The connection to one screen of a Pellix server, which talks in blocks of fixed size. Worker thread only.
class PellixScreen {
public:
    /// For a connection, a send, an answer, or the rest of a line.
    static constexpr std::chrono::seconds timeout{1};
    /// A gap this long means that nothing more is coming for now.
    static constexpr std::chrono::milliseconds gap{5};

    PellixScreen(std::optional<SocketAddress> server, int xOffset, int yOffset, const StopSignal& stop)
        : server(server), decoder(xOffset, yOffset), stop(stop)
    {}

    IoStatus connect();
    void disconnect() { stream.close(); }
    int fd() const { return stream.fd(); }

    IoStatus sendGo();
    IoStatus sendPing();

    /// Reads one line and appends its points. The end of the stream fails with ECONNRESET.
    IoStatus readLine(std::vector<PellixPoint>& points);

    /// Drops what is left of the block in which the line ended, and the rest of a line that its end cuts.
    void skipRestOfBlock();

private:
    static constexpr std::size_t blockSize = 32;

    ReadResult readWithinBlock(const Deadline& deadline);

    std::optional<SocketAddress> server;
    PellixDecoder decoder;
    const StopSignal& stop;
    TcpStream stream;
    std::array<std::uint8_t, blockSize> block{};
    std::size_t blockFill = 0;
};

} // namespace qv
