#pragma once

#include "core/SourceNode.h"

namespace qv {

/// A source node whose readings come from a worker thread, through a HandOver.
class DeviceSource : public SourceNode {
public:
    /// The number tells the module which of the device's stations, bodies or targets the node stands for.
    explicit DeviceSource(int number = 0) : number(number) {}

    const int number;

protected:
    /// Passes `event` on, after the hand-over has put a new reading there.
    virtual void emit() { updateObservers(event); }

private:
    friend class HandOver;

    // Under the hand-over's lock.
    Event reading;
    bool changed = false;

    // Main thread: `event` holds a reading that is yet to be emitted.
    bool taken = false;
};

} // namespace qv
