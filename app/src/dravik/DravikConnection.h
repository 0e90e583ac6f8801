#pragma once

#include "core/StringTable.h"
#include "core/io/Bytes.h"
#include "core/io/StopSignal.h"

namespace qv {

/// A node's connection to one of the scanner's services, through the plox client. A failed receive or send ends it.
/// One thread at a time.
class DravikConnection {
public:
    /// Told of each attempt to connect: the descriptor, or none after a failure.
    using Report = void (*)(std::optional<int> descriptor);

    /// Reads "host", "port", "sdelay" and "udelay".
    DravikConnection(std::string serviceName, const StringTable& attributes);

    /// Unless connected, tries every five seconds until it is, and starts the service. False after a stop request.
    bool connect(const StopSignal& stop, Report report);
    void disconnect() { descriptor.close(); }

    /// The next record, within the buffer. Empty if it is too long or not yet whole after the time-out.
    Bytes receive(MutableBytes buffer, int timeoutMs);
    void send(Bytes record);

    /// To wait on for input; -1 while not connected.
    int fd() const { return descriptor.get(); }

    const std::string service;
    const std::string host;
    const std::string port;

private:
    void giveUp();

    const std::string parameters;
    FileDescriptor descriptor;
    Deadline nextAttempt{std::chrono::seconds(0)};
};

} // namespace qv
