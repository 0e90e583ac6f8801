#pragma once

#include "core/Worker.h"

#include <atomic>
#include <string>

namespace qv::test {

/// A simulated device that speaks its protocol on a thread of its own, from construction on, and by default keeps
/// reporting plausible readings. A subclass starts `worker` last in its constructor and stops it in its destructor.
class Simulator {
public:
    virtual ~Simulator() = default;

    /// The element of the configuration section that points a module at this device.
    virtual std::string configuration() const = 0;
    /// One node of the graph that emits this device's readings.
    virtual std::string source() const = 0;

    /// While silent the device keeps its line or connection open but sends nothing.
    void setSilent(bool on) { silent = on; }

protected:
    const StopSignal& stopSignal() const { return worker.stopSignal(); }

    std::atomic<bool> silent{false};
    Worker worker;
};

} // namespace qv::test
