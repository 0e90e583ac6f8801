#pragma once

#include "core/SourceNode.h"
#include "input/parbutton/PortIo.h"

namespace qv {

/// The eight buttons on the data lines of one parallel port.
class ParButtonSource final : public SourceNode {
public:
    explicit ParButtonSource(unsigned address) : address(address) {}

    /// Reads the port, and emits an event if the buttons have changed.
    void push(PortIo& ports)
    {
        // A pressed button pulls its line low.
        const auto buttons = static_cast<std::uint8_t>(~ports.read(address));
        if (buttons == event.getButton())
            return;
        event.setButton(buttons);
        event.timeStamp();
        updateObservers(event);
    }

private:
    unsigned address;
};

} // namespace qv
