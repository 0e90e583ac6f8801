#pragma once

#include "input/gps/GPSSerialLine.h"
#include "input/gps/NMEALineBuffer.h"

#include <ace/Event_Handler.h>

namespace qv {

class GPSDriver;

/// Reads the receiver whenever the reactor finds input, and hands each line to the driver, which owns it.
class GPS_Handler final : public ACE_Event_Handler {
public:
    explicit GPS_Handler(GPSDriver& driver);
    ~GPS_Handler() override;

    /// Opens the line and registers with the driver's reactor.
    bool open(const std::string& device, int baudrate);

    ACE_HANDLE get_handle() const override { return serialLine.fd(); }
    int handle_input(ACE_HANDLE) override;

private:
    GPSDriver& driver;
    GPSSerialLine serialLine;
    NMEALineBuffer lines;
};

} // namespace qv
