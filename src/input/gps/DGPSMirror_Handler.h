#pragma once

#include "core/io/Bytes.h"

#include <ace/SOCK_Stream.h>
#include <ace/Svc_Handler.h>

namespace qv {

class GPSDriver;

/// One client of the mirror server. It is in the driver's list for as long as it lives, and `close` destroys it.
class DGPSMirror_Handler final : public ACE_Svc_Handler<ACE_SOCK_Stream, ACE_NULL_SYNCH> {
public:
    /// Without a reactor: the acceptor sets its own, and ACE's default would create the process-wide one.
    DGPSMirror_Handler() : ACE_Svc_Handler(nullptr, nullptr, nullptr) {}
    ~DGPSMirror_Handler() override;

    /// The argument is the DGPSMirror_Acceptor.
    int open(void* acceptor) override;
    /// Discards what the client sends.
    int handle_input(ACE_HANDLE) override;

    /// False if the client is gone or has stopped reading.
    bool send(Bytes corrections);

private:
    GPSDriver* driver = nullptr;
};

} // namespace qv
