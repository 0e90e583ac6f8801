#pragma once

#include "core/SourceNode.h"
#include "input/xsens/XSensServer.h"

#include <memory>

namespace qv {

/// The orientation of one XSens MT tracker.
class XSensSource final : public SourceNode {
public:
    /// Connects the MT object to the tracker on that serial port.
    XSensSource(std::unique_ptr<XSensServer::Tracker> mtObject, int port);

    void start() { tracker->startMeasuring(); }
    void close() { tracker->stopMeasuring(); }

    /// Emits an event if the tracker has a reading, whether or not it differs from the last.
    void push();

private:
    std::unique_ptr<XSensServer::Tracker> tracker;
};

} // namespace qv
