#pragma once

#include "core/DeviceModule.h"
#include "core/io/Bytes.h"

namespace qv {

/// A driver whose device sends its readings to a UDP port, given by the attribute "port". The thread owns the socket.
/// A port that cannot be opened is logged and gives no readings; a receive error ends the process.
class DatagramModule : public DeviceModule {
public:
    void init(StringTable& attributes, ConfigNode* localTree) override;

protected:
    /// A longer datagram is cut to maxSize bytes.
    DatagramModule(int defaultPort, std::size_t maxSize) : defaultPort(defaultPort), maxSize(maxSize) {}

    void run() override;

    /// Called on the worker thread.
    virtual void onDatagram(Bytes datagram) = 0;
    virtual void logReceiveError(int error) const;

    /// Sets the confidence to 0, so that the graph hears once of a target that is no longer seen.
    static void reportLost(HandOver::Update& update, DeviceSource& source);

private:
    const int defaultPort;
    const std::size_t maxSize;
    int port = 0;
};

} // namespace qv
